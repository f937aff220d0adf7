#pragma once
// min/median/max of repeated measurements, one line each, for the timed tools.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace refcalc::bench {

inline void printSpread(const char *what, std::vector<double> values, const char *unit) {
  if (values.empty())
    return;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  std::printf("%s: min %.3f median %.3f max %.3f %s (%zu runs)\n", what, values.front(), median,
              values.back(), unit, n);
}

} // namespace refcalc::bench
