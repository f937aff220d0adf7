#include "calc/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace refcalc {

namespace {

constexpr int kSignificantDigits = 15;

// Decimal digits (no trailing zeros) and exponent of |value| rounded to 15 digits:
// value = 0.d1d2d3... × 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal toDecimal(long double magnitude) {
  char buf[64];
  // d.dddddddddddddde±X: 15 significant digits, correctly rounded (ties to even).
  // A value that is a double converts through to_chars, many times faster than
  // printf on a long double and digit for digit the same.
  const double asDouble = static_cast<double>(magnitude);
  if (static_cast<long double>(asDouble) == magnitude) {
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, asDouble, std::chars_format::scientific,
                                 kSignificantDigits - 1);
    *r.ptr = '\0';
  } else {
    std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, magnitude);
  }
  Decimal d;
  const char *p = buf;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9')
      d.digits.push_back(*p);
  }
  int e = 0;
  if (*p == 'e')
    e = std::atoi(p + 1);
  d.exponent = e + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

std::string formatDecimal(bool negative, const Decimal &d);

} // namespace

std::string formatGeneral(long double value) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  if (value == 0)
    return "0"; // negative zero too
  return formatDecimal(value < 0, toDecimal(std::fabs(value)));
}

namespace {

std::string formatDecimal(bool negative, const Decimal &d) {
  std::string out;
  if (negative)
    out.push_back('-');
  const int n = static_cast<int>(d.digits.size());

  if (d.exponent > kSignificantDigits || d.exponent < -3) {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back(',');
      out.append(d.digits, 1, std::string::npos);
    }
    out.push_back('E');
    out += std::to_string(d.exponent - 1);
    return out;
  }
  if (d.exponent <= 0) {
    out += "0,";
    out.append(static_cast<size_t>(-d.exponent), '0');
    out += d.digits;
    return out;
  }
  if (n <= d.exponent) {
    out += d.digits;
    out.append(static_cast<size_t>(d.exponent - n), '0');
    return out;
  }
  out.append(d.digits, 0, static_cast<size_t>(d.exponent));
  out.push_back(',');
  out.append(d.digits, static_cast<size_t>(d.exponent), std::string::npos);
  return out;
}

} // namespace

std::string formatGeneral(double value) { return formatGeneral(static_cast<long double>(value)); }

std::int64_t roundToInt64(long double value) {
  constexpr long double kLimit = 9223372036854775808.0L; // 2^63
  if (!std::isfinite(value))
    return std::numeric_limits<std::int64_t>::min();
  const long double r = std::nearbyint(value); // round to nearest, halves to even
  if (r >= kLimit || r < -kLimit)
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

namespace {
// The product with the scale is exact in extended precision, so a decimal half
// such as 4,5 rounds on its true value, not on a product rounded to double.
std::string formatScaled(double value, long double scale, int scaleDigits) {
  const std::int64_t k = roundToInt64(static_cast<long double>(value) * scale);
  // Up to 15 digits k / scale is its own 15-digit rounding: take k's digits as they
  // are instead of printing the quotient.
  constexpr std::int64_t kExact = 1000000000000000; // 10^15
  if (k != 0 && k > -kExact && k < kExact) {
    Decimal d;
    d.digits = std::to_string(k < 0 ? -k : k);
    d.exponent = static_cast<int>(d.digits.size()) - scaleDigits;
    while (d.digits.size() > 1 && d.digits.back() == '0')
      d.digits.pop_back();
    return formatDecimal(k < 0, d);
  }
  return formatGeneral(static_cast<long double>(k) / scale);
}
} // namespace

std::string formatHundredths(double value) { return formatScaled(value, 100.0L, 2); }
std::string formatTenths(double value) { return formatScaled(value, 10.0L, 1); }

std::string formatInteger(long long value) { return std::to_string(value); }

std::int32_t truncToInt32(double value) {
  if (!std::isfinite(value))
    return std::numeric_limits<std::int32_t>::min();
  const double t = std::trunc(value);
  if (t > 2147483647.0 || t < -2147483648.0)
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(t);
}

std::int32_t countOf(double quotient) {
  if (std::isfinite(quotient)) {
    const double whole = std::ceil(quotient);
    if (whole != quotient && whole - quotient <= 1e-9 * std::fabs(whole))
      return truncToInt32(whole);
  }
  return truncToInt32(quotient);
}

} // namespace refcalc
