#include "calc/Cycle.h"

#include "props/Refrigerant.h"

namespace refcalc {

CycleStatePoints cycleStatePoints(double t0, double tk, double td) {
  const double p0 = SatPressure(t0);
  const double pk = SatPressure(tk);
  const double h3 = LiquidEnthalpy(tk);
  CycleStatePoints c;
  c.evaporatorOutlet = {t0, p0, VapourEnthalpy(t0, p0), 1.0};
  c.discharge = {td, pk, VapourEnthalpy(td, pk), NAN};
  c.condensingVapour = {tk, pk, VapourEnthalpy(tk, pk), 1.0};
  c.condenserOutlet = {tk, pk, h3, 0.0};
  // The flash ratio of the mass-flow series: the liquid's cooling over the latent heat.
  c.expansionOutlet = {t0, p0, h3, (h3 - LiquidEnthalpy(t0)) / LatentHeat(t0)};
  return c;
}

} // namespace refcalc
