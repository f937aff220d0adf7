// Properties and solvers common to every fluid: everything here reaches the equation only
// through ideal() and residual().
#include "fluids/Fluid.h"
#include "fluids/StateText.h"

#include "fluids/SaturationFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace refcalc::fluids {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A root of f on [a, b] with f(a) < 0 < f(b) (or the reverse), Newton steps kept inside
// the bracket and a bisection whenever a step leaves it or shrinks it too little.
template <class F> double safeNewton(F f, double a, double b, double x, double relTol) {
  double fa = f(a).first;
  if (fa > 0) {
    std::swap(a, b);
    fa = -fa;
  }
  // Now f(a) < 0 < f(b), a may be above b.
  if (!(x > std::min(a, b) && x < std::max(a, b)))
    x = 0.5 * (a + b);
  double width = std::abs(b - a), lastStep = width;
  for (int i = 0; i < 200; ++i) {
    const auto [fx, dfx] = f(x);
    if (fx == 0)
      return x;
    if (fx < 0)
      a = x;
    else
      b = x;
    double next = x - fx / dfx;
    const double lo = std::min(a, b), hi = std::max(a, b);
    // A Newton step not below half the step before the last (an S-shaped h(T) near the
    // pseudo-critical line sends Newton from side to side) gives way to bisection.
    const bool slow = std::abs(next - x) > 0.5 * width;
    width = lastStep;
    if (!(next > lo && next < hi) || !std::isfinite(next) || slow)
      next = 0.5 * (a + b);
    lastStep = std::abs(next - x);
    if (std::abs(next - x) <= relTol * std::abs(next))
      return next;
    if (hi - lo <= relTol * std::abs(hi))
      return next;
    x = next;
  }
  return x;
}

// The root of a rising f on [lo, hi] whose end signs are known (f(lo) ≤ 0 ≤ f(hi)), so
// neither end is evaluated: Newton inside the bracket, bisection where a step leaves it.
// A step below 1e-8 of x is taken and ends the search: Newton's next error is about its
// square (1e-16 times the curvature ρ·p″/p′, of order one on these isotherms).
template <class F> double risingRoot(F f, double lo, double hi, double x) {
  if (!(x > lo && x < hi))
    x = 0.5 * (lo + hi);
  double width = hi - lo, lastStep = width;
  for (int i = 0; i < 200; ++i) {
    const auto [fx, dfx] = f(x);
    if (fx == 0)
      return x;
    (fx < 0 ? lo : hi) = x;
    const double step = fx / dfx;
    double next = x - step;
    // As in safeNewton: a step not below half the one before the last bisects instead.
    const bool slow = std::abs(step) > 0.5 * width;
    width = lastStep;
    if (!(next > lo && next < hi) || !std::isfinite(next) || slow)
      next = 0.5 * (lo + hi);
    else if (std::abs(step) < 1e-8 * std::abs(x))
      return next;
    lastStep = std::abs(next - x);
    if (hi - lo <= 1e-15 * std::abs(hi))
      return next;
    x = next;
  }
  return x;
}

} // namespace

// The fluid's Maxwell line at nodes s = sqrt(1 − T/Tc), from the lower limit up to very
// near the critical point: the starting values of every saturation solve.
struct SaturationTable {
  std::vector<double> s, lnDL, lnDV, lnP; // s ascending (T descending)
  double sMin = 0;                        // nearest node to Tc
};

Fluid::Fluid() = default;
Fluid::~Fluid() = default;

namespace {

struct Jk {
  double J, K, Jd, Kd;
};

// Akasaka (2008): p and g equal ⇔ J(δL) = J(δV), K(δL) = K(δV) at fixed τ, with
// J = δ(1 + δαr_δ), K = δαr_δ + αr + ln δ.
Jk jk(const Fluid &f, double delta, double tau) {
  const Derivs r = f.residualAtTau(delta, tau);
  return {delta * (1 + delta * r.d), delta * r.d + r.a + std::log(delta),
          1 + 2 * delta * r.d + delta * delta * r.dd, 2 * r.d + delta * r.dd + 1 / delta};
}

bool solveMaxwell(const Fluid &f, double tau, double &dL, double &dV) {
  for (int it = 0; it < 100; ++it) {
    const Jk L = jk(f, dL, tau), V = jk(f, dV, tau);
    const double dJ = V.J - L.J, dK = V.K - L.K;
    if (std::abs(dJ) + std::abs(dK) < 1e-13 * (1 + std::abs(L.J) + std::abs(L.K)) && it > 0)
      return dL > dV * (1 + 1e-9) && V.J > 0;
    const double det = V.Jd * L.Kd - L.Jd * V.Kd;
    if (det == 0 || !std::isfinite(det))
      return false;
    const double stepL = (dK * V.Jd - dJ * V.Kd) / det;
    const double stepV = (dK * L.Jd - dJ * L.Kd) / det;
    double gamma = 1;
    while (gamma > 1e-3 && (dL + gamma * stepL <= 0 || dV + gamma * stepV <= 0 ||
                            dV + gamma * stepV >= dL + gamma * stepL))
      gamma *= 0.5;
    dL += gamma * stepL;
    dV += gamma * stepV;
    // A dense liquid's J and K are small differences of large terms (R22 near its triple
    // point: terms of 1e4 for a J of 1e-10), so their rounding can stay above any residual
    // test and keep ln δ″ moving by 1e-11; Newton's last step this small leaves an error
    // far below it.
    if (std::abs(stepL) < 1e-10 * dL && std::abs(stepV) < 1e-10 * dV)
      return dL > dV * (1 + 1e-9) && V.J > 0;
  }
  return false;
}

double reducedPressure(const Fluid &f, double delta, double tau) {
  // p/(ρr R Tr) = δ/τ (1 + δ αr_δ)
  return delta / tau * (1 + delta * f.residualAtTau(delta, tau).d);
}

} // namespace

const SaturationTable &Fluid::table() const {
  std::call_once(tableOnce_, [this] {
    auto t = std::make_unique<SaturationTable>();
    const FluidInfo &fi = info();
    const double Tc = fi.Tc, Tr = fi.reducingT;
    const double prefactor = fi.reducingRho * fi.gasConstant * Tr;
    // The liquid at the lower limit at (about) zero pressure, the vapour as an ideal gas
    // of equal Gibbs energy: close enough for Newton.
    const double Tlow = fi.Tmin;
    const double tauLow = Tr / Tlow;
    // Downwards from a density above any liquid's at its lower limit (about 3.3 ρc) to
    // where the liquid branch reaches zero pressure; between the spinodals this far below Tc
    // an equation may loop wildly, so the walk never leaves the branch where p falls with ρ.
    const double dc = fi.rhoc / fi.reducingRho, step = 0.005 * dc;
    double hi = 4 * dc;
    while (hi < 6 * dc && reducedPressure(*this, hi, tauLow) <= 0)
      hi += step;
    double pHi = reducedPressure(*this, hi, tauLow), lo = hi;
    for (double d = hi - step; d > dc; d -= step) {
      const double p = reducedPressure(*this, d, tauLow);
      if (p >= pHi)
        break;
      lo = d;
      if (p <= 0)
        break;
      hi = d;
      pHi = p;
    }
    for (int i = 0; i < 100 && hi > lo; ++i) {
      const double mid = 0.5 * (lo + hi);
      (reducedPressure(*this, mid, tauLow) > 0 ? hi : lo) = mid;
    }
    double dL = hi;
    const Jk L = jk(*this, dL, tauLow);
    double dV = std::exp(L.K);
    const int n = 240;
    const double sMax = std::sqrt(1 - Tlow / Tc), sLow = 2e-3;
    std::vector<std::array<double, 4>> rows;
    for (int i = 0; i < n; ++i) {
      // From the lower limit upwards: s falls from sMax to sLow.
      const double s = sMax - (sMax - sLow) * i / (n - 1);
      const double T = Tc * (1 - s * s);
      double gL = dL, gV = dV;
      if (rows.size() >= 2) {
        const auto &a = rows[rows.size() - 2], &b = rows.back();
        const double w = (s - b[0]) / (b[0] - a[0]);
        gL = std::exp(b[1] + w * (b[1] - a[1]));
        gV = std::exp(b[2] + w * (b[2] - a[2]));
      }
      if (!solveMaxwell(*this, Tr / T, gL, gV))
        break;
      dL = gL;
      dV = gV;
      rows.push_back({s, std::log(gL), std::log(gV),
                      std::log(prefactor * reducedPressure(*this, gV, Tr / T))});
    }
    std::reverse(rows.begin(), rows.end());
    for (const auto &r : rows) {
      t->s.push_back(r[0]);
      t->lnDL.push_back(r[1]);
      t->lnDV.push_back(r[2]);
      t->lnP.push_back(r[3]);
    }
    t->sMin = t->s.empty() ? 1 : t->s.front();
    table_ = std::move(t);
  });
  return *table_;
}

namespace {

// Single-phase properties at (T, ρ) from the two parts of α there.
State fromDerivs(const FluidInfo &fi, double T, double rho, const Derivs &o, const Derivs &r) {
  const double delta = rho / fi.reducingRho, tau = fi.reducingT / T, R = fi.gasConstant;
  State st;
  st.T = T;
  st.rho = rho;
  st.p = rho * R * T * (1 + delta * r.d);
  st.h = R * T * (1 + tau * (o.t + r.t) + delta * r.d);
  st.s = R * (tau * (o.t + r.t) - o.a - r.a);
  st.cv = -R * tau * tau * (o.tt + r.tt);
  const double num = 1 + delta * r.d - delta * tau * r.dt;
  const double den = 1 + 2 * delta * r.d + delta * delta * r.dd;
  st.cp = st.cv + R * num * num / den;
  const double w2 = R * T * (den - num * num / (tau * tau * (o.tt + r.tt)));
  st.w = w2 > 0 ? std::sqrt(w2) : kNaN;
  st.x = -1;
  if (T >= fi.Tc)
    st.phase = st.p >= fi.pc ? State::Phase::supercritical : State::Phase::vapour;
  else
    st.phase = rho >= fi.rhoc ? State::Phase::liquid : State::Phase::vapour;
  return st;
}

} // namespace

State Fluid::atTRho(double T, double rho) const {
  const FluidInfo &fi = info();
  const double delta = rho / fi.reducingRho, tau = fi.reducingT / T;
  return fromDerivs(fi, T, rho, ideal(delta, tau), residual(delta, tau));
}

double Fluid::pressure(double T, double rho) const {
  const FluidInfo &fi = info();
  const double delta = rho / fi.reducingRho, tau = fi.reducingT / T;
  return rho * fi.gasConstant * T * (1 + delta * residualAtTau(delta, tau).d);
}

namespace {

// p(ρ) − p on the isotherm T and its derivative dp/dρ: what the density roots solve.
struct Isotherm {
  const Fluid &f;
  double tau, rhor, RT, p;
  Isotherm(const Fluid &fluid, double T, double pressure)
      : f(fluid), tau(fluid.info().reducingT / T), rhor(fluid.info().reducingRho),
        RT(fluid.info().gasConstant * T), p(pressure) {}
  std::pair<double, double> operator()(double rho) const {
    const double delta = rho / rhor;
    const Derivs r = f.residualAtTau(delta, tau);
    return {rho * RT * (1 + delta * r.d) - p, RT * (1 + 2 * delta * r.d + delta * delta * r.dd)};
  }
  // A density from `from` upwards where the pressure is at or above p; NaN up to the densest
  // state the equation is asked about, well above the liquid at its limit.
  double upper(double from) const {
    const double rhoTop = 8 * f.info().rhoc;
    double hi = from;
    bool above = (*this)(hi).first >= 0;
    for (int i = 0; i < 60 && !above && hi < rhoTop; ++i) {
      hi = std::min(hi * 1.2, rhoTop);
      above = (*this)(hi).first >= 0;
    }
    return above ? hi : kNaN;
  }
};

} // namespace

double Fluid::density(double T, double p, State::Phase hint) const {
  const FluidInfo &fi = info();
  if (T >= fi.Tc) {
    const Isotherm f(*this, T, p);
    // From below the critical density upwards: twice the ideal gas's density of a dense
    // state can lie beyond the equation's range, where its pressure turns down again (R22
    // at 550 K and 60 MPa).
    const double hi = f.upper(std::clamp(2 * p / f.RT, fi.rhoc * 1e-6, fi.rhoc));
    if (std::isnan(hi))
      return kNaN;
    // p rises with ρ on an isotherm above Tc, and p(0) = 0 < p.
    return risingRoot(f, 0, hi, p / f.RT);
  }
  return densityBeside(T, p, hint, maxwellLineT(T));
}

double Fluid::densityBeside(double T, double p, State::Phase hint, const Saturation &sat) const {
  const Isotherm f(*this, T, p);
  const double RT = f.RT;
  const double psat = 0.5 * (sat.pbubble + sat.pdew);
  if (hint == State::Phase::vapour) {
    if (p > psat)
      return kNaN;
    // 1/Z linear in p from the ideal gas at p = 0 to the saturated vapour (a second-virial
    // start that meets the saturated vapour exactly): two or three Newton steps from there.
    const double invZsat = sat.rhoV * RT / sat.pdew;
    const double start = p / RT * (1 + (invZsat - 1) * p / sat.pdew);
    return risingRoot(f, 0, sat.rhoV, std::min(start, sat.rhoV * (1 - 1e-12)));
  }
  if (p < psat)
    return kNaN;
  const double hi = f.upper(sat.rhoL * 1.01);
  if (std::isnan(hi))
    return kNaN;
  return risingRoot(f, sat.rhoL, hi, sat.rhoL);
}

Saturation Fluid::maxwellT(double T) const {
  const FluidInfo &fi = info();
  if (!(T >= fi.Tmin && T <= fi.Tc))
    throw RangeError("saturation temperature " + kelvin(T) + " outside " + kelvin(fi.Tmin) + " … " +
                     kelvin(fi.Tc));
  Saturation sat;
  sat.Tbubble = sat.Tdew = T;
  const SaturationTable &t = table();
  const double s = std::sqrt(std::max(0.0, 1 - T / fi.Tc));
  double dL = 0, dV = 0;
  bool ok = false;
  if (!t.s.empty() && s >= t.sMin * 0.999) {
    const auto it = std::lower_bound(t.s.begin(), t.s.end(), s);
    std::size_t j = std::clamp<std::size_t>(it - t.s.begin(), 1, t.s.size() - 1);
    if (t.s.size() == 1)
      j = 0;
    const std::size_t i = j == 0 ? 0 : j - 1;
    const double w = j == i ? 0 : (s - t.s[i]) / (t.s[j] - t.s[i]);
    dL = std::exp(t.lnDL[i] + w * (t.lnDL[j] - t.lnDL[i]));
    dV = std::exp(t.lnDV[i] + w * (t.lnDV[j] - t.lnDV[i]));
    ok = solveMaxwell(*this, fi.reducingT / T, dL, dV);
  }
  if (!ok && s < t.sMin * 0.999) {
    // Nearer the critical point than the table: the critical state itself within the
    // equation's own resolution, otherwise no answer.
    const double dc = fi.rhoc / fi.reducingRho;
    const double amp = t.s.empty() ? 0 : std::pow(s / t.sMin, 0.7);
    dL = t.s.empty() ? dc : dc + (std::exp(t.lnDL.front()) - dc) * amp;
    dV = t.s.empty() ? dc : dc - (dc - std::exp(t.lnDV.front())) * amp;
    ok = s > 0 && solveMaxwell(*this, fi.reducingT / T, dL, dV);
    if (!ok) {
      if (fi.Tc - T > 1e-3)
        throw StateError("no saturation found at " + kelvin(T));
      dL = dV = dc;
      ok = true;
    }
  }
  if (!ok)
    throw StateError("no saturation found at " + kelvin(T));
  const State L = atTRho(T, dL * fi.reducingRho), V = atTRho(T, dV * fi.reducingRho);
  sat.pbubble = sat.pdew =
      V.p; // the vapour side: a dense liquid's p is a difference of large terms
  sat.rhoL = L.rho;
  sat.rhoV = V.rho;
  sat.hL = L.h;
  sat.hV = V.h;
  sat.sL = L.s;
  sat.sV = V.s;
  return sat;
}

Saturation Fluid::maxwellP(double p) const {
  const FluidInfo &fi = info();
  const SaturationTable &t = table();
  const double pLow = t.lnP.empty() ? fi.pc : std::exp(t.lnP.back());
  // The equation's own critical pressure may lie a little above the stated one (R134a:
  // 4.05662 against 4.05629 MPa), and so do its saturation pressures in the last mK below Tc.
  const double pTop = std::max(fi.pc, maxwellT(fi.Tc).pbubble);
  if (!(p >= pLow * (1 - 1e-12) && p <= pTop))
    throw RangeError("saturation pressure " + pascal(p) + " outside " + pascal(pLow) + " … " +
                     pascal(pTop));
  if (p <= pLow)
    return maxwellT(fi.Tmin);
  const double lnp = std::log(p);
  // lnP falls with s: find the bracketing nodes.
  double s = 0;
  if (lnp >= t.lnP.front()) {
    s = t.sMin * std::pow((std::log(fi.pc) - lnp) / (std::log(fi.pc) - t.lnP.front()), 0.5);
  } else {
    std::size_t j = 1;
    while (j + 1 < t.s.size() && t.lnP[j] > lnp)
      ++j;
    const std::size_t i = j - 1;
    const double w = (lnp - t.lnP[i]) / (t.lnP[j] - t.lnP[i]);
    s = t.s[i] + w * (t.s[j] - t.s[i]);
  }
  double T = fi.Tc * (1 - s * s);
  T = std::clamp(T, fi.Tmin, fi.Tc);
  Saturation sat;
  for (int it = 0; it < 60; ++it) {
    sat = maxwellT(T);
    // Clausius–Clapeyron: d ln p/dT = (s″ − s′)/((v″ − v′) p).
    const double dlnpdT = (sat.sV - sat.sL) / ((1 / sat.rhoV - 1 / sat.rhoL) * sat.pbubble);
    const double step = (std::log(sat.pbubble) - lnp) / dlnpdT;
    double next = T - step;
    if (!std::isfinite(next))
      break;
    next = std::clamp(next, fi.Tmin, fi.Tc);
    if (std::abs(next - T) < 1e-13 * T) {
      T = next;
      break;
    }
    T = next;
  }
  sat = maxwellT(T);
  return sat;
}

const SaturationFit &Fluid::fit() const {
  std::call_once(fitOnce_,
                 [this] { fit_ = std::make_unique<SaturationFit>(SaturationFit::build(*this)); });
  return *fit_;
}

Saturation Fluid::maxwellLineT(double T) const {
  if (const auto s = fit().atT(T))
    return *s;
  return maxwellT(T);
}

Saturation Fluid::maxwellLineP(double p) const {
  if (const auto s = fit().atP(p))
    return *s;
  return maxwellP(p);
}

Saturation Fluid::saturationT(double T) const { return maxwellLineT(T); }

double Fluid::saturationPressure(double T) const {
  if (!info().blend)
    if (const auto lnp = fit().valueAt(SaturationFit::lnP, T))
      return std::exp(*lnp);
  return saturationT(T).pbubble;
}
Saturation Fluid::saturationP(double p) const { return maxwellLineP(p); }

double Fluid::saturatedDensity(double T, bool liquid) const {
  if (!info().blend)
    if (const auto lnRho = fit().valueAt(liquid ? SaturationFit::lnRhoL : SaturationFit::lnRhoV, T))
      return std::exp(*lnRho);
  const Saturation sat = saturationT(T);
  return liquid ? sat.rhoL : sat.rhoV;
}

namespace {

State twoPhase(const Saturation &s, double p, double x) {
  State st;
  st.p = p;
  st.T = s.Tbubble + x * (s.Tdew - s.Tbubble);
  st.x = x;
  st.rho = 1 / ((1 - x) / s.rhoL + x / s.rhoV);
  st.h = s.hL + x * (s.hV - s.hL);
  st.s = s.sL + x * (s.sV - s.sL);
  st.cp = st.cv = st.w = kNaN;
  st.phase = State::Phase::twoPhase;
  return st;
}

} // namespace

State Fluid::TP(double T, double p) const {
  const FluidInfo &fi = info();
  if (!(T >= fi.Tmin && T <= fi.Tmax))
    throw RangeError("temperature " + kelvin(T) + " outside " + kelvin(fi.Tmin) + " … " +
                     kelvin(fi.Tmax));
  if (!(p > 0 && p <= fi.pmax))
    throw RangeError("pressure " + pascal(p) + " outside 0 … " + pascal(fi.pmax));
  State::Phase phase = State::Phase::vapour;
  double rho = kNaN;
  if (T >= fi.Tc) {
    rho = density(T, p, State::Phase::vapour);
    phase = p >= fi.pc ? State::Phase::supercritical : State::Phase::vapour;
  } else {
    const Saturation sat = saturationT(T);
    // A pure fluid's saturation is the Maxwell line density() starts from: its root is
    // found beside the line already worked out. A blend's roots are its own.
    const auto root = [&](State::Phase side) {
      return fi.blend ? density(T, p, side) : densityBeside(T, p, side, sat);
    };
    if (p >= sat.pbubble) {
      rho = root(State::Phase::liquid);
      phase = State::Phase::liquid;
    } else if (p <= sat.pdew) {
      rho = root(State::Phase::vapour);
      phase = State::Phase::vapour;
    } else {
      // Inside a blend's glide (a pure fluid never lands here): the mixture at p whose
      // temperature is T, the same state as PQ and PH give.
      const Saturation atP = saturationP(p);
      const double x = std::clamp((T - atP.Tbubble) / (atP.Tdew - atP.Tbubble), 0.0, 1.0);
      State st = twoPhase(atP, p, x);
      st.T = T;
      return st;
    }
  }
  if (std::isnan(rho))
    throw StateError("no density found at " + kelvin(T) + ", " + pascal(p));
  State st = atTRho(T, rho);
  st.p = p;
  st.phase = phase;
  return st;
}

namespace {

enum class Target { enthalpy, entropy };

// p and h (or s) with their derivatives in T and ρ, from one evaluation of the equation.
struct Local {
  double p, value, dpdT, dpdRho, dvdT, dvdRho;
  Derivs r; // the residual part at the point, kept for the state made from it
};

Local localAt(const Fluid &f, double T, double rho, Target which) {
  const FluidInfo &fi = f.info();
  const double delta = rho / fi.reducingRho, tau = fi.reducingT / T, R = fi.gasConstant;
  const Derivs o = which == Target::enthalpy ? f.idealDerivatives(delta, tau) : f.ideal(delta, tau);
  const Derivs r = f.residual(delta, tau);
  Local l{};
  l.r = r;
  l.p = rho * R * T * (1 + delta * r.d);
  l.dpdRho = R * T * (1 + 2 * delta * r.d + delta * delta * r.dd);
  l.dpdT = rho * R * (1 + delta * r.d - delta * tau * r.dt);
  const double cv = -R * tau * tau * (o.tt + r.tt);
  if (which == Target::enthalpy) {
    l.value = R * T * (1 + tau * (o.t + r.t) + delta * r.d);
    l.dvdT = cv + l.dpdT / rho;
    l.dvdRho = l.dpdRho / rho - T * l.dpdT / (rho * rho);
  } else {
    l.value = R * (tau * (o.t + r.t) - o.a - r.a);
    l.dvdT = cv / T;
    l.dvdRho = -l.dpdT / (rho * rho);
  }
  return l;
}

// Newton in (T, ρ) from a saturated state to the state of pressure p and the target h or
// s: one evaluation of the equation a step instead of a density solve a step. nullopt
// when it does not settle; the bracketing solve then takes over.
struct Settled {
  double T, rho;
  std::optional<State> state; // made from the last evaluation when its step was tiny
};

// A step this small (relative) is taken on T, ρ, h and s to first order, and cp, cv and w
// are kept from the point before it: their change is of the step's size, and a further
// evaluation of the equation would only confirm it.
constexpr double kTinyStep = 1e-11;

std::optional<Settled> newtonTRho(const Fluid &f, double p, double target, double T, double rho,
                                  Target which) {
  for (int it = 0; it < 50; ++it) {
    const Local l = localAt(f, T, rho, which);
    const double F1 = l.p - p, F2 = l.value - target;
    const double det = l.dpdT * l.dvdRho - l.dpdRho * l.dvdT;
    if (!std::isfinite(det) || det == 0)
      return std::nullopt;
    const double dT = (-F1 * l.dvdRho + l.dpdRho * F2) / det;
    const double dRho = (-l.dpdT * F2 + l.dvdT * F1) / det;
    if (!std::isfinite(dT) || !std::isfinite(dRho))
      return std::nullopt;
    if (std::abs(dT) < kTinyStep * T && std::abs(dRho) < kTinyStep * rho) {
      const FluidInfo &fi = f.info();
      const double delta = rho / fi.reducingRho, tau = fi.reducingT / T;
      State st = fromDerivs(fi, T, rho, f.ideal(delta, tau), l.r);
      // dh and ds along the step from the derivatives at the point.
      const double cv = st.cv;
      st.h += (cv + l.dpdT / rho) * dT + (l.dpdRho / rho - T * l.dpdT / (rho * rho)) * dRho;
      st.s += cv / T * dT - l.dpdT / (rho * rho) * dRho;
      st.T = T + dT;
      st.rho = rho + dRho;
      st.p = p;
      return Settled{st.T, st.rho, st};
    }
    // At most a fifth of T and half of ρ a step: far steps leave the branch.
    const double g = std::min({1.0, 0.2 * T / std::abs(dT), 0.5 * rho / std::abs(dRho)});
    T += g * dT;
    rho += g * dRho;
    // A full step below 1e-7 is taken and ends the search: Newton's next error is about
    // its square.
    if (g == 1 && std::abs(dT) < 1e-7 * T && std::abs(dRho) < 1e-7 * rho)
      return Settled{T, rho, std::nullopt};
  }
  return std::nullopt;
}

// The single-phase state at pressure p whose `value` (h or s) equals target, with T in
// [Tlo, Thi]; dvalue/dT at constant p is cp (for h) or cp/T (for s).
template <class Get, class Slope>
State solveT(const Fluid &f, double p, double target, double Tlo, double Thi, Get get,
             Slope slopeOf, const char *what) {
  auto fn = [&](double T) {
    const State st = f.TP(T, p);
    return std::pair{get(st) - target, slopeOf(st)};
  };
  if (fn(Tlo).first > 0 || fn(Thi).first < 0)
    throw RangeError(std::string(what) + " outside the range of the equation at " + pascal(p));
  const double T = safeNewton(fn, Tlo, Thi, 0.5 * (Tlo + Thi), 1e-14);
  return f.TP(T, p);
}

// At or above the critical pressure there is one root at each temperature: Newton in
// (T, ρ) from the state at 1.1 Tc, accepted when it settles inside the range.
std::optional<State> aboveCritical(const Fluid &f, double p, double target, Target which) {
  const FluidInfo &fi = f.info();
  const double T0 = std::min(1.1 * fi.Tc, fi.Tmax);
  const double rho0 = f.density(T0, p, State::Phase::vapour);
  if (!std::isfinite(rho0))
    return std::nullopt;
  const auto found = newtonTRho(f, p, target, T0, rho0, which);
  if (!found)
    return std::nullopt;
  const auto &[T, rho, ready] = *found;
  if (!(T >= fi.Tmin && T <= fi.Tmax && rho > 0))
    return std::nullopt;
  State st = ready ? *ready : f.atTRho(T, rho);
  st.p = p;
  st.phase = T >= fi.Tc ? State::Phase::supercritical : State::Phase::liquid;
  return st;
}

// A start for the superheated vapour at p of enthalpy (or entropy) v: the gas of the second
// virial coefficient through the saturated vapour, Z = 1 − y, y = y″ (T″/T)^n, whose
// residual enthalpy −n R T y (entropy (1 − n) R y) meets the saturated vapour's for n; its
// v(T) solved in T with the ideal-gas part alone. Nothing changes when the model gives no
// sound start.
void vapourStart(const Fluid &f, double p, double v, const Saturation &sat, Target which, double &T,
                 double &rho) {
  const FluidInfo &fi = f.info();
  const double R = fi.gasConstant, Ts = sat.Tdew;
  const bool enthalpy = which == Target::enthalpy;
  // The ideal gas at (t, p): h0 and cp0, or s0 and cp0/t.
  const auto ideal = [&](double t) {
    const double tau = fi.reducingT / t;
    if (enthalpy) {
      const Derivs o = f.idealDerivatives(sat.rhoV / fi.reducingRho, tau);
      return std::pair{R * t * (1 + tau * o.t), R * (1 - tau * tau * o.tt)};
    }
    const Derivs o = f.ideal(p / (R * t * fi.reducingRho), tau);
    return std::pair{R * (tau * o.t - o.a), R * (1 - tau * tau * o.tt) / t};
  };
  const double y0 = 1 - p / (sat.rhoV * R * Ts);
  const double res = (enthalpy ? sat.hV : sat.sV) - ideal(Ts).first;
  if (!(y0 > 1e-6 && y0 < 0.5 && res < 0))
    return;
  const double n = enthalpy ? -res / (R * Ts * y0) : 1 - res / (R * y0);
  // The model is good to some 1e-3 in T, so its own solve stops there.
  double t = Ts, y = y0;
  for (int i = 0; i < 8; ++i) {
    const auto [v0, slope0] = ideal(t);
    const double step = enthalpy ? (v0 - n * R * t * y - v) / (slope0 - n * (1 - n) * R * y)
                                 : (v0 + (1 - n) * R * y - v) / (slope0 - (1 - n) * n * R * y / t);
    if (!std::isfinite(step))
      return;
    t = std::clamp(t - step, Ts, 2 * Ts);
    y = y0 * std::pow(Ts / t, n);
    if (std::abs(step) < 1e-3 * t)
      break;
  }
  T = t;
  rho = p / (R * t * (1 - y));
}

// The liquid (or vapour) state at p below (above) the saturation from Newton in (T, ρ),
// accepted only inside the range and on its side of the dome.
std::optional<State> fromSaturation(const Fluid &f, double p, double target, const Saturation &sat,
                                    bool liquid, Target which) {
  const FluidInfo &fi = f.info();
  double T0 = liquid ? sat.Tbubble : sat.Tdew, rho0 = liquid ? sat.rhoL : sat.rhoV;
  if (!liquid)
    vapourStart(f, p, target, sat, which, T0, rho0);
  const auto found = newtonTRho(f, p, target, T0, rho0, which);
  if (!found)
    return std::nullopt;
  const auto &[T, rho, ready] = *found;
  if (liquid ? !(T >= fi.Tmin && T < sat.Tbubble) : !(T > sat.Tdew && T <= fi.Tmax))
    return std::nullopt;
  if (T < fi.Tc) {
    // The root of its own branch: denser than the saturated liquid, or thinner than the
    // saturated vapour, at its temperature.
    const double here = f.saturatedDensity(T, liquid);
    if (liquid ? !(rho >= here * (1 - 1e-9)) : !(rho <= here * (1 + 1e-9)))
      return std::nullopt;
  }
  State st = ready ? *ready : f.atTRho(T, rho);
  st.p = p;
  st.phase = liquid ? State::Phase::liquid : State::Phase::vapour;
  return st;
}

} // namespace

State Fluid::PH(double p, double h) const {
  const FluidInfo &fi = info();
  auto get = [](const State &st) { return st.h; };
  auto slope = [](const State &st) { return st.cp; };
  if (p < fi.pc) {
    const Saturation sat = saturationP(p);
    // A saturated state's own h comes back through saturationP with its rounding: within
    // that it is on the saturation line, not a single-phase state just beside it.
    const double tol = 1e-9 * (sat.hV - sat.hL);
    if (h >= sat.hL - tol && h <= sat.hV + tol)
      return twoPhase(sat, p, std::clamp((h - sat.hL) / (sat.hV - sat.hL), 0.0, 1.0));
    const bool liquid = h < sat.hL;
    if (const auto st = fromSaturation(*this, p, h, sat, liquid, Target::enthalpy))
      return *st;
    if (liquid)
      return solveT(*this, p, h, fi.Tmin, sat.Tbubble * (1 - 1e-12), get, slope, "enthalpy");
    return solveT(*this, p, h, sat.Tdew * (1 + 1e-12), fi.Tmax, get, slope, "enthalpy");
  }
  if (!fi.blend)
    if (const auto st = aboveCritical(*this, p, h, Target::enthalpy))
      return *st;
  return solveT(*this, p, h, fi.Tmin, fi.Tmax, get, slope, "enthalpy");
}

State Fluid::PS(double p, double s) const {
  const FluidInfo &fi = info();
  auto get = [](const State &st) { return st.s; };
  auto slope = [](const State &st) { return st.cp / st.T; };
  if (p < fi.pc) {
    const Saturation sat = saturationP(p);
    const double tol = 1e-9 * (sat.sV - sat.sL);
    if (s >= sat.sL - tol && s <= sat.sV + tol)
      return twoPhase(sat, p, std::clamp((s - sat.sL) / (sat.sV - sat.sL), 0.0, 1.0));
    const bool liquid = s < sat.sL;
    if (const auto st = fromSaturation(*this, p, s, sat, liquid, Target::entropy))
      return *st;
    if (liquid)
      return solveT(*this, p, s, fi.Tmin, sat.Tbubble * (1 - 1e-12), get, slope, "entropy");
    return solveT(*this, p, s, sat.Tdew * (1 + 1e-12), fi.Tmax, get, slope, "entropy");
  }
  if (!fi.blend)
    if (const auto st = aboveCritical(*this, p, s, Target::entropy))
      return *st;
  return solveT(*this, p, s, fi.Tmin, fi.Tmax, get, slope, "entropy");
}

State Fluid::TQ(double T, double x) const {
  if (!(x >= 0 && x <= 1))
    throw StateError("quality outside 0 … 1");
  const Saturation sat = saturationT(T);
  if (info().blend && x != 0 && x != 1)
    throw StateError("a blend at a given temperature has only its bubble and dew points");
  State st = twoPhase(sat, x == 1 ? sat.pdew : sat.pbubble, x);
  st.T = T;
  return st;
}

State Fluid::PQ(double p, double x) const {
  if (!(x >= 0 && x <= 1))
    throw StateError("quality outside 0 … 1");
  return twoPhase(saturationP(p), p, x);
}

} // namespace refcalc::fluids
