#include "calc/Compressor.h"

#include "calc/MassFlow.h"

namespace refcalc {

std::optional<double> compressorMassFlow(double Q0, double t0, double tk, const FluidProps &f) {
  const double r0 = f.latentHeat(t0);
  const double m0 = Q0 / r0;
  return totalMassFlow(m0, f.liquidEnthalpy(tk) - f.liquidEnthalpy(t0), r0, SeriesForm::FlashRatio);
}

CompressorPower compressorPower(double Q0, double t0, double tk, double massFlow, double efficiency,
                                double driveEfficiency, const FluidProps &f) {
  CompressorPower c;
  c.massFlow = massFlow;
  c.condensingPressure = f.satPressure(tk);
  c.h0 = f.vapourEnthalpy(t0, f.satPressure(t0));
  c.hk = f.vapourEnthalpy(tk, c.condensingPressure);
  // The compression taken from saturated vapour at t0 to saturated vapour at tk.
  c.power = (c.hk - c.h0) * massFlow;
  // 0,6 on top of the two efficiencies, in every use of the power.
  c.inputPower = c.power / efficiency / driveEfficiency / 0.6;
  c.refrigeratingCoefficient = Q0 / c.inputPower;
  return c;
}

std::optional<IsentropicCompression>
isentropicCompression(double Q0, double t0, const CompressorPower &power, double efficiency,
                      double driveEfficiency, const FluidProps &f) {
  if (!f.fluid())
    return std::nullopt;
  IsentropicCompression c;
  c.h1 = power.h0;
  c.s1 = f.vapourEntropy(t0);
  const FluidProps::EntropyState end = f.stateAtEntropy(power.condensingPressure, c.s1);
  c.h2s = end.h;
  c.t2s = end.t;
  c.power = (c.h2s - c.h1) * power.massFlow;
  // Only the two efficiencies: the method's 0,6 belongs to its difference of saturated
  // vapours, which is no compression work, not to the isentropic one.
  c.inputPower = c.power / efficiency / driveEfficiency;
  c.refrigeratingCoefficient = Q0 / c.inputPower;
  return c;
}

HeatingOutput heatingOutput(const CompressorPower &power, double tk, double td,
                            const FluidProps &f) {
  HeatingOutput h;
  const double m = power.massFlow;
  h.hd = f.vapourEnthalpy(td, power.condensingPressure);
  // The condenser's heat: the discharge's superheat down to tk, then the condensation.
  h.heating = (h.hd - power.hk) * m + f.latentHeat(tk) * m;
  h.heatingCoefficient = h.heating / power.inputPower;
  return h;
}

} // namespace refcalc
