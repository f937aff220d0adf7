// The validity warnings: for every rule an input that trips it and a close one that does
// not, the plain cases that must stay quiet, and how a press hands its warnings over.
#include "EngineFixture.h"
#include "base/Format.h"
#include "calc/UnitPress.h"
#include "calc/Warnings.h"
#include "props/Validity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace refcalc::test {
namespace {

// The plain unit case: 2500 W, evaporator 700 mm and condenser 760 mm long.
const Overrides Plain = {{"Edit3", "2500"}, {"Edit4", "700"}, {"Edit24", "760"}};

Overrides with(Overrides base, const Overrides &more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

struct Pressed {
  RowRecording out;
  PressRecord record;
};

Pressed pressWith(UnitButton button, Carrier carrier, const Overrides &changed) {
  const MapFields fields = carrier == Carrier::Air ? unitFields(changed) : heatPumpFields(changed);
  Pressed p;
  runPress([&] { pressUnitButton(button, carrier, fields, p.out, &p.record); }, p.out);
  return p;
}

const Warning *find(const std::vector<Warning> &list, WarningCode code,
                    const std::string &quantity) {
  for (const Warning &w : list)
    if (w.code == code && w.quantity == quantity)
      return &w;
  return nullptr;
}

std::string listed(const std::vector<Warning> &list) {
  std::string s;
  for (const Warning &w : list)
    s += std::string("\n  ") + warningCodeId(w.code) + " " + w.quantity + ": " + w.text;
  return s.empty() ? " (none)" : s;
}

struct RuleCase {
  const char *name;
  WarningCode code;
  const char *quantity;
  UnitButton button;
  Carrier carrier;
  Overrides base;
  Overrides trips;
  Overrides passes;
};

constexpr auto E = UnitButton::Evaporator;
constexpr auto C = UnitButton::Condenser;
constexpr auto K = UnitButton::Compressor;
constexpr auto Air = Carrier::Air;
constexpr auto Water = Carrier::Water;

const RuleCase Rules[] = {
    {"boiling below the checked range",
     WarningCode::BoilingRange,
     "cycle.boiling",
     K,
     Air,
     {},
     {{"Edit33", "-45"}},
     {{"Edit33", "-40"}}},
    {"boiling above the checked range",
     WarningCode::BoilingRange,
     "cycle.boiling",
     K,
     Air,
     {},
     {{"Edit33", "60,5"}},
     {{"Edit33", "60"}}},
    {"condensing above the checked range",
     WarningCode::CondensingRange,
     "cycle.condensing",
     K,
     Air,
     {},
     {{"Edit27", "46"}},
     {{"Edit27", "45"}}},
    {"condensing below the checked range",
     WarningCode::CondensingRange,
     "cycle.condensing",
     K,
     Air,
     {{"Edit33", "-45"}},
     {{"Edit27", "-56"}},
     {{"Edit27", "-55"}}},
    {"heat-pump condensing",
     WarningCode::CondensingRange,
     "cycle.condensing",
     E,
     Water,
     {},
     {{"Edit27", "45,5"}},
     {{"Edit27", "45"}}},
    {"discharge above the checked vapour",
     WarningCode::DischargeRange,
     "cycle.discharge",
     K,
     Air,
     {},
     {{"Edit23", "101"}},
     {{"Edit23", "100"}}},
    {"vapour in a short evaporator tube",
     WarningCode::ShortTube,
     "evaporator.vapour",
     E,
     Air,
     with(Plain, {{"Edit6", "500"}, {"Edit9", "1"}}),
     {{"Edit4", "540"}},
     {{"Edit4", "560"}}},
    {"laminar vapour in a long evaporator tube",
     WarningCode::LongLaminar,
     "evaporator.vapour",
     E,
     Air,
     {{"Edit9", "0,5"}, {"Edit3", "500"}},
     {{"Edit4", "800"}},
     {{"Edit4", "700"}}},
    {"air beyond the turbulent fits",
     WarningCode::ReynoldsHigh,
     "evaporator.air",
     E,
     Air,
     {},
     {{"Edit1", "6000000"}},
     {{"Edit1", "5000000"}}},
    {"evaporator humidity above 100 %",
     WarningCode::Humidity,
     "evaporator.humidity",
     E,
     Air,
     Plain,
     {{"Edit8", "100,5"}},
     {{"Edit8", "100"}}},
    {"evaporator humidity below 0 %",
     WarningCode::Humidity,
     "evaporator.humidity",
     E,
     Air,
     Plain,
     {{"Edit8", "-1"}},
     {{"Edit8", "0"}}},
    {"condenser humidity",
     WarningCode::Humidity,
     "condenser.humidity",
     C,
     Air,
     Plain,
     {{"Edit28", "150"}},
     {{"Edit28", "100"}}},
    {"zero tube pitch",
     WarningCode::NotPositive,
     "evaporator.tubePitch",
     E,
     Air,
     Plain,
     {{"Edit39", "0"}},
     {{"Edit39", "0,1"}}},
    {"zero condenser air flow",
     WarningCode::NotPositive,
     "condenser.flow",
     C,
     Air,
     Plain,
     {{"Edit21", "0"}},
     {{"Edit21", "1"}}},
    {"zero heat-pump water flow",
     WarningCode::NotPositive,
     "evaporator.flow",
     E,
     Water,
     {},
     {{"Edit1", "0"}},
     {{"Edit1", "0,1"}}},
    {"zero capacity",
     WarningCode::NotPositive,
     "capacity",
     K,
     Air,
     {},
     {{"Edit3", "0"}},
     {{"Edit3", "1"}}},
    {"zero compressor efficiency",
     WarningCode::Efficiency,
     "compressor.efficiency",
     K,
     Air,
     {},
     {{"Edit10", "0"}},
     {{"Edit10", "0,1"}}},
    {"drive efficiency above 100 %",
     WarningCode::Efficiency,
     "compressor.driveEfficiency",
     K,
     Air,
     {},
     {{"Edit11", "101"}},
     {{"Edit11", "100"}}},
    {"evaporator wall of half the tube",
     WarningCode::WallThick,
     "evaporator.wall",
     E,
     Air,
     Plain,
     {{"Edit36", "5"}},
     {{"Edit36", "4,9"}}},
    {"condenser wall of half the tube",
     WarningCode::WallThick,
     "condenser.wall",
     C,
     Air,
     Plain,
     {{"Edit38", "5"}},
     {{"Edit38", "4,9"}}},
    {"tube pitch of the tube diameter",
     WarningCode::NoGap,
     "evaporator.tubePitch",
     E,
     Air,
     Plain,
     {{"Edit39", "10"}},
     {{"Edit39", "10,5"}}},
    {"condenser tube pitch of the diameter",
     WarningCode::NoGap,
     "condenser.tubePitch",
     C,
     Air,
     Plain,
     {{"Edit40", "9"}},
     {{"Edit40", "10,5"}}},
    {"evaporator no longer than its bends",
     WarningCode::TubeLength,
     "evaporator.length",
     E,
     Air,
     Plain,
     {{"Edit4", "130"}},
     {{"Edit4", "131"}}},
    {"condenser no longer than its bends",
     WarningCode::TubeLength,
     "condenser.length",
     C,
     Air,
     Plain,
     {{"Edit24", "130"}},
     {{"Edit24", "131"}}},
    {"discharge at the condensing temperature",
     WarningCode::DischargeNotAbove,
     "cycle.discharge",
     K,
     Air,
     {},
     {{"Edit23", "55"}},
     {{"Edit23", "55,5"}}},
    {"boiling at the air temperature",
     WarningCode::BoilingNotBelow,
     "evaporator.boiling",
     E,
     Air,
     Plain,
     {{"Edit33", "30"}},
     {{"Edit33", "29,9"}}},
    {"boiling at the water temperature",
     WarningCode::BoilingNotBelow,
     "evaporator.boiling",
     E,
     Water,
     {},
     {{"Edit33", "5"}},
     {{"Edit33", "4,9"}}},
    {"infinite compressor power",
     WarningCode::NotFinite,
     "compressor.inputPower",
     K,
     Air,
     {},
     {{"Edit10", "0"}},
     {{"Edit10", "0,1"}}},
    {"no gap between the tubes",
     WarningCode::NotFinite,
     "evaporator.liquidAlpha",
     E,
     Air,
     Plain,
     {{"Edit36", "5"}},
     {{"Edit36", "4,9"}}},
    {"subcooling below the air",
     WarningCode::SubcoolingBeyond,
     "condenser.subcooling",
     C,
     Air,
     {{"Edit34", "100"}},
     {{"Edit24", "1000"}},
     {{"Edit24", "900"}}},
    {"superheat above the air",
     WarningCode::SuperheatBeyond,
     "evaporator.superheat",
     E,
     Air,
     {{"Edit9", "0,5"}, {"Edit3", "500"}},
     {{"Edit4", "800"}},
     {{"Edit4", "700"}}},
    {"no tubes up the evaporator",
     WarningCode::CountBelowOne,
     "evaporator.tubes",
     E,
     Air,
     Plain,
     {{"Edit6", "20"}},
     {{"Edit6", "60"}}},
    {"no tubes up the condenser",
     WarningCode::CountBelowOne,
     "condenser.tubes",
     C,
     Air,
     Plain,
     {{"Edit26", "20"}},
     {{"Edit26", "60"}}},
};

TEST(Warnings, EachRuleTripsAndItsCloseCaseDoesNot) {
  for (const RuleCase &c : Rules) {
    SCOPED_TRACE(c.name);
    const Pressed tripped = pressWith(c.button, c.carrier, with(c.base, c.trips));
    const Warning *w = find(tripped.out.warnings, c.code, c.quantity);
    EXPECT_NE(w, nullptr) << warningCodeId(c.code) << " " << c.quantity << " missing from"
                          << listed(tripped.out.warnings);
    if (w) {
      EXPECT_FALSE(w->text.empty());
      EXPECT_FALSE(w->range.empty());
    }
    const Pressed close = pressWith(c.button, c.carrier, with(c.base, c.passes));
    EXPECT_EQ(find(close.out.warnings, c.code, c.quantity), nullptr)
        << "the close case warns too:" << listed(close.out.warnings);
  }
}

// The sentences of the temperature checks, built from several figures each, word for word.
TEST(Warnings, TheTemperatureChecksAreWordedInFull) {
  const struct {
    const char *name;
    UnitButton button;
    Carrier carrier;
    Overrides fields;
    WarningCode code;
    const char *quantity;
    const char *range;
    const char *text;
  } cases[] = {
      {"boiling at the air", E, Air, with(Plain, {{"Edit33", "30"}}), WarningCode::BoilingNotBelow,
       "evaporator.boiling", "< 30 °C",
       "Температура кипения 30 °C не ниже температуры воздуха у испарителя 30 °C"},
      {"boiling above the water",
       E,
       Water,
       {{"Edit33", "7,5"}},
       WarningCode::BoilingNotBelow,
       "evaporator.boiling",
       "< 5 °C",
       "Температура кипения 7,5 °C не ниже температуры воды у испарителя 5 °C"},
      {"subcooling below the air",
       C,
       Air,
       {{"Edit34", "100"}, {"Edit24", "1000"}},
       WarningCode::SubcoolingBeyond,
       "condenser.subcooling",
       "≤ 15 К",
       "Переохлаждение 24,79 К больше разности температур конденсации и воздуха 15 К: жидкость "
       "не может стать холоднее воздуха"},
      {"superheat above the air",
       E,
       Air,
       {{"Edit9", "0,5"}, {"Edit3", "500"}, {"Edit4", "800"}},
       WarningCode::SuperheatBeyond,
       "evaporator.superheat",
       "≤ 25 К",
       "Перегрев 25,35 К больше разности температур воздуха и кипения 25 К: пар не может стать "
       "теплее воздуха"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Pressed p = pressWith(c.button, c.carrier, c.fields);
    const Warning *w = find(p.out.warnings, c.code, c.quantity);
    ASSERT_NE(w, nullptr) << listed(p.out.warnings);
    EXPECT_EQ(w->range, c.range);
    EXPECT_EQ(w->text, c.text);
  }
}

TEST(Warnings, EveryCodeOfTheUnitHasARuleCase) {
  for (int i = 0; i <= static_cast<int>(WarningCode::CountBelowOne); ++i) {
    const auto code = static_cast<WarningCode>(i);
    EXPECT_TRUE(std::any_of(std::begin(Rules), std::end(Rules), [&](const RuleCase &c) {
      return c.code == code;
    })) << warningCodeId(code);
  }
}

TEST(Warnings, PlainCasesStayQuiet) {
  const struct {
    const char *name;
    Carrier carrier;
    Overrides fields;
  } cases[] = {
      {"unit defaults", Air, {}},
      {"unit plain", Air, Plain},
      {"unit 2000 W", Air, {{"Edit3", "2000"}}},
      {"heat pump, water at 25 °C, 1000 W", Water, {{"Edit7", "25"}, {"Edit3", "1000"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (const UnitButton b : {E, C, K}) {
      const Pressed p = pressWith(b, c.carrier, c.fields);
      EXPECT_TRUE(p.out.warnings.empty()) << listed(p.out.warnings);
      EXPECT_TRUE(p.record.warnings.empty());
    }
  }
}

TEST(Warnings, TheMessagesOfTheIssueNowComeWithAReason) {
  // A boiling temperature of -45 °C, in the words the window shows.
  const Pressed cold = pressWith(K, Air, {{"Edit33", "-45"}});
  ASSERT_EQ(cold.out.warnings.size(), 1u) << listed(cold.out.warnings);
  const Warning &w = cold.out.warnings[0];
  EXPECT_EQ(w.text, "Температура кипения -45 °C вне диапазона проверки свойств R22 (-40...+60 °C)");
  EXPECT_EQ(w.field, "Edit33");
  EXPECT_EQ(w.value, -45);
  EXPECT_EQ(w.range, "-40...+60 °C");

  // A tube pitch of 0 printed "перегрев - NAN" with nothing said: now the pitch is named
  // as the cause of the undefined results.
  const Pressed zero = pressWith(E, Air, with(Plain, {{"Edit39", "0"}}));
  const Warning *nan = find(zero.out.warnings, WarningCode::NotFinite, "evaporator.superheat");
  ASSERT_NE(nan, nullptr) << listed(zero.out.warnings);
  EXPECT_TRUE(std::isnan(nan->value));
  EXPECT_NE(nan->text.find("«перегрев»"), std::string::npos) << nan->text;
  EXPECT_NE(nan->text.find("шаг труб испарителя"), std::string::npos) << nan->text;
  EXPECT_NE(find(zero.out.warnings, WarningCode::NotPositive, "evaporator.tubePitch"), nullptr);
}

TEST(Warnings, APressThatABadFieldEndsStillWarnsAboutWhatItGotTo) {
  // The evaporator and condenser ran; the compressor's Edit23 stops the press.
  const Pressed p = pressWith(E, Air, with(Plain, {{"Edit8", "150"}, {"Edit23", "x"}}));
  ASSERT_EQ(p.out.messages.size(), 1u);
  EXPECT_EQ(p.out.messages[0], conversionBox("x"));
  EXPECT_NE(find(p.out.warnings, WarningCode::Humidity, "evaporator.humidity"), nullptr)
      << listed(p.out.warnings);
  // A field the press never converted gives no warning of its own: the bad Edit1 stops the
  // evaporator before its other sizes are read, and their zeros are not reported.
  const Pressed early = pressWith(E, Air, {{"Edit1", "x"}});
  EXPECT_TRUE(early.out.warnings.empty()) << listed(early.out.warnings);
}

TEST(Warnings, TheOutputListsARepeatedWarningOnceAndClearsWithTheMemo) {
  const MapFields fields = unitFields({{"Edit33", "-45"}});
  RecordingOutput out;
  pressUnitButton(K, Air, fields, out);
  pressUnitButton(K, Air, fields, out);
  EXPECT_EQ(out.memo.size(), 12u);
  EXPECT_EQ(out.warnings.size(), 1u) << listed(out.warnings);
  // The evaporator clears the memo, and the warnings with it.
  const MapFields plain = unitFields(Plain);
  pressUnitButton(E, Air, plain, out);
  EXPECT_TRUE(out.warnings.empty()) << listed(out.warnings);
}

TEST(Warnings, TheyChangeNoResult) {
  // The same inputs once through the warning-free compressor and once with a warning: the
  // lines the warning concerns are those of the calculation alone.
  const Pressed hot = pressWith(K, Air, {{"Edit23", "120"}});
  ASSERT_NE(find(hot.out.warnings, WarningCode::DischargeRange, "cycle.discharge"), nullptr);
  const CompressorPower power =
      compressorPower(3000, 5, 55, *compressorMassFlow(3000, 5, 55), 0.8, 0.76);
  const HeatingOutput heat = heatingOutput(power, 55, 120);
  EXPECT_EQ(hot.out.line(RowId::CompressorHeatingOutput),
            "Тепловая мощность (Вт) - " + formatHundredths(heat.heating));
}

TEST(Validity, TheLimitsAreThoseTheRulesName) {
  EXPECT_TRUE(saturationChecked(-40));
  EXPECT_TRUE(saturationChecked(60));
  EXPECT_FALSE(saturationChecked(-40.01));
  EXPECT_FALSE(saturationChecked(60.01));
  EXPECT_FALSE(saturationChecked(NAN));
  EXPECT_TRUE(superheatedVapourChecked(100, 55));
  EXPECT_FALSE(superheatedVapourChecked(100.5, 55));
  EXPECT_FALSE(superheatedVapourChecked(50, 55)); // below its saturation: not superheated
  EXPECT_FALSE(superheatedVapourChecked(80, 61));
  // The formula boundaries are those of InTubeNusselt.
  EXPECT_EQ(nusseltFormula(2299.99), NusseltFormula::Laminar);
  EXPECT_EQ(nusseltFormula(2300), NusseltFormula::Transitional);
  EXPECT_EQ(nusseltFormula(10000), NusseltFormula::Turbulent);
  EXPECT_EQ(nusseltFormula(NAN), NusseltFormula::Turbulent);
}

} // namespace
} // namespace refcalc::test
