#include "base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace refcalc {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FormatGeneral, Table) {
  struct Case {
    double value;
    const char *text;
  } table[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-5.0, "-5"},
      {0.75, "0,75"},
      {-0.5, "-0,5"},
      {4.5, "4,5"},
      {3915.73, "3915,73"},
      {1e-5, "1E-5"},
      {-1.5e-7, "-1,5E-7"},
      {0.0001, "0,0001"},
      {0.00012345, "0,00012345"},
      {1.5e20, "1,5E20"},
      {1e15, "1E15"}, // 16 digits before the separator
      {999999999999999.0, "999999999999999"},
      // Fifteen nines and more round up into a digit more, wherever the point stands.
      {999999999999999.75, "1E15"},
      {9.9999999999999997, "10"},
      {0.99999999999999997, "1"},
      {9.9999999999999997e-3, "0,01"},
      {123456789012345678.0, "1,23456789012346E17"},
      {0.1 + 0.2, "0,3"}, // 15 significant digits hide the binary tail
      {1.0 / 3.0, "0,333333333333333"},
      {2.0 / 3.0, "0,666666666666667"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {kNaN, "NAN"},
      {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1,79769313486232E308"},
  };
  for (const auto &c : table)
    EXPECT_EQ(formatGeneral(c.value), c.text) << "value " << c.value;
}

// The 15 significant digits and the decimal exponent a text stands for ("264,25" is 26425
// and 2; "1,5E20" is 15 and 20; "0,00012" is 12 and -4).
std::pair<std::string, int> significant(const std::string &text) {
  std::string digits;
  int point = -1, exponent = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',')
      point = static_cast<int>(digits.size());
    else if (c == 'E') {
      exponent = std::stoi(text.substr(i + 1));
      break;
    } else
      digits.push_back(c);
  }
  if (point < 0)
    point = static_cast<int>(digits.size());
  std::size_t zeros = 0;
  while (zeros + 1 < digits.size() && digits[zeros] == '0')
    ++zeros;
  exponent += point - static_cast<int>(zeros) - 1;
  digits.erase(0, zeros);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  return {digits, exponent};
}

// The C library's correctly rounded %.14e of the exact value.
std::pair<std::string, int> printed(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  std::string digits;
  const char *p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9')
      digits.push_back(*p);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  return {digits, std::atoi(p + 1)};
}

// Random doubles of every magnitude, subnormals included, and values a step away from a
// half in the 16th digit, where the rounding of the shortest form and of the exact value
// could part.
TEST(FormatGeneral, FifteenDigitsOfTheExactValue) {
  std::mt19937_64 random(15);
  int checked = 0;
  for (int i = 0; i < 300000; ++i) {
    double v = 0;
    switch (i % 4) {
    case 0: {
      const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFull;
      std::memcpy(&v, &bits, sizeof v);
      break;
    }
    case 1:
      v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150);
      break;
    case 2: {
      // Around the powers of ten, and 15 nines rounding up into a digit more.
      const double power = std::pow(10.0, static_cast<int>(random() % 60) - 20);
      const double nines[] = {1e14, 999999999999999.5, 999999999999999.7};
      v = nines[random() % 3] * power * 1e-14;
      for (int k = static_cast<int>(random() % 4); k > 0; --k)
        v = std::nextafter(v, (random() & 1) ? INFINITY : 0.0);
      break;
    }
    default: {
      const double digits15 =
          static_cast<double>(random() % 900000000000000ull + 100000000000000ull);
      v = (digits15 + 0.5) * std::pow(10.0, static_cast<int>(random() % 40) - 30);
      for (int k = static_cast<int>(random() % 3); k > 0; --k)
        v = std::nextafter(v, (random() & 1) ? INFINITY : 0.0);
    }
    }
    if (!std::isfinite(v) || v == 0)
      continue;
    ++checked;
    const std::string text = formatGeneral(v);
    ASSERT_EQ(significant(text), printed(v)) << text << " for " << std::hexfloat << v;
    ASSERT_EQ(formatGeneral(-v), "-" + text);
  }
  EXPECT_GT(checked, 250000);
}

TEST(FormatHundredths, Table) {
  struct Case {
    double value;
    const char *hundredths;
    const char *tenths;
  } table[] = {
      {4.679, "4,68", "4,7"}, {4.5, "4,5", "4,5"},
      {0.0, "0", "0"},        {-2.456, "-2,46", "-2,5"},
      {0.125, "0,12", "0,1"},                        // exact half of a hundredth: to even
      {0.375, "0,38", "0,4"},                        // 37,5 -> 38; 3,75 -> 4
      {2.5, "2,5", "2,5"},    {0.25, "0,25", "0,2"}, // 2,5 tenths -> 2
      {0.35, "0,35", "0,3"}, // 0,35 is 0,34999... in binary, so 3,4999... -> 3
      {1e-3, "0", "0"},       {123456.789, "123456,79", "123456,8"},
  };
  for (const auto &c : table) {
    EXPECT_EQ(formatHundredths(c.value), c.hundredths) << "value " << c.value;
    EXPECT_EQ(formatTenths(c.value), c.tenths) << "value " << c.value;
  }
}

// The places are written from the rounded whole number itself: the same text as the
// general format of that number divided back, for values of every size the two formats
// meet, halves of the last place and 15-digit products among them.
TEST(FormatHundredths, TheGeneralFormatOfTheRoundedQuotient) {
  std::mt19937_64 random(100);
  for (int i = 0; i < 400000; ++i) {
    double v = 0;
    switch (i % 3) {
    case 0:
      v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 110) - 100);
      break;
    case 1: // a whole number of halves of a hundredth or a tenth
      v = static_cast<double>(random() % 2000000001) / 200;
      break;
    default: // up to the last whole numbers below 10^15 places
      v = static_cast<double>(random() % 1000000000000000ull) / (random() & 1 ? 100 : 10);
    }
    if (random() & 1)
      v = -v;
    const std::string hundredths =
        formatGeneral(static_cast<long double>(roundToInt64(v * 100.0L)) / 100.0L);
    const std::string tenths =
        formatGeneral(static_cast<long double>(roundToInt64(v * 10.0L)) / 10.0L);
    ASSERT_EQ(formatHundredths(v), hundredths) << std::hexfloat << v;
    ASSERT_EQ(formatTenths(v), tenths) << std::hexfloat << v;
  }
}

// The plain form of both formats, kept as the reference the written ones must match byte
// for byte: the C library's %.14Le of the (extended) value laid out by the rules of the
// general format, and the hundredths and tenths as x·100 (x·10) rounded half to even in
// extended precision, divided back and printed so.
std::string plainGeneral(long double value) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(value));
  std::string digits;
  const char *p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9')
      digits.push_back(*p);
  const int exponent = std::atoi(p + 1) + 1; // value = 0.digits × 10^exponent
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  const int n = static_cast<int>(digits.size());
  std::string text = value < 0 ? "-" : "";
  if (exponent > 15 || exponent < -3) {
    text += digits[0];
    if (n > 1)
      text += "," + digits.substr(1);
    text += "E" + std::to_string(exponent - 1);
  } else if (exponent <= 0) {
    text += "0," + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
  } else if (n <= exponent) {
    text += digits + std::string(static_cast<std::size_t>(exponent - n), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(exponent)) + "," +
            digits.substr(static_cast<std::size_t>(exponent));
  }
  return text;
}

std::string plainScaled(double value, long double scale) {
  return plainGeneral(static_cast<long double>(roundToInt64(value * scale)) / scale);
}

// Doubles of the kinds results are made of and of the kinds that break roundings: any bit
// pattern, subnormals, whole numbers of halves of a place (exact ties), values a step off
// them, exact ties in the 16th significant digit (m / 2^j with m · 5^j of 16 digits ending
// in 5), the edges of 15 digits and of the 64-bit products, negatives and the non-finite.
double awkwardDouble(std::mt19937_64 &random, int kind) {
  const auto below = [&random](std::uint64_t n) { return random() % n; };
  double v = 0;
  switch (kind % 8) {
  case 0: {
    const std::uint64_t bits = random();
    std::memcpy(&v, &bits, sizeof v);
    break;
  }
  case 1:
    v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(below(140)) - 120);
    break;
  case 2:
    v = static_cast<double>(below(20000000001)) / (random() & 1 ? 200 : 20);
    break;
  case 3: {
    const int j = 1 + static_cast<int>(below(22));
    const auto fives = static_cast<std::uint64_t>(std::pow(5.0, j));
    const std::uint64_t low = 1000000000000000 / fives + 1, high = 10000000000000000 / fives;
    const std::uint64_t m = (low + below(high > low ? high - low : 1)) | 1;
    v = std::ldexp(static_cast<double>(m), -j);
    break;
  }
  case 4: {
    const double edges[] = {1e15,
                            999999999999999.5,
                            9.223372036854775e18,
                            9.2233720368547758e16,
                            1e-8,
                            1e-9,
                            1e22,
                            1e23,
                            5e-3,
                            0.015,
                            0.05,
                            4.5e15};
    v = edges[below(std::size(edges))];
    break;
  }
  case 5:
    v = std::numeric_limits<double>::denorm_min() * static_cast<double>(below(1000));
    break;
  case 6:
    v = (static_cast<double>(below(900000000000000) + 100000000000000) + 0.5) *
        std::pow(10.0, static_cast<int>(below(50)) - 35);
    break;
  default: {
    const double special[] = {kInf, -kInf, kNaN, 0.0, -0.0, std::numeric_limits<double>::max()};
    v = special[below(std::size(special))];
  }
  }
  for (int k = static_cast<int>(below(3)); k > 0 && (kind % 8) != 7; --k)
    if (below(3) == 0)
      v = std::nextafter(v, (random() & 1) ? INFINITY : -INFINITY);
  return (random() & 1) ? -v : v;
}

TEST(FormatBothWays, TheWrittenFormsMatchThePlainReference) {
  std::mt19937_64 random(2027);
  for (int i = 0; i < 1500000; ++i) {
    const double v = awkwardDouble(random, i);
    ASSERT_EQ(formatGeneral(v), plainGeneral(v)) << std::hexfloat << v;
    ASSERT_EQ(formatHundredths(v), plainScaled(v, 100.0L)) << std::hexfloat << v;
    ASSERT_EQ(formatTenths(v), plainScaled(v, 10.0L)) << std::hexfloat << v;
  }
}

TEST(FormatHundredths, NonFiniteAndOutOfRangeRoundToTheMostNegativeInteger) {
  // INT64_MIN / 100 and / 10 in the general format.
  for (double v : {kInf, -kInf, kNaN, 1e300, -1e300, 9.3e17}) {
    EXPECT_EQ(formatHundredths(v), "-9,22337203685478E16") << v;
    EXPECT_EQ(formatTenths(v), "-9,22337203685478E17") << v;
  }
}

TEST(RoundToInt64, HalvesToEvenAndLimits) {
  EXPECT_EQ(roundToInt64(0.5L), 0);
  EXPECT_EQ(roundToInt64(1.5L), 2);
  EXPECT_EQ(roundToInt64(2.5L), 2);
  EXPECT_EQ(roundToInt64(-2.5L), -2);
  EXPECT_EQ(roundToInt64(-3.5L), -4);
  EXPECT_EQ(roundToInt64(9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(roundToInt64(9223372036854775807.0L), 9223372036854775807LL); // fits in extended
  EXPECT_EQ(roundToInt64(-9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(roundToInt64(9223372036854775000.0L), 9223372036854775000LL);
}

TEST(FormatInteger, PlainDigits) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(144), "144");
  EXPECT_EQ(formatInteger(-2147483648LL), "-2147483648");
}

TEST(TruncToInt32, TowardZeroAndMostNegativeOutsideTheRange) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    double value;
    std::int32_t expected;
  } table[] = {
      {5.999, 5},
      {-5.999, -5},
      {0.0, 0},
      {2147483647.9, 2147483647},
      {-2147483648.9, kMin},
      {2147483648.0, kMin},
      {-2147483649.0, kMin},
      {kInf, kMin},
      {-kInf, kMin},
      {kNaN, kMin},
      {1e300, kMin},
  };
  for (const auto &c : table)
    EXPECT_EQ(truncToInt32(c.value), c.expected) << c.value;
}

TEST(CountOf, ExactMultiplesCountInFull) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Metre values formed from millimetre texts, as the exchangers form them.
  EXPECT_EQ(truncToInt32(150 * 0.001 / (25 * 0.001)), 5); // the binary quotient falls short
  EXPECT_EQ(countOf(150 * 0.001 / (25 * 0.001)), 6);
  EXPECT_EQ(countOf(0.72 / (0.003 + 0.0002) + 1), 226);
  EXPECT_EQ(countOf(300 * 0.001 / (30 * 0.001)), 10);
  EXPECT_EQ(countOf(0.46 / 0.0032 + 1), 144);
  EXPECT_EQ(countOf(5.9), 5);
  EXPECT_EQ(countOf(5.999999), 5); // far from whole: truncation
  EXPECT_EQ(countOf(0.0), 0);
  EXPECT_EQ(countOf(-0.5), 0);
  EXPECT_EQ(countOf(kInf), kMin);
  EXPECT_EQ(countOf(kNaN), kMin);
}

} // namespace
} // namespace refcalc
