#pragma once
// Positive properties along a fluid's saturation line (the specific heats, viscosities and
// conductivities of its saturated liquid and vapour) as piecewise Chebyshev series of their
// logarithms in u = (1 − T/Tc)^(1/3), as SaturationFit holds the line itself. Made from the
// direct evaluation, one of 32 spans of u at the first question inside it (a direct
// evaluation may cost a few hundred thousand instructions where a correlation takes
// corresponding states; a batch or a sweep asks at ever new temperatures, a window or a
// one-off case at a few): a piece is halved, up to three times, until its series agree with
// the direct values to 1e-10 relative between the nodes; a piece that does not get there (a
// jump of a correlation, a value that fails) keeps no series, and its temperatures are
// evaluated directly.
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace refcalc::fluids {

class LineFit {
public:
  static constexpr int kTerms = 14;
  static constexpr int kQuantities = 6;
  static constexpr int kSpans = 32;
  using Values = std::array<double, kQuantities>;
  // The values at T, each finite and positive where the piece holding T is to be fitted.
  using Exact = std::function<Values(double T)>;

  struct Piece {
    double uLo = 0, uHi = 0; // uLo < uHi (T falls with u)
    bool fitted = false;     // false: evaluate directly
    std::array<std::array<double, kTerms>, kQuantities> c{};
  };

  // Over [Tlo, Tc − 1 K]; nothing is evaluated yet.
  LineFit(double Tc, double Tlo, Exact exact);
  LineFit(const LineFit &) = delete;
  LineFit &operator=(const LineFit &) = delete;

  // The values at T from the series; nullopt outside [Tlo, Tc − 1 K] or in an unfitted piece.
  std::optional<Values> at(double T) const;
  // Every span made: its pieces in ascending u, and the largest relative difference of a
  // fitted piece at its checks.
  std::vector<Piece> allPieces() const;
  double worstError() const;

private:
  struct Span {
    std::once_flag once;
    std::vector<Piece> pieces; // ascending u, contiguous over the span
    double worst = 0;
  };
  const Span &span(int i) const;

  double Tc_, Tlo_, Thi_, uLo_ = 0, uHi_ = 0;
  Exact exact_;
  mutable std::array<Span, kSpans> spans_;
};

} // namespace refcalc::fluids
