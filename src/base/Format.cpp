#include "base/Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace refcalc {

namespace {

constexpr int kSignificantDigits = 15;

// Decimal digits (no trailing zeros) and exponent of |value| rounded to 15 digits:
// value = 0.d1d2d3... × 10^exponent. Kept in place: formatting runs for every result line.
struct Decimal {
  static constexpr int kMost = 16; // 15 significant digits and room for one more
  char digits[2 * kMost] = {};     // sixteen bytes readable past any digit
  int count = 0;
  int exponent = 0;
};

// The digits of a normal double from its shortest form that reads back as the same
// double, rounded to 15: as many times faster than the rounding of the exact value as it
// gives the same digits. A shorter form has no other 15-digit rounding, and a decimal
// boundary between the value and its shortest form would itself be a shorter form, so
// only a shortest form ending exactly on a half ("...5") is left to the exact rounding.
// Subnormals carry fewer digits than 15, which this does not hold for.
bool shortestDigits(double magnitude, Decimal &d) {
  if (!(magnitude >= std::numeric_limits<double>::min()))
    return false;
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  // d[.ddd]e±dd: one digit, perhaps a point and at most 16 more, the exponent's sign and
  // digits.
  char digits[24] = {};
  int n = 0;
  const char *p = buf;
  digits[n++] = *p++;
  if (p < r.ptr && *p == '.')
    for (++p; p < r.ptr && *p != 'e' && n < static_cast<int>(sizeof digits); ++p)
      digits[n++] = *p;
  int e = 0;
  bool negative = false;
  if (p < r.ptr)
    ++p; // 'e'
  if (p < r.ptr && (*p == '-' || *p == '+'))
    negative = *p++ == '-';
  for (; p < r.ptr; ++p)
    e = e * 10 + (*p - '0');
  if (negative)
    e = -e;
  if (n > kSignificantDigits) {
    const char next = digits[kSignificantDigits];
    bool rest = false;
    for (int i = kSignificantDigits + 1; i < n; ++i)
      rest = rest || digits[i] != '0';
    if (next == '5' && !rest)
      return false;
    n = kSignificantDigits;
    if (next >= '5') {
      int i = kSignificantDigits - 1;
      for (; i >= 0 && digits[i] == '9'; --i)
        digits[i] = '0';
      if (i < 0) {
        digits[0] = '1';
        ++e;
      } else {
        ++digits[i];
      }
    }
  }
  while (n > 1 && digits[n - 1] == '0')
    --n;
  std::copy(digits, digits + n, d.digits);
  d.count = n;
  d.exponent = e + 1;
  return true;
}

// The eight decimal digits of n < 10^8 as eight bytes 0..9, the first digit lowest (the
// order of memory on a little-endian machine), split in lanes of one word at a time:
// four-digit halves, then pairs, then digits, each quotient by a multiply and a shift
// that is exact in those ranges (10486 / 2^20 for v / 100 with v < 10^4, 103 / 2^10 for
// u / 10 with u < 100); no lane carries into the next.
std::uint64_t eightDigits(std::uint32_t n) {
  std::uint64_t x = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
  x = hundreds | ((x - hundreds * 100) << 16);
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;
  return tens | ((x - tens * 10) << 8);
}

// The digits of 10^14 <= k < 10^15 into `out` (fifteen bytes, and one more written over
// before them; a little-endian machine), and how many of them end in zeros: a general
// conversion first counts the digits, and every scaled value has fifteen.
int writeFifteenDigits(char *out, std::int64_t k) {
  const auto whole = static_cast<std::uint64_t>(k);
  const std::uint64_t high = eightDigits(static_cast<std::uint32_t>(whole / 100000000));
  const std::uint64_t low = eightDigits(static_cast<std::uint32_t>(whole % 100000000));
  constexpr std::uint64_t kZeros = 0x3030303030303030ull; // '0' in each byte
  const std::uint64_t highText = high + kZeros, lowText = low + kZeros;
  std::memcpy(out - 1, &highText, sizeof highText); // its first digit is a zero
  std::memcpy(out + 7, &lowText, sizeof lowText);
  // The last digits are the word's highest bytes; high is never zero (k >= 10^14).
  return low != 0 ? std::countl_zero(low) / 8 : 8 + std::countl_zero(high) / 8;
}

using Wide = unsigned __int128;

// 10^0 .. 10^22: every 15-digit scaling of a magnitude from 1e-8 up to 1e15, each below
// 2^74, so a 53-bit mantissa times one stays below 2^127.
constexpr auto kWidePowers = [] {
  std::array<Wide, 23> powers{};
  Wide p = 1;
  for (Wide &power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// magnitude · multiplier (finite, >= 0) rounded to a whole number, halves to even, on the
// exact product: the double is mantissa · 2^exponent, so the product is a whole number
// shifted, and the bits shifted out decide the rounding. The product of a 53-bit mantissa
// must fit in Word: multiplier < 2^11 in 64 bits (the places), < 2^75 in 128 (the 15
// digits). Nothing where the rounded product reaches 2^64.
template <typename Word>
std::optional<std::uint64_t> roundedProduct(double magnitude, Word multiplier) {
  constexpr int kBits = static_cast<int>(sizeof(Word)) * 8;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074; // a subnormal's
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const Word product = mantissa * multiplier;
  if (exponent >= 0) {
    if (exponent >= 64 || (product >> (63 - exponent) >> 1) != 0) // not below 2^64
      return std::nullopt;
    return static_cast<std::uint64_t>(product << exponent);
  }
  const int shift = -exponent;
  if (shift >= kBits) // the product is below 2^(kBits-1): below a half
    return 0;
  const Word whole = product >> shift;
  const Word rest = product - (whole << shift);
  const Word half = Word{1} << (shift - 1);
  const Word rounded = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
  if constexpr (kBits > 64) {
    if ((rounded >> 64) != 0)
      return std::nullopt;
  }
  return static_cast<std::uint64_t>(rounded);
}

// The 15 digits of a normal double from 1e-8 up to 1e15 by one exact scaling: the
// magnitude times the power of ten that gives it 15 integer digits, rounded. Beyond
// that range the shortest form decides.
bool scaledDigits(double magnitude, Decimal &d) {
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    if (!(magnitude >= std::numeric_limits<double>::min()) || !std::isfinite(magnitude))
      return false;
    // magnitude in [2^(binary-1), 2^binary), as frexp gives it for a normal double
    const int binary =
        static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1022;
    // floor(log10(2^(binary-1))): the decimal exponent of the magnitude, or one less.
    int decimal = ((binary - 1) * 78913) >> 18;
    // magnitude · 10^(14 - decimal) in [10^14, 10^16), rounded
    const auto scaled = [magnitude](int decimalExponent) -> std::optional<std::uint64_t> {
      const int power = kSignificantDigits - 1 - decimalExponent;
      if (power < 0 || power >= static_cast<int>(kWidePowers.size()))
        return std::nullopt;
      return roundedProduct(magnitude, kWidePowers[static_cast<std::size_t>(power)]);
    };
    constexpr std::uint64_t kLowest = 100000000000000, kBeyond = 1000000000000000;
    std::optional<std::uint64_t> k = scaled(decimal);
    if (k && *k > kBeyond) // 16 integer digits: the exponent was one more
      k = scaled(++decimal);
    if (!k || *k < kLowest || *k > kBeyond)
      return false;
    if (*k == kBeyond) { // 999...9,5 or more rounded up (or 10^15 itself): one digit more
      k = kLowest;
      ++decimal;
    }
    char digits[kSignificantDigits + 1];
    const int zeros = writeFifteenDigits(digits + 1, static_cast<std::int64_t>(*k));
    std::memcpy(d.digits, digits + 1, kSignificantDigits);
    d.count = kSignificantDigits - zeros;
    d.exponent = decimal + 1;
    return true;
  }
}

Decimal toDecimal(long double magnitude) {
  char buf[64];
  // d.dddddddddddddde±X: 15 significant digits, correctly rounded (ties to even).
  // A value that is a double converts through to_chars, many times faster than
  // printf on a long double and digit for digit the same.
  Decimal d;
  const double asDouble = static_cast<double>(magnitude);
  if (static_cast<long double>(asDouble) == magnitude) {
    if (scaledDigits(asDouble, d) || shortestDigits(asDouble, d))
      return d;
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, asDouble, std::chars_format::scientific,
                                 kSignificantDigits - 1);
    *r.ptr = '\0';
  } else {
    std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, magnitude);
  }
  const char *p = buf;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9' && d.count < Decimal::kMost)
      d.digits[d.count++] = *p;
  }
  int e = 0;
  if (*p == 'e')
    e = std::atoi(p + 1);
  d.exponent = e + 1;
  while (d.count > 1 && d.digits[d.count - 1] == '0')
    --d.count;
  return d;
}

// The digits [from, to) of `d` at `p` by one copy of sixteen bytes, with no call: what
// lands past `to` is written over or left in the room beyond the text.
char *copyDigits(char *p, const Decimal &d, int from, int to) {
  std::memcpy(p, d.digits + from, Decimal::kMost);
  return p + (to - from);
}

// Built in place, at most kFormattedRoom bytes: sign, 16 digits, comma, zeros up to 3
// places, exponent; the digits' copies write at most 33 bytes from the start.
char *writeDecimal(char *p, bool negative, const Decimal &d) {
  if (negative)
    *p++ = '-';
  const int n = d.count;
  const char *digits = d.digits;

  if (d.exponent > kSignificantDigits || d.exponent < -3) {
    *p++ = digits[0];
    if (n > 1) {
      *p++ = ',';
      p = copyDigits(p, d, 1, n);
    }
    *p++ = 'E';
    p = std::to_chars(p, p + 8, d.exponent - 1).ptr;
  } else if (d.exponent <= 0) {
    *p++ = '0';
    *p++ = ',';
    p = std::fill_n(p, -d.exponent, '0');
    p = copyDigits(p, d, 0, n);
  } else if (n <= d.exponent) {
    p = copyDigits(p, d, 0, n);
    p = std::fill_n(p, d.exponent - n, '0');
  } else {
    p = copyDigits(p, d, 0, d.exponent);
    *p++ = ',';
    p = copyDigits(p, d, d.exponent, n);
  }
  return p;
}

char *writeText(char *p, std::string_view text) { return std::copy(text.begin(), text.end(), p); }

// The product with the scale is exact in extended precision, so a decimal half
// such as 4,5 rounds on its true value, not on a product rounded to double.
// `unit` is 10^scaleDigits, for one or two places.
char *writeScaled(char *p, double value, long double scale, std::uint64_t unit) {
  // Up to 15 digits k / scale is its own 15-digit rounding, never in exponent form: the
  // whole part, then the places without their trailing zeros.
  constexpr std::uint64_t kExact = 1000000000000000; // 10^15
  // The same rounding on the double's own bits (halves are symmetric about zero); the
  // rest, past 15 digits or not finite, on the extended product.
  std::optional<std::uint64_t> rounded;
  if (std::isfinite(value))
    rounded = roundedProduct(std::fabs(value), unit);
  if (rounded && *rounded < kExact) {
    const std::uint64_t magnitude = *rounded;
    if (magnitude == 0) {
      *p = '0';
      return p + 1;
    }
    if (value < 0)
      *p++ = '-';
    p = std::to_chars(p, p + 16, magnitude / unit).ptr;
    if (const std::uint64_t places = magnitude % unit; places != 0) {
      *p++ = ',';
      for (std::uint64_t digit = unit / 10; digit > 0; digit /= 10)
        *p++ = static_cast<char>('0' + places / digit % 10);
      while (p[-1] == '0') // the places are not all zeros
        --p;
    }
    return p;
  }
  const std::int64_t k = roundToInt64(static_cast<long double>(value) * scale);
  return writeGeneral(p, static_cast<long double>(k) / scale);
}

// The formats appended to a text: written in place first, appended once.
template <typename Value, char *(*Write)(char *, Value)>
void appendWritten(std::string &out, Value value) {
  char text[kFormattedRoom];
  out.append(text, static_cast<std::size_t>(Write(text, value) - text));
}

} // namespace

char *writeGeneral(char *out, long double value) {
  if (std::isnan(value))
    return writeText(out, "NAN");
  if (std::isinf(value))
    return writeText(out, value < 0 ? "-INF" : "INF");
  if (value == 0) {
    *out = '0'; // negative zero too
    return out + 1;
  }
  return writeDecimal(out, value < 0, toDecimal(std::fabs(value)));
}

char *writeGeneral(char *out, double value) {
  // Most results: a normal double in the range of the one scaling, without the detour
  // through extended precision that toDecimal takes first.
  Decimal d;
  if (value != 0 && scaledDigits(std::fabs(value), d))
    return writeDecimal(out, value < 0, d);
  return writeGeneral(out, static_cast<long double>(value));
}

char *writeHundredths(char *out, double value) { return writeScaled(out, value, 100.0L, 100); }
char *writeTenths(char *out, double value) { return writeScaled(out, value, 10.0L, 10); }

char *writeTenthsKeepingInf(char *out, double value) {
  return std::isfinite(value) ? writeTenths(out, value) : writeGeneral(out, value);
}

void appendGeneral(std::string &out, long double value) {
  appendWritten<long double, writeGeneral>(out, value);
}
void appendGeneral(std::string &out, double value) {
  appendWritten<double, writeGeneral>(out, value);
}
void appendHundredths(std::string &out, double value) {
  appendWritten<double, writeHundredths>(out, value);
}
void appendTenths(std::string &out, double value) {
  appendWritten<double, writeTenths>(out, value);
}

std::string formatGeneral(long double value) {
  std::string out;
  appendGeneral(out, value);
  return out;
}

std::string formatGeneral(double value) { return formatGeneral(static_cast<long double>(value)); }

std::int64_t roundToInt64(long double value) {
  constexpr long double kLimit = 9223372036854775808.0L; // 2^63
  if (!std::isfinite(value))
    return std::numeric_limits<std::int64_t>::min();
  // Round to nearest, halves to even: the program never leaves that rounding mode, and
  // rintl does not save and restore the floating-point environment as nearbyint does.
  const long double r = std::rint(value);
  if (r >= kLimit || r < -kLimit)
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::string formatHundredths(double value) {
  std::string out;
  appendHundredths(out, value);
  return out;
}

std::string formatTenths(double value) {
  std::string out;
  appendTenths(out, value);
  return out;
}

std::string formatTenthsKeepingInf(double value) {
  char room[kFormattedRoom];
  return {room, writeTenthsKeepingInf(room, value)};
}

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
