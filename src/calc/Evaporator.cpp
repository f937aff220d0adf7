#include "calc/Evaporator.h"

#include "calc/Bundle.h"
#include "calc/Counts.h"
#include "calc/Exchanger.h"
#include "base/Format.h"
#include "calc/MassFlow.h"
#include "props/Air.h"

#include <cmath>

namespace refcalc {

// The evaporator's bundle: the stream is cooled, fins lose a strip the tube's diameter wide,
// the water evaporator counts the full inner surface of its tubes, and the pressure drop
// keeps the method's 9,8 and 9,81.
BundleRules evaporatorBundleRules(Carrier carrier) {
  return {.heatFlow = HeatFlowMode::Cooled,
          .fullInnerSurface = carrier == Carrier::Water,
          .finStripPerTube = 0,
          .gap = GapForm::RadiusThenWall,
          .pressureDrop = PressureDropForm::GravityTerms};
}

EvaporatorGeometry evaporatorGeometry(const EvaporatorInputs &x, Carrier carrier) {
  const Bundle b = tubeBundle({.finPitch = x.finPitch,
                               .outerDiameter = x.outerDiameter,
                               .wall = x.wall,
                               .tubePitch = x.tubePitch,
                               .flow = x.flow,
                               .depth = x.width,
                               .height = x.height,
                               .length = x.length,
                               .streamTemperature = x.streamTemperature,
                               .humidity = x.humidity,
                               .entry = x.entry},
                              carrier, evaporatorBundleRules(carrier));
  EvaporatorGeometry g;
  g.innerDiameter = b.innerDiameter;
  g.rows = b.rows;
  g.tubesPerRow = b.tubesPerRow;
  g.tubes = b.tubes;
  g.tubeLength = b.tubeLength;
  g.fins = b.fins;
  g.area = b.area;
  g.gap = b.gap;
  g.channelDiameter = b.channelDiameter;
  g.velocity = b.velocity;
  g.reynolds = b.reynolds;
  g.nusselt = b.nusselt;
  g.alpha = b.alpha;
  g.conductance = g.alpha * g.area;
  g.reportedFinPitch = x.finPitch;
  // An outer side that transfers nothing (or NaN) counts as none from here on.
  if (!(g.alpha * g.area > 0)) {
    g.alpha = 0;
    g.area = 0;
    g.conductance = 0;
    g.reportedFinPitch = 0;
  }
  g.pressureDrop = b.pressureDrop;
  return g;
}

EvaporatorSearch searchEvaporatorCircuits(const EvaporatorInputs &x, const EvaporatorGeometry &g,
                                          const FluidProps &f) {
  const double t0 = x.boiling;
  const double ta = x.streamTemperature;
  const double Q0 = x.capacity;
  const double d = g.innerDiameter;
  const double delta = x.wall;
  const double Lt = g.tubeLength;
  const double lambda = x.materialConductivity;
  const std::int32_t n = g.tubes;
  const std::int32_t Nf = g.fins;
  const double kAa = g.conductance;
  const double p0 = f.satPressure(t0);

  EvaporatorSearch s;
  // What does not depend on z is the same in every pass.
  const double r0 = f.latentHeat(t0);
  const double usefulFlow = Q0 / r0;
  const double dh = f.liquidEnthalpy(x.condenserAir + 15) - f.liquidEnthalpy(t0);
  const auto m = totalMassFlow(usefulFlow, dh, r0, SeriesForm::EnthalpyOverLatent);
  if (!m) {
    s.outcome = SearchOutcome::NoConvergence;
    s.passes = 1;
    return s;
  }
  // Boiling zone: the liquid fills the lower half of each tube.
  const double rhoL = f.liquidDensity(t0);
  const double muL = f.liquidViscosity(t0);
  const double kL = f.liquidConductivity(t0);
  const double prL = f.liquidSpecificHeat(t0) * muL / kL;
  // Hydraulic diameter of the half tube: 4·(πd²/8) over its perimeter πd/2 + d.
  const double dhl = (4 * Pi * d * d / 8) / (Pi * d / 2 + d);
  // Wall, fin collar contact (1,5E-5 m²·K/W over 1 mm) and fin conduction.
  const double h = g.gap;
  const double Rw = (delta / lambda) / (n * Lt * Pi * d) +
                    0.000015 / ((2 * delta + d) * 0.0031415926535897932 * n * Nf) +
                    ((h / 2) / lambda) / (Nf * 0.0002 * n * x.width);
  const double rhoV = f.vapourDensity(t0);
  const double cpV = f.vapourSpecificHeat(t0, p0);
  const double kV = f.vapourConductivity(t0, p0);
  const double prV = cpV * f.vapourViscosity(t0) / kV;
  const double nuV = f.vapourKinematicViscosity(t0);

  InTubeStream liquid(HeatFlowMode::Heated, prL, dhl, Lt);
  InTubeStream vapour(HeatFlowMode::Heated, prV, d, Lt);
  double z = 1.0;
  EvaporatorPass &p = s.last;
  p.usefulFlow = usefulFlow;
  p.fullFlow = *m;
  p.halfTubeDiameter = dhl;
  for (long pass = 1;; ++pass) {
    s.passes = pass;
    p.circuits = z;
    p.liquidVelocity = p.usefulFlow / (rhoL * (Pi * d * d / 8) * z);
    p.liquidReynolds = Reynolds(p.liquidVelocity, dhl, muL / rhoL);
    const double nuL = liquid.nusselt(p.liquidReynolds);
    p.liquidAlpha = kL * nuL / dhl;
    const double kAl = n * d * Pi * Lt / 2 * p.liquidAlpha;

    // Air, boiling film and wall in series; the share is the conductance the duty needs at
    // the full difference t_a − t0 over the one the whole exchanger has.
    const double kA = 1 / (1 / kAa + 1 / kAl + Rw);
    p.share = (Q0 / (ta - t0)) / kA;
    if (p.share > 1 && z == 1) {
      s.outcome = SearchOutcome::AreaTooSmall;
      return s;
    }

    // Superheating zone over the rest of the surface.
    const double psi = p.share;
    p.vapourVelocity = p.fullFlow / (rhoV * z * (Pi * d * d / 4));
    p.vapourReynolds = Reynolds(p.vapourVelocity, d, nuV);
    const double vapourNusselt = vapour.nusselt(p.vapourReynolds);
    p.vapourAlpha = kV * vapourNusselt / d;
    const double kAv = n * d * Pi * Lt * (1 - psi) * p.vapourAlpha;
    // The rest of the surface, 1 − ψ, in series again: the air's resistance divided by the
    // share, the wall's multiplied by it, as the method gives them. The vapour takes half
    // the heat that zone passes at t_a − t0, warming by Q/(c_p·m).
    const double Rv = 1 / ((1 - psi) * kAa) + 1 / kAv + Rw * (1 - psi);
    const double Qv = (ta - t0) / Rv;
    p.superheat = (Qv / 2) / cpV / p.fullFlow;

    if (!(p.superheat > x.superheat && z <= x.maxCircuits))
      break;
    if (pass >= MaxSearchPasses || z + 0.25 == z) {
      s.outcome = SearchOutcome::NoConvergence;
      return s;
    }
    s.savedSuperheat = p.superheat;
    s.savedShare = p.share;
    z += 0.25;
  }

  if (z == 1) {
    s.savedSuperheat = p.superheat;
    s.savedShare = p.share;
  }
  // The reported coefficient is the last one whose superheat still exceeded the
  // requirement (or z_max when the limit ended the search).
  if (z > 1)
    z -= 0.25;
  s.circuits = z;
  const double zn = n / z;

  const double xiL = FrictionFactor(p.liquidReynolds);
  const double xiV = FrictionFactor(p.vapourReynolds);
  const double wl = p.liquidVelocity;
  const double wv = p.vapourVelocity;
  const double psi = s.savedShare;
  // Darcy friction of the liquid over the boiling share and of the vapour over the rest,
  // along one circuit of n/z tubes; half a velocity head a tube of each zone and one at the
  // inlet (heads ÷9,81, as the method has them). The temperature drop is the saturation
  // temperature's across that pressure drop.
  const double friction = rhoL * (xiL * Lt * psi * n / z / p.halfTubeDiameter * wl * wl / 2) +
                          rhoV * (xiV * Lt / d * wv * wv / 2) * (1 - psi) * n / z;
  const double local = rhoL * (wl * wl / 2 / 9.81) * (zn * psi * 0.5 + 1) +
                       rhoV * (wv * wv / 2 / 9.81) * ((1 - psi) * zn * 0.5 + 1);
  s.pathPressureDrop = local + friction;
  s.pathTemperatureDrop = f.satTemperature(p0) - f.satTemperature(p0 - s.pathPressureDrop / 100000);
  return s;
}

} // namespace refcalc
