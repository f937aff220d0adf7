#include "fluids/SaturationFit.h"

#include "fluids/Chebyshev.h"

#include <algorithm>
#include <cmath>

namespace refcalc::fluids {

namespace {

constexpr int N = SaturationFit::kTerms;
constexpr double kTolerance = 1e-10;
constexpr int kMaxDepth = 14;

using Values = std::array<double, SaturationFit::kQuantities>;

double temperatureOf(double Tc, double u) { return Tc * (1 - u * u * u); }

using Exact = SaturationFit::Exact;

Values sample(const Fluid &f, const Exact &exact, double Tc, double u) {
  const double T = std::clamp(temperatureOf(Tc, u), f.info().Tmin, Tc - 1);
  const Saturation s = exact(T);
  return {std::log(s.pbubble), std::log(s.rhoL), std::log(s.rhoV), s.hL, s.hV, s.sL, s.sV};
}

// d/dx of the same series.
double clenshawSlope(const std::array<double, N> &c, double x) {
  // Derivative coefficients: c'_{j−1} = c'_{j+1} + 2 j c_j.
  std::array<double, N> d{};
  for (int j = N - 1; j >= 1; --j)
    d[j - 1] = (j + 1 < N ? d[j + 1] : 0) + 2 * j * c[j];
  return clenshaw(d, x);
}

SaturationFit::Piece fitPiece(const Fluid &f, const Exact &exact, double Tc, double uLo,
                              double uHi) {
  SaturationFit::Piece p;
  p.uLo = uLo;
  p.uHi = uHi;
  std::array<Values, N> at{};
  for (int k = 0; k < N; ++k) {
    const double x = std::cos(M_PI * (k + 0.5) / N);
    at[k] = sample(f, exact, Tc, 0.5 * (uLo + uHi) + 0.5 * (uHi - uLo) * x);
  }
  for (int q = 0; q < SaturationFit::kQuantities; ++q)
    for (int j = 0; j < N; ++j) {
      double sum = 0;
      for (int k = 0; k < N; ++k)
        sum += at[k][q] * std::cos(M_PI * j * (k + 0.5) / N);
      p.c[q][j] = 2.0 / N * sum;
    }
  p.lnPLo = clenshaw(p.c[SaturationFit::lnP], 1);
  p.lnPHi = clenshaw(p.c[SaturationFit::lnP], -1);
  return p;
}

// The largest difference between the series and the equation between the nodes, relative
// for p and ρ (their logarithms), relative to R·Tc (h) or R (s) where the value is smaller.
double pieceError(const Fluid &f, const Exact &exact, double Tc, const SaturationFit::Piece &p) {
  const double R = f.info().gasConstant;
  double worst = 0;
  for (int k = 0; k <= N; ++k) {
    const double x = std::cos(M_PI * k / N); // between the fitting nodes, and the ends
    const double u = 0.5 * (p.uLo + p.uHi) + 0.5 * (p.uHi - p.uLo) * x;
    const Values v = sample(f, exact, Tc, u);
    for (int q = 0; q < SaturationFit::kQuantities; ++q) {
      const double got = clenshaw(p.c[q], x);
      double scale = 1;
      if (q == SaturationFit::hL || q == SaturationFit::hV)
        scale = std::max(std::abs(v[q]), R * Tc);
      else if (q == SaturationFit::sL || q == SaturationFit::sV)
        scale = std::max(std::abs(v[q]), R);
      worst = std::max(worst, std::abs(got - v[q]) / scale);
    }
  }
  return worst;
}

void fitRange(const Fluid &f, const Exact &exact, SaturationFit &fit, double uLo, double uHi,
              int depth) {
  SaturationFit::Piece p = fitPiece(f, exact, fit.Tc, uLo, uHi);
  const double error = pieceError(f, exact, fit.Tc, p);
  if (error > kTolerance && depth < kMaxDepth) {
    const double mid = 0.5 * (uLo + uHi);
    fitRange(f, exact, fit, uLo, mid, depth + 1);
    fitRange(f, exact, fit, mid, uHi, depth + 1);
    return;
  }
  fit.worstError = std::max(fit.worstError, error);
  fit.pieces.push_back(p);
}

Saturation evaluate(const SaturationFit::Piece &p, double T, double x) {
  Saturation s;
  s.Tbubble = s.Tdew = T;
  s.pbubble = s.pdew = std::exp(clenshaw(p.c[SaturationFit::lnP], x));
  s.rhoL = std::exp(clenshaw(p.c[SaturationFit::lnRhoL], x));
  s.rhoV = std::exp(clenshaw(p.c[SaturationFit::lnRhoV], x));
  s.hL = clenshaw(p.c[SaturationFit::hL], x);
  s.hV = clenshaw(p.c[SaturationFit::hV], x);
  s.sL = clenshaw(p.c[SaturationFit::sL], x);
  s.sV = clenshaw(p.c[SaturationFit::sV], x);
  return s;
}

} // namespace

SaturationFit SaturationFit::build(const Fluid &f) {
  return build(f, [&f](double T) { return f.maxwellT(T); });
}

SaturationFit SaturationFit::build(const Fluid &f, const Exact &exact) {
  SaturationFit fit;
  const FluidInfo &fi = f.info();
  fit.Tc = fi.Tc;
  fit.Tlo = fi.Tmin;
  fit.Thi = fi.Tc - 1;
  if (!(fit.Thi > fit.Tlo))
    return fit;
  const double uLo = std::cbrt(1 - fit.Thi / fi.Tc), uHi = std::cbrt(1 - fit.Tlo / fi.Tc);
  const int start = 8;
  for (int i = 0; i < start; ++i)
    fitRange(f, exact, fit, uLo + (uHi - uLo) * i / start, uLo + (uHi - uLo) * (i + 1) / start, 0);
  return fit;
}

const SaturationFit::Piece *SaturationFit::pieceAt(double T, double &x) const {
  if (pieces.empty() || !(T >= Tlo && T <= Thi))
    return nullptr;
  const double u = std::cbrt(1 - T / Tc);
  // The piece whose upper end is the first at or above u.
  auto it = std::lower_bound(pieces.begin(), pieces.end(), u,
                             [](const Piece &p, double v) { return p.uHi < v; });
  if (it == pieces.end())
    it = pieces.end() - 1;
  x = std::clamp((2 * u - it->uLo - it->uHi) / (it->uHi - it->uLo), -1.0, 1.0);
  return &*it;
}

std::optional<Saturation> SaturationFit::atT(double T) const {
  double x = 0;
  const Piece *p = pieceAt(T, x);
  if (p == nullptr)
    return std::nullopt;
  return evaluate(*p, T, x);
}

std::optional<double> SaturationFit::valueAt(Quantity q, double T) const {
  double x = 0;
  const Piece *p = pieceAt(T, x);
  if (p == nullptr)
    return std::nullopt;
  return clenshaw(p->c[q], x);
}

std::optional<Saturation> SaturationFit::atP(double p) const {
  if (pieces.empty())
    return std::nullopt;
  const double lnp = std::log(p);
  // ln p falls as u grows: pieces ascending in u have descending ln p.
  if (!(lnp <= pieces.front().lnPHi && lnp >= pieces.back().lnPLo))
    return std::nullopt;
  auto it = std::lower_bound(pieces.begin(), pieces.end(), lnp,
                             [](const Piece &q, double v) { return q.lnPLo > v; });
  if (it == pieces.end())
    it = pieces.end() - 1;
  const Piece &q = *it;
  const auto &c = q.c[lnP];
  // Newton in x inside the piece, kept in [−1, 1] by bisection.
  double lo = -1, hi = 1; // ln p(lo) ≥ lnp ≥ ln p(hi)
  double x = -1 + 2 * (q.lnPHi - lnp) / (q.lnPHi - q.lnPLo);
  x = std::clamp(x, -1.0, 1.0);
  for (int i = 0; i < 60; ++i) {
    const double g = clenshaw(c, x) - lnp;
    if (std::abs(g) < 1e-15)
      break;
    if (g > 0)
      lo = x;
    else
      hi = x;
    const double slope = clenshawSlope(c, x);
    double next = x - g / slope;
    if (!(next >= lo && next <= hi) || !std::isfinite(next))
      next = 0.5 * (lo + hi);
    const bool last = std::abs(next - x) < 1e-15;
    x = next;
    if (last)
      break;
  }
  const double u = 0.5 * (q.uLo + q.uHi) + 0.5 * (q.uHi - q.uLo) * x;
  Saturation s = evaluate(q, temperatureOf(Tc, u), x);
  s.pbubble = s.pdew = p;
  return s;
}

} // namespace refcalc::fluids
