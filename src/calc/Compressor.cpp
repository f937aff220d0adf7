#include "calc/Compressor.h"

#include "calc/Convert.h"
#include "calc/Cycle.h"
#include "calc/Exchanger.h"
#include "calc/Format.h"
#include "calc/MassFlow.h"
#include "props/Refrigerant.h"

namespace refcalc {

namespace {} // namespace

void runCompressor(const FormFields &in, CalcOutput &out) {
  const double Q0 = field(in, "Edit3");
  const double t0 = field(in, "Edit33");
  const double ta = field(in, "Edit27");
  const double tk = ta + 15;

  const double r0 = LatentHeat(t0);
  const double m0 = Q0 / r0;
  const auto flow =
      totalMassFlow(m0, LiquidEnthalpy(tk) - LiquidEnthalpy(t0), r0, SeriesForm::FlashRatio);
  if (!flow) {
    out.message(NoConvergenceMessage);
    return;
  }
  const double m = *flow;

  const double etaC = field(in, "Edit10") / 100;
  const double etaD = field(in, "Edit11") / 100;
  out.memoAdd("Полный массовый расход - " + formatGeneral(m * 3600));

  const double pk = SatPressure(tk);
  const double h0 = VapourEnthalpy(t0, SatPressure(t0));
  const double hk = VapourEnthalpy(tk, pk);
  const double P = (hk - h0) * m;
  // 0,6 on top of the two efficiencies, in every use of the power.
  const double Pe = P / etaC / etaD / 0.6;
  const double eps = Q0 / Pe;
  out.memoAdd("Мощность компрессора - " + formatGeneral(P));
  out.memoAdd("Мощность компрессора c КПД - " + formatGeneral(Pe)); // Latin "c"
  const std::string refrigerating = formatHundredths(eps);
  out.memoAdd("Холодильный коэффициент компрессора - " + refrigerating);

  out.captionAdd("");
  out.captionAdd("Компрессор");
  out.valueAdd("");
  out.valueAdd("");
  out.captionAdd("Мощность компрессора");
  out.valueAdd(formatHundredths(Pe));
  out.captionAdd("Холодильный коэффициент компрессора");
  out.valueAdd(refrigerating);

  const double td = field(in, "Edit23");
  const double hd = VapourEnthalpy(td, pk);
  const double Qh = (hd - hk) * m + LatentHeat(tk) * m;
  const double mu = Qh / Pe;
  const std::string heating = formatHundredths(Qh);
  const std::string heatingCoefficient = formatHundredths(mu);
  out.memoAdd("Тепловая мощность (Вт) - " + heating);
  out.memoAdd("Теплотворный коэффициент компрессора - " + heatingCoefficient);
  out.captionAdd("Тепловая мощность (Вт)");
  out.valueAdd(heating);
  out.captionAdd("Теплотворный коэффициент компрессора");
  out.valueAdd(heatingCoefficient);
  out.cycle(cycleStatePoints(t0, tk, td));
}

} // namespace refcalc
