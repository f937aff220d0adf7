#include "calc/Cycle.h"

#include "fluids/Fluid.h"

namespace refcalc {

CycleStatePoints cycleStatePoints(double t0, double tk, double td, const FluidProps &f) {
  const double p0 = f.satPressure(t0);
  const double pk = f.satPressure(tk);
  const double h3 = f.liquidEnthalpy(tk);
  CycleStatePoints c;
  c.evaporatorOutlet = {t0, p0, f.vapourEnthalpy(t0, p0), 1.0};
  c.discharge = {td, pk, f.vapourEnthalpy(td, pk), NAN};
  c.condensingVapour = {tk, pk, f.vapourEnthalpy(tk, pk), 1.0};
  c.condenserOutlet = {tk, pk, h3, 0.0};
  // The flash ratio of the mass-flow series: the liquid's cooling over the latent heat.
  c.expansionOutlet = {t0, p0, h3, (h3 - f.liquidEnthalpy(t0)) / f.latentHeat(t0)};
  if (f.id() != MethodR22)
    c.refrigerant = f.id();
  return c;
}

CycleStatePoints partialCycleStatePoints(std::optional<double> t0, std::optional<double> tk,
                                         std::optional<double> td, const FluidProps &f) {
  CycleStatePoints c;
  if (t0 && tk && td) {
    c = cycleStatePoints(*t0, *tk, *td, f);
  } else if (t0 && tk) {
    c = cycleStatePoints(*t0, *tk, *tk, f);
  } else if (t0) {
    c = cycleStatePoints(*t0, *t0, *t0, f);
  } else if (tk) {
    c = cycleStatePoints(*tk, *tk, *tk, f);
  }
  c.evaporatorOutlet.known = t0.has_value();
  c.discharge.known = tk && td;
  c.condensingVapour.known = tk.has_value();
  c.condenserOutlet.known = tk.has_value();
  c.expansionOutlet.known = t0 && tk;
  if (f.id() != MethodR22)
    c.refrigerant = f.id();
  for (CycleStatePoint *p : {&c.evaporatorOutlet, &c.discharge, &c.condensingVapour,
                             &c.condenserOutlet, &c.expansionOutlet})
    if (!p->known) {
      p->t = 0;
      p->p = 0;
      p->h = 0;
      p->quality = NAN;
    }
  return c;
}

void addReachedStates(CycleStatePoints &c, const FluidProps &f, std::optional<double> superheat,
                      std::optional<double> subcooling) {
  if (!f.fluid())
    return;
  const auto state = [&](double t, double p) -> std::optional<CycleStatePoint> {
    if (const auto h = f.stateEnthalpy(t, p))
      return CycleStatePoint{t, p, *h, NAN};
    return std::nullopt; // outside the equation: the point is not shown
  };
  if (superheat && std::isfinite(*superheat) && *superheat > 0)
    c.superheated = state(c.evaporatorOutlet.t + *superheat, c.evaporatorOutlet.p);
  if (subcooling && std::isfinite(*subcooling) && *subcooling > 0)
    c.subcooled =
        state(f.bubbleTemperature(c.condenserOutlet.t) - *subcooling, c.condenserOutlet.p);
}

} // namespace refcalc
