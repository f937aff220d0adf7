// The unit's presses with a chosen refrigerant: each fluid's compressor figures against
// hand arithmetic from its equation of state, where the equation ends, and what the
// equation changes against the method's own R22.
#include "base/Format.h"
#include "calc/Condenser.h"
#include "calc/Evaporator.h"
#include "calc/FluidProps.h"
#include "calc/MassFlow.h"
#include "calc/UnitPress.h"
#include "calc/Warnings.h"
#include "fluids/Fluid.h"

#include "DefaultInputs.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace refcalc {
namespace {

using namespace test;

constexpr double Kelvin = 273.15;

// The temperatures a fluid's case takes: boiling, the condenser's air (tk = air + 15) and
// the discharge, all °C, inside its equation and below its critical point.
struct Temperatures {
  double boiling, air, discharge;
};

Temperatures temperaturesFor(const std::string &id) {
  if (id == "R744")
    return {-35, -5, 60}; // condensing at +10 °C
  if (id == "R717")
    return {-10, 20, 110};
  return {-5, 25, 80};
}

std::string text(double v) {
  std::string s = std::to_string(v);
  for (char &c : s)
    if (c == '.')
      c = ',';
  return s;
}

struct Pressed {
  RecordingOutput out;
  PressRecord record;
};

Pressed pressWith(const std::string &refrigerant, UnitButton button, const Overrides &changed) {
  MapFields fields = unitFields(changed);
  fields.refrigerantId = refrigerant;
  Pressed p;
  runPress([&] { pressUnitButton(button, Carrier::Air, fields, p.out, &p.record); }, p.out);
  return p;
}

// Every fluid of the picker but the method's R22.
std::vector<std::string> equationIds() {
  std::vector<std::string> ids;
  for (const RefrigerantChoice &c : refrigerantChoices())
    if (c.id != MethodR22)
      ids.push_back(c.id);
  return ids;
}

const fluids::Fluid &engineFluidOf(const std::string &id) {
  const fluids::Fluid *f = fluids::find(id == EquationR22 ? "R22" : id);
  EXPECT_NE(f, nullptr) << id;
  return *f;
}

// "Компрессор" alone with the fluid at its temperatures: 3000 W, efficiencies 80 and 76 %.
Pressed compressorPress(const std::string &id, const Temperatures &t) {
  return pressWith(id, UnitButton::Compressor,
                   {{"Edit3", "3000"},
                    {"Edit33", text(t.boiling)},
                    {"Edit27", text(t.air)},
                    {"Edit23", text(t.discharge)},
                    {"Edit10", "80"},
                    {"Edit11", "76"}});
}

TEST(FluidPress, CompressorOfEachFluidIsTheHandArithmeticOfItsEquation) {
  const double Q0 = 3000, etaC = 0.8, etaD = 0.76;
  for (const std::string &id : equationIds()) {
    SCOPED_TRACE(id);
    const Temperatures t = temperaturesFor(id);
    const double tk = t.air + 15;
    const Pressed p = compressorPress(id, t);
    ASSERT_TRUE(p.out.messages.empty()) << p.out.messages.front();
    ASSERT_TRUE(p.record.compressor.has_value());
    const CompressorRecord &c = *p.record.compressor;

    // The vapour at its dew points, the liquid at the bubble point of each pressure.
    const fluids::Fluid &f = engineFluidOf(id);
    const fluids::Saturation v0 = f.saturationT(t.boiling + Kelvin);
    const fluids::Saturation vk = f.saturationT(tk + Kelvin);
    const double hL0 = f.saturationP(v0.pdew).hL;
    const double hLk = f.saturationP(vk.pdew).hL;
    const double h1 = v0.hV, h2s = vk.hV;
    const double r0 = h1 - hL0, rk = h2s - hLk;

    // The series m0 (1 + x + x² ...), x = (h′(tk) − h′(t0)) / r(t0), stops at a term of
    // 0,01 kg/h: short of its sum Q0 / (h1 − h4) by less than the terms left, x/(1 − x)
    // times that last one.
    const double x = (hLk - hL0) / r0;
    ASSERT_GT(x, 0);
    ASSERT_LT(x, 1);
    const double sum = Q0 / (h1 - hLk);
    EXPECT_NEAR(sum, Q0 / r0 / (1 - x), sum * 1e-12);
    EXPECT_LE(c.power.massFlow, sum * (1 + 1e-12));
    EXPECT_GE(c.power.massFlow, sum - MassFlowThreshold * x / (1 - x) * (1 + 1e-9));

    const double m = c.power.massFlow;
    const double P = (h2s - h1) * m;
    EXPECT_NEAR(c.power.power, P, std::fabs(P) * 1e-9);
    const double Pe = P / etaC / etaD / 0.6;
    EXPECT_NEAR(c.power.inputPower, Pe, std::fabs(Pe) * 1e-9);
    EXPECT_NEAR(c.power.refrigeratingCoefficient, Q0 / Pe, std::fabs(Q0 / Pe) * 1e-9);
    EXPECT_NEAR(c.power.condensingPressure, vk.pdew / 1e5, vk.pdew / 1e5 * 1e-12);

    const double h2 = f.TP(t.discharge + Kelvin, vk.pdew).h;
    const double Qh = (h2 - h2s) * m + rk * m;
    EXPECT_NEAR(c.heating.heating, Qh, Qh * 1e-9);
    // Where the dew line's enthalpy falls from t0 to tk the method's power is no work:
    // the press says so.
    const bool warned = std::any_of(p.out.warnings.begin(), p.out.warnings.end(), [](auto &w) {
      return w.code == WarningCode::PowerNotPositive;
    });
    EXPECT_EQ(warned, !(P > 0));
    EXPECT_NEAR(c.heating.heatingCoefficient, Qh / Pe, std::fabs(Qh / Pe) * 1e-9);

    // The cycle's points in the fluid's states, 4 at the flash ratio of the series.
    EXPECT_NEAR(c.cycle.evaporatorOutlet.h, h1, std::fabs(h1) * 1e-12);
    EXPECT_NEAR(c.cycle.condenserOutlet.h, hLk, std::fabs(hLk) * 1e-12);
    EXPECT_NEAR(c.cycle.expansionOutlet.quality, x, 1e-12);
    EXPECT_NEAR(c.cycle.discharge.h, h2, std::fabs(h2) * 1e-12);
  }
}

TEST(FluidPress, IsentropicCompressionOfEachFluidIsTheHandArithmeticOfItsEquation) {
  const double Q0 = 3000, etaC = 0.8, etaD = 0.76;
  for (const std::string &id : equationIds()) {
    SCOPED_TRACE(id);
    const Temperatures t = temperaturesFor(id);
    const double tk = t.air + 15;
    const Pressed p = compressorPress(id, t);
    ASSERT_TRUE(p.out.messages.empty()) << p.out.messages.front();
    ASSERT_TRUE(p.record.compressor && p.record.compressor->isentropic);
    const double m = p.record.compressor->power.massFlow;

    // Point 1 is the method's: the vapour at the dew point of t0; the end at pk, the dew
    // pressure of tk, with the entropy of point 1.
    const fluids::Fluid &f = engineFluidOf(id);
    const fluids::Saturation v0 = f.saturationT(t.boiling + Kelvin);
    const fluids::Saturation vk = f.saturationT(tk + Kelvin);
    const fluids::State end = f.PS(vk.pdew, v0.sV);
    const double Ps = (end.h - v0.hV) * m;
    const double Pes = Ps / etaC / etaD; // no 0,6: that belongs to the method's difference
    const struct {
      RowId row;
      double expected;
    } rows[] = {{RowId::CompressorIsentropicPower, Ps},
                {RowId::CompressorIsentropicInputPower, Pes},
                {RowId::CompressorIsentropicRefrigeratingCoefficient, Q0 / Pes},
                {RowId::CompressorIsentropicDischargeTemperature, end.T - Kelvin}};
    for (const auto &r : rows) {
      const SheetRow *row = p.record.sheet.find(r.row);
      ASSERT_NE(row, nullptr) << sheetRowDefinition(r.row).id;
      EXPECT_NEAR(row->value, r.expected, std::fabs(r.expected) * 1e-9)
          << sheetRowDefinition(r.row).id;
    }
    // A compression: work is done whichever way the dew line's enthalpy runs, and the
    // vapour leaves superheated above tk, or wet at tk where the dew line's entropy rises
    // with its temperature (R600a).
    EXPECT_GT(Ps, 0);
    if (end.x >= 0) {
      EXPECT_NEAR(end.T - Kelvin, tk, 1e-6);
    } else {
      EXPECT_GT(end.T - Kelvin, tk);
    }

    // The memo's lines follow the method's compressor lines, in this order, and so do the
    // report's pairs but for Ps (the report's powers are with their efficiencies).
    const long last = findLine(p.out.memo, "Теплотворный коэффициент компрессора - ");
    ASSERT_GE(last, 0);
    const char *const prefixes[] = {"Мощность изоэнтропного сжатия - ",
                                    "Мощность изоэнтропного сжатия с КПД - ",
                                    "Холодильный коэффициент изоэнтропного сжатия - ",
                                    "Температура конца изоэнтропного сжатия (С)- "};
    for (std::size_t i = 0; i < std::size(prefixes); ++i)
      EXPECT_EQ(findLine(p.out.memo, prefixes[i]), last + 1 + static_cast<long>(i)) << prefixes[i];
    EXPECT_EQ(p.out.memo.size(), static_cast<std::size_t>(last) + 1 + std::size(prefixes));
    const Lines &captions = p.out.report.captions;
    const long method = findLine(captions, "Теплотворный коэффициент компрессора");
    ASSERT_GE(method, 0);
    ASSERT_EQ(captions.size(), static_cast<std::size_t>(method) + 4);
    EXPECT_EQ(captions[static_cast<std::size_t>(method) + 1],
              "Мощность изоэнтропного сжатия с КПД");
    EXPECT_EQ(captions[static_cast<std::size_t>(method) + 2],
              "Холодильный коэффициент изоэнтропного сжатия");
    EXPECT_EQ(captions[static_cast<std::size_t>(method) + 3],
              "Температура конца изоэнтропного сжатия (С)");
    EXPECT_EQ(p.out.report.values[static_cast<std::size_t>(method) + 1],
              formatHundredths(p.record.sheet.find(RowId::CompressorIsentropicInputPower)->value));
  }
}

TEST(FluidPress, WhereTheDewLinesEnthalpyFallsTheWarningPointsAtTheIsentropicPower) {
  const struct {
    const char *fluid;
    const char *boiling, *air; // tk = air + 15
  } cases[] = {{"R32", "7", "35"}, {"R410A", "7", "35"}, {"R744", "-35", "-5"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.fluid);
    const Pressed p = pressWith(c.fluid, UnitButton::Compressor,
                                {{"Edit33", c.boiling}, {"Edit27", c.air}, {"Edit23", "70"}});
    ASSERT_TRUE(p.record.compressor && p.record.compressor->isentropic);
    const CompressorRecord &r = *p.record.compressor;
    EXPECT_LE(r.power.power, 0); // the method's figure, as the method gives it
    EXPECT_GT(r.isentropic->power, 0);
    const auto w = std::find_if(p.out.warnings.begin(), p.out.warnings.end(),
                                [](auto &x) { return x.code == WarningCode::PowerNotPositive; });
    ASSERT_NE(w, p.out.warnings.end());
    const std::string figure = "мощность изоэнтропного сжатия с КПД - " +
                               formatHundredths(r.isentropic->inputPower) + " Вт";
    EXPECT_NE(w->text.find(figure), std::string::npos) << w->text;
  }
}

TEST(FluidPress, TheMethodsR22IsNamedNowhere) {
  const Pressed p = pressWith("R22", UnitButton::Evaporator, {});
  ASSERT_FALSE(p.out.memo.empty());
  EXPECT_EQ(findLine(p.out.memo, "Хладагент"), -1);
  EXPECT_EQ(p.record.fluid, nullptr);
  const Pressed e = pressWith("R22-EOS", UnitButton::Evaporator, {});
  ASSERT_FALSE(e.out.memo.empty());
  EXPECT_EQ(e.out.memo.front(), "Хладагент - R22-EOS");
  ASSERT_FALSE(e.out.report.captions.empty());
  EXPECT_EQ(e.out.report.captions.front(), "Хладагент");
  EXPECT_EQ(e.out.report.values.front(), "R22-EOS");
}

// The air conditioner of the examples: the evaporator large enough for its duty.
const Overrides kAirConditioner = {
    {"Edit3", "3500"}, {"Edit1", "900"}, {"Edit7", "27"},   {"Edit8", "50"},
    {"Edit33", "5"},   {"Edit2", "5"},   {"Edit4", "850"},  {"Edit5", "180"},
    {"Edit6", "400"},  {"Edit29", "4"},  {"Edit9", "4"},    {"Edit21", "2000"},
    {"Edit27", "35"},  {"Edit28", "40"}, {"Edit24", "675"}, {"Edit26", "400"}};

TEST(FluidPress, TheMethodsR22HasNoIsentropicRows) {
  for (const UnitButton button : {UnitButton::Evaporator, UnitButton::Compressor}) {
    const Pressed p = pressWith("R22", button, kAirConditioner);
    ASSERT_TRUE(p.record.compressor.has_value());
    EXPECT_FALSE(p.record.compressor->isentropic.has_value());
    for (const RowId row : {RowId::CompressorIsentropicPower, RowId::CompressorIsentropicInputPower,
                            RowId::CompressorIsentropicRefrigeratingCoefficient,
                            RowId::CompressorIsentropicDischargeTemperature})
      EXPECT_EQ(p.record.sheet.find(row), nullptr) << sheetRowDefinition(row).id;
    EXPECT_EQ(findLine(p.out.memo, "Мощность изоэнтропного"), -1);
  }
}

// Every button names a fluid other than the method's R22 at the head of its memo section,
// once: the evaporator's press for all three of its sections, a condenser or compressor
// pressed alone for its own, also when the window appends one press to another.
TEST(FluidPress, EveryButtonNamesTheFluidOnceAtTheHeadOfItsSection) {
  const struct {
    const char *what;
    std::vector<UnitButton> presses;
    std::vector<const char *> sectionHeads; // each named section's first line after the name
  } cases[] = {
      {"evaporator", {UnitButton::Evaporator}, {"Холодопроизводительность (Вт) - "}},
      {"condenser", {UnitButton::Condenser}, {"Холодопроизводительность (Вт) - "}},
      {"compressor", {UnitButton::Compressor}, {"Полный массовый расход - "}},
      {"condenser, then compressor",
       {UnitButton::Condenser, UnitButton::Compressor},
       {"Холодопроизводительность (Вт) - ", "Полный массовый расход - "}},
  };
  for (const Carrier carrier : {Carrier::Air, Carrier::Water}) {
    for (const auto &c : cases) {
      for (const char *fluid : {"R22", "R134a", "R22-EOS"}) {
        SCOPED_TRACE(std::string(carrier == Carrier::Air ? "unit, " : "heat pump, ") + c.what +
                     ", " + fluid);
        MapFields fields = carrier == Carrier::Air ? unitFields(kAirConditioner) : heatPumpFields();
        fields.refrigerantId = fluid;
        RecordingOutput out;
        for (const UnitButton b : c.presses)
          runPress([&] { pressUnitButton(b, carrier, fields, out); }, out);
        const std::string name = std::string("Хладагент - ") + fluid;
        if (std::string(fluid) == "R22") {
          EXPECT_EQ(findLine(out.memo, "Хладагент"), -1);
          continue;
        }
        ASSERT_FALSE(out.memo.empty());
        EXPECT_EQ(countLines(out.memo, "Хладагент"), static_cast<int>(c.sectionHeads.size()));
        long at = 0;
        for (const char *head : c.sectionHeads) {
          const long name_at = findLine(out.memo, "Хладагент", static_cast<std::size_t>(at));
          ASSERT_GE(name_at, 0) << head;
          EXPECT_EQ(out.memo[static_cast<std::size_t>(name_at)], name);
          ASSERT_LT(static_cast<std::size_t>(name_at) + 1, out.memo.size());
          EXPECT_EQ(out.memo[static_cast<std::size_t>(name_at) + 1].rfind(head, 0), 0u)
              << out.memo[static_cast<std::size_t>(name_at) + 1];
          at = name_at + 1;
        }
        EXPECT_EQ(out.memo.front(), name);
      }
    }
  }
}

TEST(FluidPress, EveryFluidRunsTheWholeChainToFiniteFigures) {
  for (const std::string &id : equationIds()) {
    SCOPED_TRACE(id);
    if (id == "R744")
      continue; // its critical point is below this condenser's 50 °C
    const Pressed p = pressWith(id, UnitButton::Evaporator, kAirConditioner);
    EXPECT_TRUE(p.out.messages.empty()) << p.out.messages.front();
    ASSERT_TRUE(p.record.evaporatorSearch && p.record.condenserSearch && p.record.compressor);
    for (const SheetRow &row : p.record.sheet.rows)
      if (row.definition().reportFormat != SheetFormat::Text) {
        EXPECT_TRUE(std::isfinite(row.value)) << row.definition().id;
      }
    for (const Warning &w : p.out.warnings)
      EXPECT_NE(w.code, WarningCode::NotFinite) << w.text;
  }
}

TEST(FluidPress, TheEquationsOwnVapourViscosityChangesTheFlowRegime) {
  // The correlations take 1,16E-5 m²/s for the vapour's kinematic viscosity; R22's own
  // μ″/ρ″ at 5 °C is some 4,8E-7 m²/s.
  const EvaporatorInputs x = defaultEvaporator();
  const EvaporatorGeometry g = evaporatorGeometry(x, Carrier::Air);
  const auto eos = fluidProps(EquationR22);
  ASSERT_NE(eos, nullptr);
  EvaporatorInputs big = x;
  big.capacity = 1000; // small enough for the default bundle
  const EvaporatorSearch r22 = searchEvaporatorCircuits(big, g);
  const EvaporatorSearch own = searchEvaporatorCircuits(big, g, *eos);
  ASSERT_EQ(r22.outcome, SearchOutcome::Done);
  ASSERT_EQ(own.outcome, SearchOutcome::Done);
  EvaporatorInputs one = big;
  one.maxCircuits = 1; // both at z = 1: the same velocity but for the density
  const EvaporatorSearch a = searchEvaporatorCircuits(one, g);
  const EvaporatorSearch b = searchEvaporatorCircuits(one, g, *eos);
  const double ratio = b.last.vapourReynolds / a.last.vapourReynolds;
  EXPECT_GT(ratio, 15);
  EXPECT_LT(ratio, 30);
}

TEST(FluidPress, R22sEquationKeepsTheCondensationCoefficientAt55) {
  const CondenserInputs x = defaultCondenser(); // air 40 °C: tk = 55 °C
  const TCondenserAirSide c = condenserAirSide(x, Carrier::Air);
  const auto eos = fluidProps(EquationR22);
  const auto r134a = fluidProps("R134a");
  ASSERT_TRUE(eos && r134a);
  const double method = searchCondenserCircuits(x, c).condensingAlpha;
  EXPECT_NEAR(searchCondenserCircuits(x, c, *eos).condensingAlpha, method, method * 1e-12);
  EXPECT_NEAR(eos->condensingFactor(55), 1, 1e-12);
  // Another fluid's film group scales it: R134a's (ρ′(ρ′ − ρ″) g r λ′³ / μ′)^(1/4) at 55 °C.
  const fluids::Fluid &f = engineFluidOf("R134a");
  const fluids::Fluid &r22 = engineFluidOf("R22");
  const auto group = [](const fluids::Fluid &fl, double t) {
    const fluids::Saturation s = fl.saturationT(t + Kelvin);
    const double lambda = fluids::conductivity(fl, s.Tbubble, s.rhoL);
    const double mu = fluids::viscosity(fl, s.Tbubble, s.rhoL);
    return std::pow(s.rhoL * (s.rhoL - s.rhoV) * 9.81 * (s.hV - s.hL) * std::pow(lambda, 3) / mu,
                    0.25);
  };
  const double factor = group(f, 55) / group(r22, 55);
  EXPECT_NEAR(searchCondenserCircuits(x, c, *r134a).condensingAlpha, method * factor,
              method * factor * 1e-9);
  EXPECT_LT(factor, 1); // R134a's film conducts less than R22's
}

TEST(FluidPress, TheMethodEndsWhereTheEquationDoes) {
  const struct {
    const char *what, *fluid;
    UnitButton button;
    Overrides changed;
    const char *box;
  } cases[] = {
      {"R744 with air at 16 °C condenses at its critical point",
       "R744",
       UnitButton::Compressor,
       {{"Edit33", "-35"}, {"Edit27", "16"}},
       "Температура конденсации 31 °C не ниже критической температуры R744 (31 °C): "
       "транскритический цикл не рассчитывается !!! Измените условия"},
      {"the condenser's own press stops as well",
       "R744",
       UnitButton::Condenser,
       {{"Edit33", "-35"}, {"Edit27", "20"}},
       "Температура конденсации 35 °C не ниже критической температуры R744 (31 °C): "
       "транскритический цикл не рассчитывается !!! Измените условия"},
      {"R134a boiling below its equation",
       "R134a",
       UnitButton::Evaporator,
       {{"Edit33", "-110"}, {"Edit7", "-100"}},
       "Температура кипения -110 °C не выше нижней границы уравнения состояния R134a "
       "(-103,3 °C) !!! Измените условия"},
      {"boiling at the critical point",
       "R290",
       UnitButton::Compressor,
       {{"Edit33", "100"}},
       "Температура кипения 100 °C не ниже критической температуры R290 (96,7 °C): "
       "транскритический цикл не рассчитывается !!! Измените условия"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Pressed p = pressWith(c.fluid, c.button, c.changed);
    ASSERT_EQ(p.out.messages.size(), 1u);
    EXPECT_EQ(p.out.messages.front(), c.box);
    EXPECT_FALSE(p.record.compressor.has_value());
    EXPECT_FALSE(p.record.condenserSearch.has_value());
  }
  // The method's own R22 has no such end: its correlations evaluate anywhere.
  const Pressed r22 =
      pressWith("R22", UnitButton::Compressor, {{"Edit33", "-60"}, {"Edit27", "80"}});
  EXPECT_TRUE(r22.out.messages.empty());
  EXPECT_TRUE(r22.record.compressor.has_value());
}

TEST(FluidPress, ValidityWarningsTakeTheEquationsRange) {
  // A discharge above R134a's upper limit of 455 K: the fluid's warning, not R22's.
  const Pressed hot =
      pressWith("R134a", UnitButton::Compressor, {{"Edit23", "200"}, {"Edit27", "30"}});
  const Warning *w = nullptr;
  for (const Warning &each : hot.out.warnings)
    if (each.code == WarningCode::FluidDischarge)
      w = &each;
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(warningCodeId(w->code), "fluid.discharge");
  EXPECT_EQ(w->range, "до 181,9 °C");
  for (const Warning &each : hot.out.warnings)
    EXPECT_NE(each.code, WarningCode::DischargeRange) << each.text;

  std::vector<Warning> list;
  const auto eos = fluidProps("R134a");
  cycleWarnings(-120.0, 110.0, std::nullopt, list, *eos);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(warningCodeId(list[0].code), "fluid.boiling");
  EXPECT_STREQ(warningCodeId(list[1].code), "fluid.condensing");
  EXPECT_EQ(list[0].range, "-103,3...101 °C");
  EXPECT_EQ(list[0].text, "Температура кипения -120 °C вне диапазона уравнения состояния R134a "
                          "(-103,3...101 °C)");
  // The correlations keep their codes and range.
  list.clear();
  cycleWarnings(-45.0, 65.0, 120.0, list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_STREQ(warningCodeId(list[0].code), "r22.boiling");
  EXPECT_EQ(list[0].range, "-40...+60 °C");
}

TEST(FluidPress, ABlendsMemoGivesTheBubblePointsBesideTheDewPoints) {
  for (const std::string &id : equationIds()) {
    const fluids::Fluid &f = engineFluidOf(id);
    SCOPED_TRACE(id);
    const Pressed p = pressWith(id, UnitButton::Evaporator, kAirConditioner);
    const long boiling = findLine(p.out.memo, "Начало кипения при том же давлении (С)- ");
    const long condensing = findLine(p.out.memo, "Конец конденсации при том же давлении (С)- ");
    if (!f.info().blend) {
      EXPECT_EQ(boiling, -1);
      EXPECT_EQ(condensing, -1);
      continue;
    }
    // The typed 5 °C and 35 + 15 °C are dew points; the bubble point of each pressure.
    const double b0 = f.saturationP(f.saturationT(5 + Kelvin).pdew).Tbubble - Kelvin;
    const double bk = f.saturationP(f.saturationT(50 + Kelvin).pdew).Tbubble - Kelvin;
    EXPECT_NEAR(numberAfter(p.out.memo, "Начало кипения при том же давлении (С)- "), b0, 0.006);
    EXPECT_NEAR(numberAfter(p.out.memo, "Конец конденсации при том же давлении (С)- "), bk, 0.006);
    EXPECT_EQ(boiling, findLine(p.out.memo, "Температура кипения (С)- ") + 1);
  }
}

TEST(FluidPress, AnUnknownRefrigerantIsABoxNotR22) {
  const Pressed p = pressWith("R12", UnitButton::Compressor, {});
  ASSERT_EQ(p.out.messages.size(), 1u);
  EXPECT_EQ(p.out.messages.front(), "Хладагент \"R12\" неизвестен !!! Выберите другой");
  EXPECT_FALSE(p.record.compressor.has_value());
  EXPECT_TRUE(p.out.memo.empty());
}

} // namespace
} // namespace refcalc
