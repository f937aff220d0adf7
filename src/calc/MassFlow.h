#pragma once
// Full refrigerant mass flow: the useful flow plus the vapour flashed while the
// liquid from the condenser cools to the boiling temperature, plus the vapour that
// cooling needs, and so on.
#include <optional>

namespace refcalc {

// Added terms stop at 0,01 kg/h.
inline constexpr double MassFlowThreshold = 1.0 / 360000; // kg/s

// How a calculation forms each next term from the last one: the evaporator as
// dh · d / r0, the compressor and the condenser as d · x with x = dh / r0.
enum class SeriesForm { EnthalpyOverLatent, FlashRatio };

// m0 · (1 + x + x² + ...) with x = dh / r0, summed term by term until an added term
// is no larger than MassFlowThreshold (at least two terms). Empty when the series
// can never end: a term still above the threshold while x >= 1, a term that is not a
// number, an infinite term with x > 0, or a million terms without reaching the threshold.
std::optional<double> totalMassFlow(double m0, double dh, double r0, SeriesForm form);

} // namespace refcalc
