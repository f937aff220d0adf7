#include "calc/Evaporator.h"

#include "calc/Convert.h"
#include "calc/Exchanger.h"
#include "calc/Counts.h"
#include "calc/Format.h"
#include "calc/MassFlow.h"
#include "props/Air.h"
#include "props/Refrigerant.h"

#include <cmath>
#include <numbers>
#include <string>

namespace refcalc {

namespace {

void addPair(CalcOutput &out, const std::string &caption, const std::string &value) {
  out.captionAdd(caption);
  out.valueAdd(value);
}

// Stage 1 up to the temperature check: the conversions in the window's order.
EvaporatorInputs readInputs(const FormFields &in, Carrier carrier) {
  EvaporatorInputs x;
  x.finPitch = field(in, "Edit29") * 0.001;
  x.outerDiameter = field(in, "Edit35") * 0.001;
  x.wall = field(in, "Edit36") * 0.001;
  x.tubePitch = field(in, "Edit39") * 0.001;
  x.maxCircuits = field(in, "Edit9");
  x.flow = field(in, "Edit1") / 3600;
  x.superheat = field(in, "Edit2");
  x.width = field(in, "Edit5") * 0.001;
  x.height = field(in, "Edit6") * 0.001;
  x.streamTemperature = field(in, "Edit7");
  if (carrier == Carrier::Air)
    x.humidity = field(in, "Edit8");
  x.capacity = field(in, "Edit3");
  x.boiling = field(in, "Edit33");
  x.entry = in.itemIndex("ComboBox2");
  x.materialConductivity = in.evaporatorMaterialConductivity();
  return x;
}

void echoInputs(const FormFields &in, CalcOutput &out, Carrier carrier) {
  const bool air = carrier == Carrier::Air;
  const std::string size = in.text("Edit4") + "*" + in.text("Edit5") + "*" + in.text("Edit6");
  out.memoAdd("Холодопроизводительность (Вт) - " + in.text("Edit3"));
  out.memoAdd("Производительность по воздуху (м^3/ч) - " + in.text("Edit1"));
  out.memoAdd("Температура кипения (С)- " + in.text("Edit33"));
  if (air)
    out.memoAdd("Влажность воздуха (%)- " + in.text("Edit8"));
  out.memoAdd("Температура окружающая (С)- " + in.text("Edit7"));
  out.memoAdd("Габариты испарителя (Д*Ш*В, мм) - " + size);

  out.reportClear();
  out.captionAdd("Холодопроизводительность (Вт)");
  out.captionAdd("");
  out.captionAdd("Испаритель");
  out.captionAdd("Производительность по воздуху (м^3/ч)");
  out.captionAdd("Температура кипения (С)");
  if (air)
    out.captionAdd("Влажность воздуха (%)");
  out.captionAdd("Температура окружающая (С)");
  out.captionAdd("Габариты испарителя (Д*Ш*В, мм)");
  out.captionAdd("Диаметр трубы (мм)");
  out.captionAdd("Толщина стенки (мм)");
  out.captionAdd("Шаг труб (мм)");
  out.valueAdd(in.text("Edit3"));
  out.valueAdd("");
  out.valueAdd("");
  out.valueAdd(in.text("Edit1"));
  out.valueAdd(in.text("Edit33"));
  if (air)
    out.valueAdd(in.text("Edit8"));
  out.valueAdd(in.text("Edit7"));
  out.valueAdd(size);
  out.valueAdd(in.text("Edit35"));
  out.valueAdd(in.text("Edit36"));
  out.valueAdd(in.text("Edit39"));
}

// Stage 1 from the tube-entry line to the outer-side results. Converts the length.
EvaporatorGeometry outerSide(const FormFields &in, CalcOutput &out, Carrier carrier,
                             EvaporatorInputs &x, std::int32_t rows, std::int32_t tubesPerRow) {
  const bool air = carrier == Carrier::Air;
  EvaporatorGeometry g;
  g.innerDiameter = x.outerDiameter - 2 * x.wall;
  const double d = g.innerDiameter;
  const double W = x.width;
  const double H = x.height;
  const double sf = x.finPitch;

  if (x.entry == 0) {
    out.memoAdd("Завод труб - с одной стороны");
    addPair(out, "Завод труб", "с одной стороны");
  } else if (x.entry == 1) {
    out.memoAdd("Завод труб - с разных сторон");
    addPair(out, "Завод труб", "с разных сторон");
  }

  const double prandtl = air ? HumidAirPrandtl(x.streamTemperature, x.humidity) : WaterPrandtl;

  g.rows = rows;
  g.tubesPerRow = tubesForEntry(tubesPerRow, x.entry);
  g.tubes = countProduct(g.rows, g.tubesPerRow);
  const std::int32_t nh = g.tubesPerRow;
  const std::int32_t n = g.tubes;

  x.length = field(in, "Edit4") * 0.001;
  g.tubeLength = x.length - 0.13; // bends and tube sheets
  const double Lt = g.tubeLength;

  // The water evaporator counts the full inner surface of its tubes.
  const double tubeArea = air ? nh * Lt * d + n * 2.5 * 0.001 : n * Lt * d * Pi;
  g.fins = countOf(Lt / (sf + FinThickness) + 1);
  g.area = tubeArea + (H - nh * d) * W * 2 * g.fins;

  g.gap = x.tubePitch / 2 - d / 2 - x.wall;
  const double h = g.gap;
  g.channelDiameter = 4 * h * sf / (2 * h + 2 * sf);
  const double de = g.channelDiameter;
  g.velocity = x.flow / ((H - nh * d) * Lt - (H - nh * d) * (g.fins * FinThickness));
  const double w = g.velocity;

  g.reynolds = Reynolds(w, de, air ? AirKinematicViscosity : WaterKinematicViscosity);
  out.memoAdd("Re воздух - " + formatGeneral(g.reynolds));
  addPair(out, "Re воздух", formatHundredths(g.reynolds));

  g.nusselt = InTubeNusselt(HeatFlowMode::Cooled, g.reynolds, prandtl, de, W);
  const double conductivity =
      air ? HumidAirConductivity(x.streamTemperature, x.humidity) : WaterConductivity;
  g.alpha = g.nusselt * conductivity / de;
  g.conductance = g.alpha * g.area;
  g.reportedFinPitch = sf;
  if (!(g.alpha * g.area > 0)) {
    g.alpha = 0;
    g.area = 0;
    g.conductance = 0;
    g.reportedFinPitch = 0;
  }

  const double xi = FrictionFactor(g.reynolds);
  double friction = 0;
  double local = 0;
  if (air) {
    const double rho = AirDensity(x.streamTemperature);
    friction = rho * (xi * W / de * w * w / 2 * 9.8);
    local = rho * (w * w / 2 / 9.81) * 2;
  } else {
    friction = xi * W / de * w * w / 2 * 9.8 * WaterDensity;
    local = w * w / 2 / 9.81 * WaterDensity * 2;
  }
  g.pressureDrop = friction + local;

  const std::string pitch = formatTenths(g.reportedFinPitch * 1000);
  const std::string drop = formatHundredths(g.pressureDrop);
  const std::string alpha = formatHundredths(g.alpha);
  const std::string area = formatHundredths(g.area);
  const std::string fins = formatInteger(g.fins);
  out.memoAdd("Шаг ребра - " + pitch);
  out.memoAdd("падение давления - " + drop);
  out.memoAdd("коэф. теплоотдачи - " + alpha);
  out.memoAdd("площадь теплообмена - " + area);
  out.memoAdd("количество пластин - " + fins);
  out.captionAdd("Шаг ребра (мм)");
  out.captionAdd("Падение давления (Па)");
  out.captionAdd("Коэф. теплоотдачи по воздуху (Вт/м*К)");
  out.captionAdd("Площадь теплообмена (м^2)");
  out.captionAdd("Количество пластин");
  out.valueAdd(pitch);
  out.valueAdd(drop);
  out.valueAdd(alpha);
  out.valueAdd(area);
  out.valueAdd(fins);
  return g;
}

// One pass of the circuit search at coefficient z.
struct RefrigerantPass {
  double usefulFlow = 0; // m_u, kg/s
  double fullFlow = 0;   // m, kg/s
  double liquidVelocity = 0, liquidReynolds = 0, liquidAlpha = 0;
  double halfTubeDiameter = 0; // d_hl, m
  double share = 0;            // ψ
  double vapourVelocity = 0, vapourReynolds = 0, vapourAlpha = 0;
  double superheat = 0; // Δt_calc, K
};

// Stage 2: refrigerant side, circuit search and results.
bool refrigerantSide(const FormFields &in, CalcOutput &out, const EvaporatorInputs &x,
                     const EvaporatorGeometry &g) {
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
  const double p0 = SatPressure(t0);

  double z = 1.0;
  double savedSuperheat = 0;
  double savedShare = 0;
  RefrigerantPass p;
  for (long pass = 1;; ++pass) {
    const double r0 = LatentHeat(t0);
    p.usefulFlow = Q0 / r0;
    const double condenserAir = field(in, "Edit27");
    const double dh = LiquidEnthalpy(condenserAir + 15) - LiquidEnthalpy(t0);
    const auto m = totalMassFlow(p.usefulFlow, dh, r0, SeriesForm::EnthalpyOverLatent);
    if (!m) {
      out.message(NoConvergenceMessage);
      return false;
    }
    p.fullFlow = *m;

    // Boiling zone: the liquid fills the lower half of each tube.
    const double rhoL = LiquidDensity(t0);
    const double muL = LiquidViscosity(t0);
    const double kL = LiquidConductivity(t0);
    p.liquidVelocity = p.usefulFlow / (rhoL * (Pi * d * d / 8) * z);
    const double prL = LiquidSpecificHeat(t0) * muL / kL;
    p.halfTubeDiameter = (4 * Pi * d * d / 8) / (Pi * d / 2 + d);
    const double dhl = p.halfTubeDiameter;
    p.liquidReynolds = Reynolds(p.liquidVelocity, dhl, muL / rhoL);
    const double nuL = InTubeNusselt(HeatFlowMode::Heated, p.liquidReynolds, prL, dhl, Lt);
    p.liquidAlpha = kL * nuL / dhl;
    const double kAl = n * d * Pi * Lt / 2 * p.liquidAlpha;

    // Wall, fin collar contact (1,5E-5 m²·K/W over 1 mm) and fin conduction.
    const double h = g.gap;
    const double Rw = (delta / lambda) / (n * Lt * Pi * d) +
                      0.000015 / ((2 * delta + d) * 0.0031415926535897932 * n * Nf) +
                      ((h / 2) / lambda) / (Nf * 0.0002 * n * x.width);

    const double kA = 1 / (1 / kAa + 1 / kAl + Rw);
    p.share = (Q0 / (ta - t0)) / kA;
    if (p.share > 1 && z == 1) {
      out.message("Увеличьте площадь испарителя !!!");
      return false;
    }

    // Superheating zone over the rest of the surface.
    const double psi = p.share;
    p.vapourVelocity = p.fullFlow / (VapourDensity(t0) * z * (Pi * d * d / 4));
    p.vapourReynolds = Reynolds(p.vapourVelocity, d, VapourViscosity);
    const double cpV = VapourSpecificHeat(t0, p0);
    const double kV = VapourConductivity(t0, p0);
    const double prV = cpV * VapourViscosity / kV;
    const double nuV = InTubeNusselt(HeatFlowMode::Heated, p.vapourReynolds, prV, d, Lt);
    p.vapourAlpha = kV * nuV / d;
    const double kAv = n * d * Pi * Lt * (1 - psi) * p.vapourAlpha;
    const double Rv = 1 / ((1 - psi) * kAa) + 1 / kAv + Rw * (1 - psi);
    const double Qv = (ta - t0) / Rv;
    p.superheat = (Qv / 2) / cpV / p.fullFlow;

    if (!(p.superheat > x.superheat && z <= x.maxCircuits))
      break;
    if (pass >= MaxSearchPasses || z + 0.25 == z) {
      out.message(NoConvergenceMessage);
      return false;
    }
    savedSuperheat = p.superheat;
    savedShare = p.share;
    z += 0.25;
  }

  const std::string liquid = formatHundredths(p.liquidAlpha);
  const std::string vapour = formatHundredths(p.vapourAlpha);
  const std::string useful = formatHundredths(p.usefulFlow * 3600);
  const std::string total = formatHundredths(p.fullFlow * 3600);
  out.memoAdd("alp_f - " + liquid);
  out.memoAdd("alp_fa - " + vapour);
  out.memoAdd("Полезный массовый расход фреона - " + useful);
  out.memoAdd("Полный массовый расход фреона - " + total);
  out.captionAdd("Теплоотдача по фреону (жидкий)");
  out.captionAdd("Теплоотдача по фреону (газ)");
  out.captionAdd("Полезный массовый расход фреона (кг/ч)");
  out.captionAdd("Полный массовый расход фреона (кг/ч)");
  out.valueAdd(liquid);
  out.valueAdd(vapour);
  out.valueAdd(useful);
  out.valueAdd(total);

  if (z == 1) {
    savedSuperheat = p.superheat;
    savedShare = p.share;
  }
  out.memoAdd("перегрев - " + formatGeneral(savedSuperheat));

  // The reported coefficient is the last one whose superheat still exceeded the
  // requirement (or z_max when the limit ended the search).
  if (z > 1)
    z -= 0.25;
  const double zn = n / z;

  const double xiL = FrictionFactor(p.liquidReynolds);
  const double xiV = FrictionFactor(p.vapourReynolds);
  const double rhoL = LiquidDensity(t0);
  const double rhoV = VapourDensity(t0);
  const double wl = p.liquidVelocity;
  const double wv = p.vapourVelocity;
  const double psi = savedShare;
  const double friction = rhoL * (xiL * Lt * psi * n / z / p.halfTubeDiameter * wl * wl / 2) +
                          rhoV * (xiV * Lt / d * wv * wv / 2) * (1 - psi) * n / z;
  const double local = rhoL * (wl * wl / 2 / 9.81) * (zn * psi * 0.5 + 1) +
                       rhoV * (wv * wv / 2 / 9.81) * ((1 - psi) * zn * 0.5 + 1);
  const double drop = local + friction;
  const double temperatureDrop = SatTemperature(p0) - SatTemperature(p0 - drop / 100000);

  const std::string pathDrop = formatHundredths(drop / 100000);
  const std::string pathTemperature = formatHundredths(temperatureDrop);
  const std::string circuits = formatGeneral(z);
  out.memoAdd("падение давления по жидкому тракту - " + pathDrop);
  out.memoAdd("падение температуры по жидкому тракту - " + pathTemperature);
  out.memoAdd("коэффиц. распараллеленности - " + circuits);
  out.captionAdd("Падение давления по жидкому тракту (бар)");
  out.captionAdd("Падение температуры по жидкому тракту (С)");
  out.captionAdd("Макс. коэффиц. распараллеленности");
  out.valueAdd(pathDrop);
  out.valueAdd(pathTemperature);
  out.valueAdd(circuits);
  return true;
}

} // namespace

bool runEvaporator(const FormFields &in, CalcOutput &out, Carrier carrier) {
  out.memoClear();
  EvaporatorInputs x = readInputs(in, carrier);
  const std::int32_t rows = countOf(x.width / x.tubePitch);
  const std::int32_t tubesPerRow = countOf(x.height / x.tubePitch);
  if (x.boiling > x.streamTemperature) {
    out.message("Окружающая температура ниже температуры кипения !!! Измените условия");
    return false;
  }
  echoInputs(in, out, carrier);
  const EvaporatorGeometry g = outerSide(in, out, carrier, x, rows, tubesPerRow);
  return refrigerantSide(in, out, x, g);
}

} // namespace refcalc
