#pragma once
// Output number formats shared by every calculation and the INI layer.
#include <cstddef>
#include <cstdint>
#include <string>

namespace refcalc {

// General format: at most 15 significant digits, decimal comma, no trailing zeros,
// exponent form (1E-5, 1,5E20) only below 0,0001 or beyond 15 integer digits;
// "INF", "-INF", "NAN" for the non-finite values.
std::string formatGeneral(double value);
std::string formatGeneral(long double value);

// Hundredths (R2) and tenths: x·100 (x·10) rounded half to even to a 64-bit integer,
// then divided back and printed in the general format. A non-finite or out-of-range
// product rounds to the most negative 64-bit integer.
std::string formatHundredths(double value);
std::string formatTenths(double value);
// Tenths for a finite figure, "INF", "-INF" or "NAN" for the others: the newer windows'
// loads, which have no older output to match.
std::string formatTenthsKeepingInf(double value);

// The same formats appended to a text, for the result lines that are built from a prefix.
void appendGeneral(std::string &out, double value);
void appendGeneral(std::string &out, long double value);
void appendHundredths(std::string &out, double value);
void appendTenths(std::string &out, double value);

// The same formats written at `out`, which has room for kFormattedRoom bytes; the end of
// the text is returned. For a text built in place, as the result rows are.
inline constexpr std::size_t kFormattedRoom = 64;
char *writeGeneral(char *out, double value);
char *writeGeneral(char *out, long double value);
char *writeHundredths(char *out, double value);
char *writeTenths(char *out, double value);
char *writeTenthsKeepingInf(char *out, double value);

// Integer format: plain decimal digits.
std::string formatInteger(long long value);

// Round half to even to a 64-bit integer; non-finite or out of range gives INT64_MIN.
std::int64_t roundToInt64(long double value);

// Truncation toward zero to a 32-bit integer; non-finite or out of range gives
// INT32_MIN. The only way a double becomes a 32-bit integer in this program.
std::int32_t truncToInt32(double value);

// Tube, row and fin counts: a quotient lying within 1e-9 (relative) below a whole
// number counts as that number, since 0,15 / 0,025 is 5,999... in binary; otherwise
// truncation toward zero through truncToInt32.
std::int32_t countOf(double quotient);

} // namespace refcalc
