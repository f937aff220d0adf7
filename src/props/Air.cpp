#include "props/Air.h"

#include <cmath>

namespace refcalc {

double AirDensity(double t) { return 1.293 / (1 + 0.00637 * t); }

double AirPrandtl(double t) {
  return 0.70766 - 0.00037399 * t + 0.00000550991 * t * t + 0.0000000277778 * t * t * t -
         0.00000000136946 * t * t * t * t;
}

double SaturatedAirPrandtl(double t) { return 0.85036 + 0.00185 * t - 0.00000892857 * t * t; }

double AirConductivity(double t) {
  return 0.0244 + 0.0000606349 * t + 0.000000904762 * t * t - 0.0000000111111 * t * t * t;
}

double SaturatedAirConductivity(double t) {
  return 0.01762 + 0.0000526429 * t + 0.00000025 * t * t;
}

// Humid air lies between the dry and the saturated air in proportion to φ.
double HumidAirPrandtl(double t, double phi) {
  const double dry = AirPrandtl(t);
  return dry + (SaturatedAirPrandtl(t) - dry) * phi / 100;
}

double HumidAirConductivity(double t, double phi) {
  const double dry = AirConductivity(t);
  return dry + (SaturatedAirConductivity(t) - dry) * phi / 100;
}

double Reynolds(double w, double d, double nu) { return w * d / nu; }

// Laminar: the entry-length (Graetz) form Nu = C·(Re·Pr·d/L)^⅓; transitional: 0,25·Re^0,6·Pr^0,3;
// turbulent: power laws of the Dittus–Boelter kind, the larger Pr exponent for a heated stream.
double InTubeNusselt(HeatFlowMode mode, double re, double pr, double d, double l) {
  if (re < LaminarLimit) {
    const double c = mode == HeatFlowMode::Heated ? 2.4 : 1.6;
    return c * std::pow(re * pr * d / l, 1.0 / 3.0);
  }
  if (re < TurbulentLimit)
    return 0.25 * std::pow(re, 0.6) * std::pow(pr, 0.3);
  if (mode == HeatFlowMode::Heated)
    return 0.0209 * std::pow(re, 0.8) * std::pow(pr, 0.45);
  return 0.0263 * std::pow(re, 0.8) * std::pow(pr, 0.35);
}

double InTubeStream::nusselt(double re) {
  // InTubeNusselt's formulas, each product in its order.
  if (re < LaminarLimit) {
    const double c = mode_ == HeatFlowMode::Heated ? 2.4 : 1.6;
    return c * std::pow(re * pr_ * d_ / l_, 1.0 / 3.0);
  }
  if (re < TurbulentLimit) {
    if (!transitionMade_) {
      transition_ = std::pow(pr_, 0.3);
      transitionMade_ = true;
    }
    return 0.25 * std::pow(re, 0.6) * transition_;
  }
  if (!turbulentMade_) {
    turbulent_ = std::pow(pr_, mode_ == HeatFlowMode::Heated ? 0.45 : 0.35);
    turbulentMade_ = true;
  }
  return (mode_ == HeatFlowMode::Heated ? 0.0209 : 0.0263) * std::pow(re, 0.8) * turbulent_;
}

// Laminar: Hagen–Poiseuille, 64/Re; turbulent: the smooth-tube fit 1,01/(lg Re)^2,5.
double FrictionFactor(double re) {
  if (re < LaminarLimit)
    return 64 / re;
  return 1.01 / std::pow(std::log10(re), 2.5);
}

} // namespace refcalc
