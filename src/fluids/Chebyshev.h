#pragma once
// The sum of a Chebyshev series, shared by the engine's expansions along the saturation line.
#include <array>
#include <cstddef>

namespace refcalc::fluids {

// Σ' c_j T_j(x), x in [−1, 1], by Clenshaw's recurrence.
template <std::size_t N> double clenshaw(const std::array<double, N> &c, double x) {
  double b1 = 0, b2 = 0;
  const double x2 = 2 * x;
  for (std::size_t j = N - 1; j >= 1; --j) {
    const double b0 = x2 * b1 - b2 + c[j];
    b2 = b1;
    b1 = b0;
  }
  return x * b1 - b2 + 0.5 * c[0];
}

} // namespace refcalc::fluids
