#include "fluids/LineFit.h"

#include "fluids/Chebyshev.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace refcalc::fluids {

namespace {

constexpr int N = LineFit::kTerms;
constexpr int Q = LineFit::kQuantities;
constexpr double kTolerance = 1e-10;
// Three halvings of a span leave a jump of a correlation (or a value that fails, a blend's
// bubble point below its equation's limit) to pieces of about a kelvin, evaluated directly;
// deeper ones would cost more evaluations at a span's first question than a one-off
// `refcalc calc` saves with them.
constexpr int kMaxDepth = 3;

using Values = LineFit::Values;

double temperatureOf(double Tc, double u) { return Tc * (1 - u * u * u); }

// The logarithms of the values at u; false when one is not finite and positive.
bool logsAt(const LineFit::Exact &exact, double Tc, double Tlo, double Thi, double u, Values &out) {
  const Values v = exact(std::clamp(temperatureOf(Tc, u), Tlo, Thi));
  for (int q = 0; q < Q; ++q) {
    if (!(std::isfinite(v[q]) && v[q] > 0))
      return false;
    out[q] = std::log(v[q]);
  }
  return true;
}

// One span's pieces, halved where the series do not yet agree.
struct Builder {
  const LineFit::Exact &exact;
  double Tc, Tlo, Thi;
  std::vector<LineFit::Piece> &pieces;
  double &worstError;

  static double uOf(const LineFit::Piece &p, double x) {
    return 0.5 * (p.uLo + p.uHi) + 0.5 * (p.uHi - p.uLo) * x;
  }

  // The series through the Chebyshev nodes and the largest relative difference from the
  // direct values between them and at the ends; infinite when a value failed.
  double fitPiece(LineFit::Piece &p) const {
    std::array<Values, N> at{};
    for (int k = 0; k < N; ++k)
      if (!logsAt(exact, Tc, Tlo, Thi, uOf(p, std::cos(std::numbers::pi * (k + 0.5) / N)), at[k]))
        return INFINITY;
    for (int q = 0; q < Q; ++q)
      for (int j = 0; j < N; ++j) {
        double sum = 0;
        for (int k = 0; k < N; ++k)
          sum += at[k][q] * std::cos(std::numbers::pi * j * (k + 0.5) / N);
        p.c[q][j] = 2.0 / N * sum;
      }
    double worst = 0;
    for (int k = 0; k <= N; ++k) {
      const double x = std::cos(std::numbers::pi * k / N);
      Values v{};
      if (!logsAt(exact, Tc, Tlo, Thi, uOf(p, x), v))
        return INFINITY;
      for (int q = 0; q < Q; ++q)
        worst = std::max(worst, std::abs(std::expm1(clenshaw(p.c[q], x) - v[q])));
    }
    return worst;
  }

  void range(double uLo, double uHi, int depth) {
    LineFit::Piece p;
    p.uLo = uLo;
    p.uHi = uHi;
    const double error = fitPiece(p);
    if (error > kTolerance && depth < kMaxDepth) {
      const double mid = 0.5 * (uLo + uHi);
      range(uLo, mid, depth + 1);
      range(mid, uHi, depth + 1);
      return;
    }
    p.fitted = error <= kTolerance;
    if (p.fitted)
      worstError = std::max(worstError, error);
    pieces.push_back(p);
  }
};

} // namespace

LineFit::LineFit(double Tc, double Tlo, Exact exact)
    : Tc_(Tc), Tlo_(Tlo), Thi_(Tc - 1), exact_(std::move(exact)) {
  if (Thi_ > Tlo_) {
    uLo_ = std::cbrt(1 - Thi_ / Tc_);
    uHi_ = std::cbrt(1 - Tlo_ / Tc_);
  }
}

const LineFit::Span &LineFit::span(int i) const {
  Span &s = spans_[static_cast<std::size_t>(i)];
  std::call_once(s.once, [&] {
    Builder b{exact_, Tc_, Tlo_, Thi_, s.pieces, s.worst};
    b.range(uLo_ + (uHi_ - uLo_) * i / kSpans, uLo_ + (uHi_ - uLo_) * (i + 1) / kSpans, 0);
  });
  return s;
}

std::optional<LineFit::Values> LineFit::at(double T) const {
  if (!(Thi_ > Tlo_) || !(T >= Tlo_ && T <= Thi_))
    return std::nullopt;
  const double u = std::cbrt(1 - T / Tc_);
  const int i = std::clamp(static_cast<int>((u - uLo_) / (uHi_ - uLo_) * kSpans), 0, kSpans - 1);
  const std::vector<Piece> &pieces = span(i).pieces;
  auto it = std::lower_bound(pieces.begin(), pieces.end(), u,
                             [](const Piece &p, double v) { return p.uHi < v; });
  if (it == pieces.end())
    it = pieces.end() - 1;
  if (!it->fitted)
    return std::nullopt;
  const double x = std::clamp((2 * u - it->uLo - it->uHi) / (it->uHi - it->uLo), -1.0, 1.0);
  Values v{};
  for (int q = 0; q < Q; ++q)
    v[q] = std::exp(clenshaw(it->c[q], x));
  return v;
}

std::vector<LineFit::Piece> LineFit::allPieces() const {
  std::vector<Piece> all;
  if (!(Thi_ > Tlo_))
    return all;
  for (int i = 0; i < kSpans; ++i) {
    const std::vector<Piece> &p = span(i).pieces;
    all.insert(all.end(), p.begin(), p.end());
  }
  return all;
}

double LineFit::worstError() const {
  double worst = 0;
  if (Thi_ > Tlo_)
    for (int i = 0; i < kSpans; ++i)
      worst = std::max(worst, span(i).worst);
  return worst;
}

} // namespace refcalc::fluids
