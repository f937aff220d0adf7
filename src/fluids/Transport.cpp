// Transport properties of a fluid at (T, ρ): its correlations, the critical enhancement of
// the conductivity from the equation of state, and extended corresponding states where a
// fluid has no correlation of its own.
#include "fluids/Transport.h"

#include "fluids/Fluid.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace refcalc::fluids {

namespace transport {

namespace {

constexpr double gasConstant = 8.314462618; // J/(mol·K)
constexpr double boltzmann = 1.380649e-23;  // J/K

double sumPowers(const std::vector<Power> &terms, double x) {
  double s = 0;
  for (const Power &p : terms)
    s += p.n * std::pow(x, p.t);
  return s;
}

// The shape functions default to 1 when a fluid has none.
double shape(const std::vector<Power> &terms, double x) {
  return terms.empty() ? 1.0 : sumPowers(terms, x);
}

double reducedDelta(const Fluid &f, double rho) { return rho / f.info().reducingRho; }
double reducedTau(const Fluid &f, double T) { return f.info().reducingT / T; }

bool usable(double T, double rho) {
  return std::isfinite(T) && std::isfinite(rho) && T > 0 && rho >= 0;
}

// Viscosity of a fluid of its own correlation or of corresponding states, in μPa·s.
double viscosityOf(const Fluid &f, const Model &m, double T, double rho);

double neufeldDilute(const Ecs &e, double Mgmol, double T) {
  Viscosity v;
  v.dilute = Dilute::neufeld;
  v.M = Mgmol;
  v.sigma = e.sigma;
  v.epsK = e.epsK;
  return dilutePart(v, T);
}

const Fluid *referenceOf(const Ecs &e) { return find(e.reference); }

// `known`: the conformal state at (T, ρ) when the caller has it already (the conductivity's
// own is the same).
double ecsViscosity(const Fluid &f, const Ecs &e, double T, double rho,
                    const Conformal *known = nullptr) {
  const Fluid *ref = referenceOf(e);
  if (ref == nullptr || e.refViscosity == nullptr)
    return NAN;
  const double Mj = f.info().molarMass, M0 = ref->info().molarMass;
  const double etaStar = neufeldDilute(e, Mj * 1e3, T);
  if (rho == 0)
    return etaStar;
  const Conformal c = known ? *known : conformalState(f, *ref, T, rho);
  const double T0 = T / c.f;
  const double rho0 = rho / Mj * c.h * shape(e.psi, rho / f.info().rhoc) * M0;
  const double residual0 =
      viscosityMicro(*e.refViscosity, T0, rho0) - dilutePart(*e.refViscosity, T0);
  const double F = std::sqrt(c.f) * std::pow(c.h, -2.0 / 3.0) * std::sqrt(Mj / M0);
  return etaStar + residual0 * F;
}

// The residual conductivity of a correlation: its density terms without the dilute gas.
double residualConductivity(const Conductivity &m, double T, double rho) {
  return backgroundConductivityMilli(m, T, rho) - backgroundConductivityMilli(m, T, 0);
}

double ecsConductivity(const Fluid &f, const Ecs &e, double T, double rho, double eta,
                       const Conformal *known = nullptr) {
  const Fluid *ref = referenceOf(e);
  if (ref == nullptr || e.refConductivity == nullptr)
    return NAN;
  const double Mj = f.info().molarMass, M0 = ref->info().molarMass;
  const double etaStar = neufeldDilute(e, Mj * 1e3, T); // μPa·s
  // Ideal-gas heat capacity per mole from the ideal part of the Helmholtz energy.
  const double tau = reducedTau(f, T);
  const double cp0 = gasConstant * (1 - tau * tau * f.ideal(reducedDelta(f, rho), tau).tt);
  // Dilute gas: translational part and Eucken's internal part (mW/(m·K) with η in μPa·s).
  const double lambdaStar = 15.0 * gasConstant / (4.0 * Mj) * etaStar * 1e-3 +
                            sumPowers(e.fint, T) * etaStar / Mj * (cp0 - 2.5 * gasConstant);
  double lambda = lambdaStar;
  if (rho > 0) {
    const Conformal c = known ? *known : conformalState(f, *ref, T, rho);
    const double T0 = T / c.f;
    const double rho0 = rho / Mj * c.h * shape(e.chi, rho / f.info().rhoc) * M0;
    const double F = std::sqrt(c.f) * std::pow(c.h, -2.0 / 3.0) * std::sqrt(M0 / Mj);
    lambda += residualConductivity(*e.refConductivity, T0, rho0) * F;
    lambda += criticalEnhancementMilli(f, e.crit, T, rho, eta);
  }
  return lambda;
}

double viscosityOf(const Fluid &f, const Model &m, double T, double rho) {
  if (m.viscosity != nullptr)
    return viscosityMicro(*m.viscosity, T, rho);
  if (m.ecs != nullptr)
    return ecsViscosity(f, *m.ecs, T, rho);
  return NAN;
}

} // namespace

EosPoint eosPoint(const Fluid &f, double T, double rho) {
  const double delta = reducedDelta(f, rho), tau = reducedTau(f, T);
  const Derivs r = f.residual(delta, tau);
  const Derivs i = f.ideal(delta, tau);
  const double R = f.info().gasConstant;
  EosPoint e;
  e.cv = -R * tau * tau * (i.tt + r.tt);
  const double a = 1 + delta * r.d - delta * tau * r.dt;
  const double b = 1 + 2 * delta * r.d + delta * delta * r.dd;
  e.cp = e.cv + R * a * a / b;
  e.drhodp = 1 / (R * T * b);
  return e;
}

// Olchowy and Sengers, Int. J. Thermophys. 10 (1989) 417, in the simplified form of Perkins,
// Sengers, Abdulagatov and Huber, Int. J. Thermophys. 34 (2013) 191.
double criticalEnhancementMilli(const Fluid &f, const Critical &c, double T, double rho,
                                double eta) {
  if (!(rho > 0) || !(eta > 0))
    return 0;
  const FluidInfo &info = f.info();
  const double Tref = c.Tref > 0 ? c.Tref : 1.5 * info.Tc;
  if (T >= Tref)
    return 0;
  const EosPoint e = eosPoint(f, T, rho);
  const EosPoint eRef = eosPoint(f, Tref, rho);
  const double chi = info.pc * rho / (info.rhoc * info.rhoc) * (e.drhodp - Tref / T * eRef.drhodp);
  if (!(chi > 0) || !(e.cp > 0))
    return 0;
  const double xi = c.xi0 * std::pow(chi / c.Gamma, c.nu / c.gamma);
  const double y = xi / c.qDinv;
  if (!(y > 1e-12))
    return 0;
  constexpr double pi = std::numbers::pi;
  const double kappa = e.cv / e.cp;
  const double omega = 2 / pi * ((1 - kappa) * std::atan(y) + kappa * y);
  const double r = info.rhoc / rho;
  const double omega0 = 2 / pi * (1 - std::exp(-1 / (1 / y + y * y * r * r / 3)));
  const double lambda =
      rho * e.cp * c.R0 * boltzmann * T / (6 * pi * eta * 1e-6 * xi) * (omega - omega0);
  return lambda * 1e3;
}

Conformal conformalState(const Fluid &fluid, const Fluid &reference, double T, double rho) {
  const FluidInfo &fj = fluid.info(), &f0 = reference.info();
  // The state itself, at every density: a floor (the factors taken at a tenth of ρc) put a
  // cold vapour's match inside the reference's dome, where none exists, and the fixed
  // factors it fell back to made the vapour's viscosity jump by percents. At low density
  // equal α^r says B0(T0) h = Bj(T) and equal Z says the same, so the second condition is
  // solved as equal (Z − 1) − α^r, which is C h² = Cj there: the factors keep their limit
  // and the Jacobian no longer cancels to rounding.
  const double rhoJmol = rho / fj.molarMass;
  const double deltaJ = rho / fj.reducingRho;
  const Derivs rj = fluid.residual(deltaJ, fj.reducingT / T);
  const double alphaJ = rj.a, secondJ = deltaJ * rj.d - rj.a; // α^r, (Z − 1) − α^r

  const double rhoc0mol = f0.rhoc / f0.molarMass, rhocJmol = fj.rhoc / fj.molarMass;
  Conformal out;
  out.f = fj.Tc / f0.Tc;
  out.h = rhoc0mol / rhocJmol;
  double x = std::log(T / out.f), y = std::log(rhoJmol * out.h);
  for (int it = 0; it < 60; ++it) {
    const double tau0 = f0.reducingT / std::exp(x);
    const double delta0 = std::exp(y) * f0.molarMass / f0.reducingRho;
    const Derivs r0 = reference.residual(delta0, tau0);
    const double F1 = r0.a - alphaJ, F2 = delta0 * r0.d - r0.a - secondJ;
    const double J11 = -tau0 * r0.t, J12 = delta0 * r0.d;
    const double J21 = -tau0 * delta0 * r0.dt + tau0 * r0.t, J22 = delta0 * delta0 * r0.dd;
    const double det = J11 * J22 - J12 * J21;
    if (!std::isfinite(det) || det == 0)
      break;
    double dx = (-F1 * J22 + F2 * J12) / det;
    double dy = (-F2 * J11 + F1 * J21) / det;
    if (!std::isfinite(dx) || !std::isfinite(dy))
      break;
    const double step = std::max(std::abs(dx), std::abs(dy));
    if (step > 0.2) {
      dx *= 0.2 / step;
      dy *= 0.2 / step;
    }
    x += dx;
    y += dy;
    if (step < 1e-12) {
      out.converged = true;
      break;
    }
  }
  const double xStart = std::log(T / out.f);
  if (!out.converged || std::abs(x - xStart) > 0.2) {
    // Past a fold (below) the Newton steps may settle on either of two matches; the one
    // nearest the critical ratios is the branch that goes on to the usual factors, so a
    // match far from them is checked by the scan below.
    // Where no reference state has both, a polar fluid's cold vapour (R32's saturated vapour
    // below about 234 K, at 0.2 bar below 210 K), the curve of equal α^r never reaches the
    // target's compressibility. Take the state on that curve whose compressibility comes closest,
    // where the curve's (Z − 1) − α^r is stationary, i.e. where the Jacobian is singular:
    // at the temperature where the two matches merge and vanish this is that match itself,
    // so the factors go on continuously, where a fall back to fixed ones jumped by percents.
    const double x0 = xStart;
    double yc = std::log(rhoJmol * out.h);
    // y on the curve of equal α^r at x (from the last y), and the Jacobian's determinant.
    const auto onCurve = [&](double xx, double &yy, double &det) {
      const double tau0 = f0.reducingT / std::exp(xx);
      for (int it = 0; it < 60; ++it) {
        const double delta0 = std::exp(yy) * f0.molarMass / f0.reducingRho;
        const Derivs r0 = reference.residual(delta0, tau0);
        const double J12 = delta0 * r0.d;
        double dy = -(r0.a - alphaJ) / J12;
        if (!std::isfinite(dy))
          return false;
        dy = std::clamp(dy, -0.5, 0.5);
        yy += dy;
        if (std::abs(dy) < 1e-13) {
          const double d0 = std::exp(yy) * f0.molarMass / f0.reducingRho;
          const Derivs r = reference.residual(d0, tau0);
          const double J11 = -tau0 * r.t, J12n = d0 * r.d;
          const double J21 = -tau0 * d0 * r.dt + tau0 * r.t, J22 = d0 * d0 * r.dd;
          det = J11 * J22 - J12n * J21;
          return std::isfinite(det);
        }
      }
      return false;
    };
    double det0 = 0;
    if (onCurve(x0, yc, det0)) {
      // Along the curve from the start both ways, y continued from point to point: a change
      // of sign of (Z − 1) − α^r brackets a match the Newton steps missed, one of the
      // determinant a stationary point. The match nearest the start is taken, else the
      // stationary point that comes closest, bisected.
      struct Point {
        double x, y, det, F2;
      };
      const auto second = [&](double xx, double yy) {
        const double d0 = std::exp(yy) * f0.molarMass / f0.reducingRho;
        const Derivs r = reference.residual(d0, f0.reducingT / std::exp(xx));
        return d0 * r.d - r.a - secondJ;
      };
      constexpr int reach = 40;
      constexpr double dx = 0.05;
      std::vector<Point> up, down;
      for (int dir = -1; dir <= 1; dir += 2) {
        std::vector<Point> &list = dir > 0 ? up : down;
        list.push_back({x0, yc, det0, second(x0, yc)});
        double yy = yc;
        for (int k = 1; k <= reach; ++k) {
          const double xx = x0 + dir * dx * k;
          double d = 0;
          if (!onCurve(xx, yy, d))
            break;
          list.push_back({xx, yy, d, second(xx, yy)});
        }
      }
      // Bisects between two neighbours for a zero of `which` (0: F2, 1: det).
      const auto bisect = [&](Point lo, Point hi, int which) -> std::optional<Point> {
        const auto value = [&](const Point &q) { return which == 0 ? q.F2 : q.det; };
        for (int it = 0; it < 60 && std::abs(hi.x - lo.x) > 1e-13; ++it) {
          Point mid{0.5 * (lo.x + hi.x), lo.y, 0, 0};
          if (!onCurve(mid.x, mid.y, mid.det))
            return std::nullopt;
          mid.F2 = second(mid.x, mid.y);
          if ((value(mid) > 0) == (value(lo) > 0))
            lo = mid;
          else
            hi = mid;
        }
        return lo;
      };
      std::optional<Point> match, nearest;
      double matchDistance = INFINITY, nearestF2 = INFINITY;
      const auto offer = [&](const std::optional<Point> &r) {
        if (r && std::abs(r->x - x0) < matchDistance) {
          match = r;
          matchDistance = std::abs(r->x - x0);
        }
      };
      for (const std::vector<Point> *list : {&up, &down})
        for (std::size_t i = 1; i < list->size(); ++i) {
          const Point &p = (*list)[i - 1], &q = (*list)[i];
          if ((p.F2 > 0) != (q.F2 > 0))
            offer(bisect(p, q, 0));
          if ((p.det > 0) != (q.det > 0)) {
            const auto r = bisect(p, q, 1);
            if (r && std::abs(r->F2) < nearestF2) {
              nearest = r;
              nearestF2 = std::abs(r->F2);
            }
            // Two matches close beside the stationary point, inside one step of the scan.
            if (r && (p.F2 > 0) == (q.F2 > 0) && (r->F2 > 0) != (p.F2 > 0)) {
              offer(bisect(p, *r, 0));
              offer(bisect(*r, q, 0));
            }
          }
        }
      if (match) {
        x = match->x;
        y = match->y;
        out.converged = out.exact = true;
      } else if (out.converged) {
        out.exact = true; // the Newton steps' own match, the scan having missed it
      } else if (nearest) {
        x = nearest->x;
        y = nearest->y;
        out.converged = true;
      }
    }
  } else {
    out.exact = true;
  }
  if (out.converged) {
    out.f = T / std::exp(x);
    out.h = std::exp(y) / rhoJmol;
  } else {
    out.f = fj.Tc / f0.Tc;
    out.h = rhoc0mol / rhocJmol;
  }
  return out;
}

} // namespace transport

double viscosity(const Fluid &f, double T, double rho) {
  const transport::Model *m = transport::model(f.info().name);
  if (m == nullptr || !transport::usable(T, rho))
    return NAN;
  return transport::viscosityOf(f, *m, T, rho) * 1e-6;
}

double conductivity(const Fluid &f, double T, double rho) {
  const transport::Model *m = transport::model(f.info().name);
  if (m == nullptr || !transport::usable(T, rho))
    return NAN;
  const double eta = transport::viscosityOf(f, *m, T, rho);
  if (m->conductivity != nullptr) {
    double lambda = transport::backgroundConductivityMilli(*m->conductivity, T, rho);
    if (m->conductivity->critical)
      lambda += transport::criticalEnhancementMilli(f, m->conductivity->crit, T, rho, eta);
    return lambda * 1e-3;
  }
  if (m->ecs != nullptr)
    return transport::ecsConductivity(f, *m->ecs, T, rho, eta) * 1e-3;
  return NAN;
}

Transport transportAt(const Fluid &f, double T, double rho) {
  const transport::Model *m = transport::model(f.info().name);
  if (m == nullptr || !transport::usable(T, rho))
    return {NAN, NAN};
  // What viscosity() and conductivity() give, with the viscosity and a corresponding-states
  // fluid's conformal state worked out once for both.
  if (m->viscosity == nullptr && m->ecs != nullptr) {
    const transport::Ecs &e = *m->ecs;
    const Fluid *ref = transport::referenceOf(e);
    std::optional<transport::Conformal> c;
    if (ref != nullptr && rho > 0 && (e.refViscosity != nullptr || e.refConductivity != nullptr))
      c = transport::conformalState(f, *ref, T, rho);
    const transport::Conformal *known = c ? &*c : nullptr;
    const double eta = transport::ecsViscosity(f, e, T, rho, known);
    if (m->conductivity != nullptr)
      return {eta * 1e-6, conductivity(f, T, rho)};
    return {eta * 1e-6, transport::ecsConductivity(f, e, T, rho, eta, known) * 1e-3};
  }
  return {viscosity(f, T, rho), conductivity(f, T, rho)};
}

double surfaceTension(const Fluid &f, double T) {
  const transport::Model *m = transport::model(f.info().name);
  if (m == nullptr || m->surface == nullptr || !std::isfinite(T) || T <= 0)
    return NAN;
  const double Tc = f.info().Tc;
  if (T >= Tc)
    return 0;
  double sigma = 0;
  for (const transport::Power &p : m->surface->terms)
    sigma += p.n * std::pow(1 - T / Tc, p.t);
  return sigma;
}

} // namespace refcalc::fluids
