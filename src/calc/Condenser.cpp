#include "calc/Condenser.h"

#include "calc/Bundle.h"
#include "calc/Counts.h"
#include "calc/Exchanger.h"
#include "base/Format.h"
#include "calc/MassFlow.h"
#include "props/Air.h"

#include <cmath>

namespace refcalc {

// The condenser's bundle: the stream is heated, fins lose a fixed 0,01 m a tube whatever the
// tube, and the pressure drop has no 9,8s.
BundleRules condenserBundleRules() {
  return {.heatFlow = HeatFlowMode::Heated,
          .fullInnerSurface = false,
          .finStripPerTube = CondenserFinStripPerTube,
          .gap = GapForm::RadiusPlusWall,
          .pressureDrop = PressureDropForm::Plain};
}

TCondenserAirSide condenserAirSide(const CondenserInputs &x, Carrier carrier) {
  const Bundle b = tubeBundle({.finPitch = x.finPitch,
                               .outerDiameter = x.outerDiameter,
                               .wall = x.wall,
                               .tubePitch = x.tubePitch,
                               .flow = x.flow,
                               .depth = x.depth,
                               .height = x.height,
                               .length = x.length,
                               .streamTemperature = x.airTemperature,
                               .humidity = x.humidity,
                               .entry = x.entry},
                              carrier, condenserBundleRules());
  TCondenserAirSide c;
  c.di = b.innerDiameter;
  c.rows = b.rows;
  c.tk = condensingTemperature(x.airTemperature);
  c.tubesPerRow = b.tubesPerRow;
  c.tubeCount = b.tubes;
  c.tubeLength = b.tubeLength;
  c.area = b.area;
  c.finCount = b.fins;
  c.gap = b.gap;
  c.channelDiameter = b.channelDiameter;
  c.velocity = b.velocity;
  c.reynolds = b.reynolds;
  c.alpha = b.alpha;
  // The reported figures and the conductance are 0 when the outer side transfers nothing;
  // the area and α stay as computed.
  c.airConductance = 0;
  if (c.alpha * c.area > 0) {
    c.reportedArea = c.area;
    c.reportedAlpha = c.alpha;
    c.airConductance = c.alpha * c.area;
    c.reportedFinPitch = x.finPitch;
  }
  c.pressureDrop = b.pressureDrop;
  return c;
}

CondenserSearch searchCondenserCircuits(const CondenserInputs &x, const TCondenserAirSide &c,
                                        const FluidProps &f) {
  const double t0 = x.boiling;
  const double td = x.discharge;
  const double lambda = x.materialConductivity;

  const double di = c.di;
  const double Leff = c.tubeLength;
  const double D = x.depth;
  const std::int32_t N = c.tubeCount;
  const std::int32_t nf = c.finCount;
  const double tk = c.tk;
  const double ta = x.airTemperature;
  const double aA = c.airConductance;

  CondenserSearch r;
  // Wall, fin collar contact (1,5E-5 m²·K/W over 1 mm) and fin conduction over half the gap.
  const double Rw = x.wall / lambda / (N * Leff * Pi * di);
  const double Rc = 1.5e-5 / (0.001 * Pi * di * N * nf);
  const double Rf = (c.gap / 2) / lambda / (nf * 0.0002 * N * D);
  const double Rm = Rw + Rc + Rf;
  // A half-filled tube, whatever the tube size.
  const double dh = (4 * Pi * di * 0.01 / 8) / (Pi * di / 2 + di);
  r.halfTubeDiameter = dh;

  // What does not depend on K is the same in every pass.
  r.usefulFlow = x.capacity / f.latentHeat(t0);
  const auto flow = totalMassFlow(r.usefulFlow, f.liquidEnthalpy(tk) - f.liquidEnthalpy(t0),
                                  f.latentHeat(t0), SeriesForm::FlashRatio);
  if (!flow) {
    r.outcome = CondenserOutcome::NoConvergence;
    return r;
  }
  const double m = *flow;
  r.fullFlow = m;
  const double pk = f.satPressure(tk);
  r.condensingPressure = pk;
  const double cpV = f.vapourSpecificHeat(tk, pk);
  const double kV = f.vapourConductivity(tk, pk);
  const double prG = cpV * f.vapourViscosity(tk) / kV;
  const double rhoV = f.vapourDensity(tk);
  const double Qg = (td - tk) * cpV * m;
  // Film condensation in a horizontal tube in the form of Nusselt's theory, α = C·(1/(d·Δt))^¼,
  // with the film's properties in C = 8900 (R22's; another fluid's scale it by their film
  // group) and t_k − t_a for the film's difference.
  r.condensingAlpha = 8900 * f.condensingFactor(tk) * std::pow((1 / di) / (tk - ta), 0.25);
  const double kA2 = 1 / (1 / aA + 1 / (N * di * Pi * Leff * r.condensingAlpha) + Rm);
  r.heatRejection = f.latentHeat(tk) * m;
  const double rhoL = f.liquidDensity(tk);
  const double muL = f.liquidViscosity(tk);
  const double kL = f.liquidConductivity(tk);
  const double cpL = f.liquidSpecificHeat(tk);
  const double prL = cpL * muL / kL;

  const double nuV = f.vapourKinematicViscosity(tk);
  InTubeStream vapour(HeatFlowMode::Cooled, prG, di, Leff);
  InTubeStream liquid(HeatFlowMode::Cooled, prL, dh, Leff);
  double K = 1;
  r.passes.reserve(8);
  for (long pass = 1;; ++pass) {
    CondenserPass &last = r.passes.emplace_back();
    last.circuits = K;

    // Desuperheating.
    r.vapourVelocity = m / rhoV / K / (Pi * di * di / 4);
    last.vapourReynolds = Reynolds(r.vapourVelocity, di, nuV);
    r.vapourAlpha = kV * vapour.nusselt(last.vapourReynolds) / di;
    const double kA1 = 1 / (1 / aA + 1 / (N * di * Pi * Leff * r.vapourAlpha) + Rm);
    // The share the desuperheating heat needs at the vapour's mean temperature.
    const double s1 = (Qg / ((td + tk) / 2 - ta)) / kA1;
    last.desuperheatingShare = s1;
    if (s1 > 1 && K == 1) {
      r.outcome = CondenserOutcome::NotCooling;
      return r;
    }

    // Condensation.
    last.condensing = true;
    last.condensingShare = (r.heatRejection / (tk - ta)) / kA2;
    last.share = s1 + last.condensingShare;
    if (last.share > 1 && K == 1) {
      r.outcome = CondenserOutcome::NotCondensing;
      return r;
    }
    const double s = last.share;

    // Subcooling over what is left.
    r.liquidVelocity = m / rhoL / K / ((Pi * dh * dh / 4) / 2);
    last.liquidReynolds = Reynolds(r.liquidVelocity, dh, muL / rhoL);
    r.liquidAlpha = kL * liquid.nusselt(last.liquidReynolds) / dh;
    // The liquid's side counted on the air-side area A, as the method takes it; the liquid
    // takes half the heat passed at t_k − t_a, as the evaporator's vapour does.
    const double R3 = 1 / ((1 - s) * aA) + 1 / ((1 - s) * c.area * r.liquidAlpha) + (1 - s) * Rm;
    const double Qs = (tk - ta) / R3;
    last.subcooling = Qs / 2 / cpL / m;

    if (last.subcooling <= x.subcoolingRequired || K >= x.maxCircuits)
      break;
    if (pass >= MaxSearchPasses || K + 0.25 == K) {
      r.outcome = CondenserOutcome::NoConvergence;
      return r;
    }
    K += 0.25;
  }

  // The reported pass is the one before the last, or the only one.
  const CondenserPass &result = K == 1 ? r.passes.back() : r.passes[r.passes.size() - 2];
  r.subcooling = result.subcooling;
  if (K > 1)
    K -= 0.25;
  r.circuits = K;
  const double sg = result.share - result.condensingShare;
  const double Kp = N / K;
  const double fg = FrictionFactor(result.vapourReynolds);
  const double fl = FrictionFactor(result.liquidReynolds);
  const double wg = r.vapourVelocity;
  const double wl = r.liquidVelocity;
  // As the evaporator's path, with the vapour over the desuperheating share, the liquid
  // over the rest, and heads without ÷9,81.
  const double friction = rhoV * fg * (Leff / di) * wg * wg / 2 * sg * N / K +
                          rhoL * fl * (Leff / dh) * wl * wl / 2 * (1 - sg) * N / K;
  const double local =
      rhoV * (wg * wg / 2) * (sg * Kp * 0.5 + 1) + rhoL * (wl * wl / 2) * ((1 - sg) * Kp * 0.5 + 1);
  r.pathPressureDrop = friction + local;
  r.pathTemperatureDrop = f.satTemperature(pk) - f.satTemperature(pk - r.pathPressureDrop / 100000);
  return r;
}

} // namespace refcalc
