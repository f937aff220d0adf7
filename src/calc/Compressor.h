#pragma once
// The compressor calculation, the same for the refrigeration unit and the heat pump:
// mass flow, power, refrigerating and heating coefficients, and the cycle's state points.
#include "calc/Cycle.h"
#include "calc/FluidProps.h"

#include <optional>

namespace refcalc {

// The full mass flow the compressor moves, kg/s; empty when its series cannot end.
// Q0 in W, t0 boiling and tk condensing temperature in °C.
std::optional<double> compressorMassFlow(double Q0, double t0, double tk,
                                         const FluidProps &f = methodR22());

struct CompressorPower {
  double massFlow = 0;                 // m, kg/s
  double h0 = 0;                       // suction enthalpy, J/kg
  double hk = 0;                       // saturated vapour at tk, J/kg
  double condensingPressure = 0;       // pk, bar
  double power = 0;                    // P, W
  double inputPower = 0;               // Pe, W
  double refrigeratingCoefficient = 0; // ε
};

// efficiency and driveEfficiency as fractions (0,8, not 80).
CompressorPower compressorPower(double Q0, double t0, double tk, double massFlow, double efficiency,
                                double driveEfficiency, const FluidProps &f = methodR22());

struct HeatingOutput {
  double hd = 0;                 // discharge enthalpy, J/kg
  double heating = 0;            // Qh, W
  double heatingCoefficient = 0; // μ
};

// td: the discharge temperature, °C.
HeatingOutput heatingOutput(const CompressorPower &power, double tk, double td,
                            const FluidProps &f = methodR22());

// The isentropic compression beside the method's power, for a fluid through its equation:
// from the method's point 1 (the saturated vapour at t0, a blend's dew point) at p0 to the
// method's condensing pressure pk at the entropy of point 1.
struct IsentropicCompression {
  double h1 = 0;                       // J/kg
  double s1 = 0;                       // J/(kg·K)
  double h2s = 0;                      // h(pk, s1), J/kg
  double t2s = 0;                      // the temperature there, °C
  double power = 0;                    // Ps, W
  double inputPower = 0;               // Pes, W
  double refrigeratingCoefficient = 0; // εs
};

// Empty for the method's correlations, which have no entropy. efficiency and
// driveEfficiency as fractions, as compressorPower takes them.
std::optional<IsentropicCompression>
isentropicCompression(double Q0, double t0, const CompressorPower &power, double efficiency,
                      double driveEfficiency, const FluidProps &f);

// Everything the compressor press computed.
struct CompressorRecord {
  CompressorPower power;
  std::optional<IsentropicCompression> isentropic;
  HeatingOutput heating;
  CycleStatePoints cycle;
};

} // namespace refcalc
