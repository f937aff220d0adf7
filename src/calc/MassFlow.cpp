#include "calc/MassFlow.h"

#include <cmath>

namespace refcalc {

namespace {
constexpr long MaxTerms = 1000000;
}

std::optional<double> totalMassFlow(double m0, double dh, double r0, SeriesForm form) {
  const double x = dh / r0;
  const auto next = [&](double d) { return form == SeriesForm::FlashRatio ? d * x : dh * d / r0; };
  double d = next(m0);
  double m = m0 + d;
  for (long terms = 1;; ++terms) {
    d = next(d);
    m = m + d;
    if (d <= MassFlowThreshold)
      return m;
    // Not yet at the threshold: a NaN term never compares, with x >= 1 or an infinite
    // term and a positive ratio nothing ever brings it down, and a ratio just below 1
    // would take longer than anyone waits.
    if (std::isnan(d) || x >= 1 || (std::isinf(d) && x > 0) || terms + 1 >= MaxTerms)
      return std::nullopt;
  }
}

} // namespace refcalc
