#include "calc/Condenser.h"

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

TCondenserAirSide outerSide(const FormFields &in, CalcOutput &out, Carrier carrier) {
  const bool air = carrier == Carrier::Air;
  TCondenserAirSide c;
  const double sf = field(in, "Edit32") * 0.001;
  const double outer = field(in, "Edit37") * 0.001;
  c.wall = field(in, "Edit38") * 0.001;
  const double s = field(in, "Edit40") * 0.001;
  c.di = outer - 2 * c.wall;
  c.maxCircuits = field(in, "Edit9");
  const double V = field(in, "Edit21") / 3600;
  c.subcoolingRequired = field(in, "Edit34");
  c.depth = field(in, "Edit25") * 0.001;
  const double H = field(in, "Edit26") * 0.001;
  const std::int32_t rows = countOf(c.depth / s);
  std::int32_t nt = countOf(H / s);
  c.ta = field(in, "Edit27");
  const double humidity = air ? field(in, "Edit28") : 0;
  c.capacity = field(in, "Edit3");
  c.tk = c.ta + 15;

  const std::string condensing = formatGeneral(c.tk);
  const std::string size = in.text("Edit24") + "*" + in.text("Edit25") + "*" + in.text("Edit26");
  out.memoAdd("Холодопроизводительность (Вт) - " + in.text("Edit3"));
  out.memoAdd("Производительность по воздуху (м^3/ч) - " + in.text("Edit21"));
  out.memoAdd("Температура конденсации (С)- " + condensing);
  if (air)
    out.memoAdd("Влажность воздуха (%)- " + in.text("Edit28"));
  out.memoAdd("Температура окружающая (С)- " + in.text("Edit27"));
  out.memoAdd("Габариты конденсатора (Д*Ш*В, мм) - " + size);

  out.captionAdd("");
  out.captionAdd("Конденсатор");
  out.captionAdd("Производительность по воздуху (м^3/ч)");
  out.captionAdd("Температура конденсации (С)");
  if (air)
    out.captionAdd("Влажность воздуха (%)");
  out.captionAdd("Температура окружающая (С)");
  out.captionAdd("Габариты конденсатора (Д*Ш*В, мм)");
  out.captionAdd("Диаметр трубы (мм)");
  out.captionAdd("Толщина стенки (мм)");
  out.captionAdd("Шаг труб (мм)");
  out.valueAdd("");
  out.valueAdd("");
  out.valueAdd(in.text("Edit21"));
  out.valueAdd(condensing);
  if (air)
    out.valueAdd(in.text("Edit28"));
  out.valueAdd(in.text("Edit27"));
  out.valueAdd(size);
  out.valueAdd(in.text("Edit37"));
  out.valueAdd(in.text("Edit38"));
  out.valueAdd(in.text("Edit40"));

  const int entry = in.itemIndex("ComboBox3");
  if (entry == 0) {
    out.memoAdd("Заход труб - с одной стороны");
    out.captionAdd("Заход труб");
    out.valueAdd("с одной стороны");
  } else if (entry == 1) {
    out.memoAdd("Заход труб - с разных сторон");
    out.captionAdd("Заход труб");
    out.valueAdd("с разных");
  }

  const double prandtl = air ? HumidAirPrandtl(c.ta, humidity) : WaterPrandtl;
  nt = tubesForEntry(nt, entry);
  c.tubeCount = countProduct(rows, nt);
  const std::int32_t N = c.tubeCount;

  c.tubeLength = field(in, "Edit24") * 0.001 - 0.13; // bends and tube sheets
  const double Leff = c.tubeLength;
  const double di = c.di;
  const double D = c.depth;

  c.area = nt * Leff * di + N * 2.5 * 0.001;
  c.finCount = countOf(Leff / (sf + FinThickness) + 1);
  c.area = c.area + (H - nt * 0.01) * D * 2 * c.finCount;

  c.gap = s / 2 - (di / 2 + c.wall);
  const double a = c.gap;
  const double de = 4 * a * sf / (2 * a + 2 * sf);
  const double w = V / ((H - nt * di) * Leff - (H - nt * di) * (c.finCount * FinThickness));

  const double re = Reynolds(w, de, air ? AirKinematicViscosity : WaterKinematicViscosity);
  const double nu = InTubeNusselt(HeatFlowMode::Heated, re, prandtl, de, D);
  out.memoAdd("Re воздух - " + formatGeneral(re));
  out.captionAdd("Re воздух");
  out.valueAdd(formatHundredths(re));

  const double conductivity = air ? HumidAirConductivity(c.ta, humidity) : WaterConductivity;
  const double alpha = nu * conductivity / de;
  double reportedArea = 0;
  double reportedAlpha = 0;
  double reportedFinPitch = 0;
  c.airConductance = 0;
  if (alpha * c.area > 0) {
    reportedArea = c.area;
    reportedAlpha = alpha;
    c.airConductance = alpha * c.area;
    reportedFinPitch = sf;
  }

  const double f = FrictionFactor(re);
  const double rho = air ? AirDensity(c.ta) : WaterDensity;
  const double drop = rho * f * (D / de) * w * w / 2 + rho * (w * w / 2) * 2;

  const std::string pitch = formatTenths(reportedFinPitch * 1000);
  const std::string fins = formatInteger(c.finCount);
  out.memoAdd("Шаг ребра - " + pitch);
  out.memoAdd("падение давления - " + formatGeneral(drop));
  out.memoAdd("коэф. теплоотдачи - " + formatGeneral(reportedAlpha));
  out.memoAdd("площадь теплообмена - " + formatGeneral(reportedArea));
  out.memoAdd("количество пластин - " + fins);
  out.captionAdd("Шаг ребра (мм)");
  out.captionAdd("падение давления (Па)");
  out.captionAdd("коэф. теплоотдачи (Вт/м^2*К)");
  out.captionAdd("площадь теплообмена (м^2)");
  out.captionAdd("количество пластин");
  out.valueAdd(pitch);
  out.valueAdd(formatHundredths(drop));
  out.valueAdd(formatHundredths(reportedAlpha));
  out.valueAdd(formatHundredths(reportedArea));
  out.valueAdd(fins);
  return c;
}

// What a pass of the search leaves for the results.
struct ResultSet {
  double subcooling = 0;      // ΔTsub, K
  double condensingShare = 0; // s2
  double share = 0;           // s = s1 + s2
  double vapourReynolds = 0;  // Reg
  double liquidReynolds = 0;  // Rel
};

void refrigerantSide(const FormFields &in, CalcOutput &out, const TCondenserAirSide &c) {
  const double t0 = field(in, "Edit33");
  const double td = field(in, "Edit23");
  const double lambda = in.condenserMaterialConductivity();

  const double di = c.di;
  const double Leff = c.tubeLength;
  const double D = c.depth;
  const std::int32_t N = c.tubeCount;
  const std::int32_t nf = c.finCount;
  const double tk = c.tk;
  const double ta = c.ta;
  const double aA = c.airConductance;

  const double Rw = c.wall / lambda / (N * Leff * Pi * di);
  const double Rc = 1.5e-5 / (0.001 * Pi * di * N * nf);
  const double Rf = (c.gap / 2) / lambda / (nf * 0.0002 * N * D);
  const double Rm = Rw + Rc + Rf;
  // A half-filled tube, whatever the tube size.
  const double dh = (4 * Pi * di * 0.01 / 8) / (Pi * di / 2 + di);

  double K = 1;
  ResultSet saved;
  ResultSet last;
  double m0 = 0, m = 0, pk = 0, wg = 0, alphaG = 0, alphaC = 0, Qc = 0, wl = 0, alphaL = 0;
  for (long pass = 1;; ++pass) {
    m0 = c.capacity / LatentHeat(t0);
    const auto flow = totalMassFlow(m0, LiquidEnthalpy(tk) - LiquidEnthalpy(t0), LatentHeat(t0),
                                    SeriesForm::FlashRatio);
    if (!flow) {
      out.message(NoConvergenceMessage);
      return;
    }
    m = *flow;
    pk = SatPressure(tk);

    // Desuperheating.
    const double cpV = VapourSpecificHeat(tk, pk);
    const double kV = VapourConductivity(tk, pk);
    wg = m / VapourDensity(tk) / K / (Pi * di * di / 4);
    const double prG = cpV * VapourViscosity / kV;
    last.vapourReynolds = Reynolds(wg, di, VapourViscosity);
    alphaG = kV * InTubeNusselt(HeatFlowMode::Cooled, last.vapourReynolds, prG, di, Leff) / di;
    const double kA1 = 1 / (1 / aA + 1 / (N * di * Pi * Leff * alphaG) + Rm);
    const double Qg = (td - tk) * cpV * m;
    const double s1 = (Qg / ((td + tk) / 2 - ta)) / kA1;
    out.memoAdd("pererazm = " + formatHundredths(s1));
    if (s1 > 1 && K == 1) {
      out.message("Увеличьте площадь конденсатора (фреон не остывает) !!!");
      return;
    }

    // Condensation.
    alphaC = 8900 * std::pow((1 / di) / (tk - ta), 0.25);
    const double kA2 = 1 / (1 / aA + 1 / (N * di * Pi * Leff * alphaC) + Rm);
    Qc = LatentHeat(tk) * m;
    last.condensingShare = (Qc / (tk - ta)) / kA2;
    out.memoAdd("Доля теплообменника на конденсацию = " +
                formatHundredths(s1 + last.condensingShare));
    if (s1 + last.condensingShare > 1 && K == 1) {
      out.message("Увеличьте площадь конденсатора (фреон не конденсируется) !!!");
      return;
    }
    last.share = s1 + last.condensingShare;
    const double s = last.share;

    // Subcooling over what is left.
    const double rhoL = LiquidDensity(tk);
    const double muL = LiquidViscosity(tk);
    const double kL = LiquidConductivity(tk);
    wl = m / rhoL / K / ((Pi * dh * dh / 4) / 2);
    last.liquidReynolds = Reynolds(wl, dh, muL / rhoL);
    const double prL = LiquidSpecificHeat(tk) * muL / kL;
    alphaL = kL * InTubeNusselt(HeatFlowMode::Cooled, last.liquidReynolds, prL, dh, Leff) / dh;
    const double R3 = 1 / ((1 - s) * aA) + 1 / ((1 - s) * c.area * alphaL) + (1 - s) * Rm;
    const double Qs = (tk - ta) / R3;
    last.subcooling = Qs / 2 / LiquidSpecificHeat(tk) / m;

    if (last.subcooling <= c.subcoolingRequired || K >= c.maxCircuits)
      break;
    if (pass >= MaxSearchPasses || K + 0.25 == K) {
      out.message(NoConvergenceMessage);
      return;
    }
    saved = last;
    K += 0.25;
  }

  const ResultSet &result = K == 1 ? last : saved;
  out.memoAdd("Сброс тепла - " + formatGeneral(Qc));
  out.memoAdd("alp_f - " + formatGeneral(alphaC));
  out.memoAdd("alp_fa - " + formatGeneral(alphaL));
  out.memoAdd("массовый расход фреона - " + formatGeneral(m * 3600));
  out.memoAdd("массовый расход фреона - " + formatGeneral(m0 * 3600));
  out.captionAdd("Теплоотдача по фреону (газ) (Вт/м^2*К)");
  out.valueAdd(formatHundredths(alphaG));
  out.captionAdd("Теплоотдача по фреону (конденсация) (Вт/м^2*К)");
  out.valueAdd(formatHundredths(alphaC));
  out.memoAdd("переохлаждение - " + formatGeneral(result.subcooling));
  out.captionAdd("переохлаждение (С)");
  out.valueAdd(formatHundredths(result.subcooling));

  if (K > 1)
    K -= 0.25;
  const double sg = result.share - result.condensingShare;
  const double Kp = N / K;
  const double fg = FrictionFactor(result.vapourReynolds);
  const double fl = FrictionFactor(result.liquidReynolds);
  const double rhoV = VapourDensity(tk);
  const double rhoL = LiquidDensity(tk);
  const double friction = rhoV * fg * (Leff / di) * wg * wg / 2 * sg * N / K +
                          rhoL * fl * (Leff / dh) * wl * wl / 2 * (1 - sg) * N / K;
  const double local =
      rhoV * (wg * wg / 2) * (sg * Kp * 0.5 + 1) + rhoL * (wl * wl / 2) * ((1 - sg) * Kp * 0.5 + 1);
  const double drop = friction + local;
  const double temperatureDrop = SatTemperature(pk) - SatTemperature(pk - drop / 100000);

  out.memoAdd("падение давления по жидкому тракту - " + formatHundredths(drop / 100000));
  out.memoAdd("падение температуры по жидкому тракту - " + formatHundredths(temperatureDrop));
  out.memoAdd("коэффиц. распараллеленности - " + formatGeneral(K));
  out.captionAdd("падение давления по жидкому тракту (бар)");
  out.valueAdd(formatHundredths(drop / 100000));
  out.captionAdd("Падение температуры по жидкому тракту (С)");
  out.valueAdd(formatHundredths(temperatureDrop));
  out.captionAdd("Макс. коэффиц. распараллеленности");
  out.valueAdd(formatHundredths(K));
}

} // namespace

void runCondenser(const FormFields &in, CalcOutput &out, Carrier carrier) {
  const TCondenserAirSide c = outerSide(in, out, carrier);
  refrigerantSide(in, out, c);
}

} // namespace refcalc
