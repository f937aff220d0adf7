#include "heatpump/HeatPumpCalc.h"

#include "../calc/EngineFixture.h"
#include "calc/MassFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace refcalc {
namespace {

using namespace test;

TEST(HeatPumpEvaporator, DefaultsStopWithTheAreaMessageAfterTheWaterSide) {
  const RecordingOutput out = press(heatpump::Button1Click, heatPumpFields());
  EXPECT_EQ(out.messages, std::vector<std::string>{AreaEvaporator});
  const std::vector<std::string> memo = {
      "Холодопроизводительность (Вт) - 3000",
      "Производительность по воздуху (м^3/ч) - 2",
      "Температура кипения (С)- 5",
      "Температура окружающая (С)- 5",
      "Габариты испарителя (Д*Ш*В, мм) - 590*180*300",
      "Завод труб - с одной стороны",
  };
  ASSERT_EQ(out.memo.size(), 12u);
  EXPECT_EQ(head(out.memo, 6), memo);
  EXPECT_NEAR(numberAfter(out.memo, "Re воздух - "), 134.31, 0.005);
  EXPECT_EQ(out.memo[7], "Шаг ребра - 250");
  EXPECT_EQ(out.memo[8], "падение давления - 0,69");
  EXPECT_EQ(out.memo[9], "коэф. теплоотдачи - 214,13");
  EXPECT_EQ(out.memo[10], "площадь теплообмена - 0,89");
  EXPECT_EQ(out.memo[11], "количество пластин - 2");
  // Ten input pairs without the humidity, the entry, Re and five results.
  ASSERT_EQ(out.report.captions.size(), 17u);
  EXPECT_EQ(out.report.values.size(), 17u);
  EXPECT_EQ(findLine(out.report.captions, "Влажность"), -1);
  EXPECT_EQ(reportValue(out, "Re воздух"), "134,31");
  EXPECT_EQ(reportValue(out, "Коэф. теплоотдачи по воздуху"), "214,13");
}

TEST(HeatPumpEvaporator, WarmWaterRunsTheSearchAndTheChain) {
  const RecordingOutput out =
      press(heatpump::Button1Click, heatPumpFields({{"Edit7", "25"}, {"Edit3", "1000"}}));
  ASSERT_GE(out.report.captions.size(), 26u);
  // 24 pairs, one fewer than the unit's evaporator, then the condenser.
  EXPECT_EQ(out.report.captions[23], "Макс. коэффиц. распараллеленности");
  EXPECT_EQ(out.report.captions[24], "");
  EXPECT_EQ(out.report.captions[25], "Конденсатор");
  EXPECT_EQ(out.report.captions.size(), out.report.values.size());
  EXPECT_EQ(countLines(out.memo, "перегрев - "), 1);
  EXPECT_EQ(countLines(out.memo, "Влажность"), 0);
  // The water condenser then lacks area; the compressor runs after it.
  EXPECT_EQ(out.messages, std::vector<std::string>{CondenserNotCooling});
  EXPECT_EQ(out.report.captions.back(), "Теплотворный коэффициент компрессора");

  const RecordingOutput cold =
      press(heatpump::Button1Click, heatPumpFields({{"Edit7", "15"}, {"Edit3", "1000"}}));
  EXPECT_EQ(cold.messages, std::vector<std::string>{AreaEvaporator});
  EXPECT_EQ(cold.memo.size(), 12u);
}

TEST(HeatPumpCondenser, DefaultsStopAtTheCondensationShare) {
  const RecordingOutput out = press(heatpump::Button3Click, heatPumpFields());
  EXPECT_EQ(out.messages, std::vector<std::string>{CondenserNotCondensing});
  const std::vector<std::string> memo = {
      "Холодопроизводительность (Вт) - 3000",
      "Производительность по воздуху (м^3/ч) - 2",
      "Температура конденсации (С)- 30",
      "Температура окружающая (С)- 15",
      "Габариты конденсатора (Д*Ш*В, мм) - 670*180*300",
      "Заход труб - с одной стороны",
  };
  ASSERT_EQ(out.memo.size(), 14u);
  EXPECT_EQ(head(out.memo, 6), memo);
  test::expectCondenserAirSide(
      out.memo, 6,
      {115.1, 0.05, "300", 0.082, 0.0005, 303.8, 0.05, 0.34, 0.005, "2", "0,86", "5,09"});
  // One line shorter in each column than the unit's section.
  EXPECT_EQ(out.report.captions.size(), 16u);
  EXPECT_EQ(out.report.values.size(), 16u);
  EXPECT_EQ(findLine(out.report.captions, "Влажность"), -1);
}

TEST(HeatPumpCompressor, Defaults) {
  const RecordingOutput out = press(heatpump::Button4Click, heatPumpFields());
  ASSERT_EQ(out.memo.size(), 6u);
  EXPECT_NEAR(numberAfter(out.memo, "Полный массовый расход - "), 63.39, 0.005);
  EXPECT_NEAR(numberAfter(out.memo, "Мощность компрессора - "), 119.1, 0.05);
  EXPECT_NEAR(numberAfter(out.memo, "Мощность компрессора c КПД - "), 326.5, 0.05);
  EXPECT_EQ(out.memo[3], "Холодильный коэффициент компрессора - 9,19");
  EXPECT_EQ(out.memo[4], "Тепловая мощность (Вт) - 3971,73");
  EXPECT_EQ(out.memo[5], "Теплотворный коэффициент компрессора - 12,17");
}

// Each field with a text that is not a number, in a run that reaches them all.
struct StopCase {
  const char *field;
  std::size_t memo;   // lines of the complete run that stay (evaporator: 20 lines)
  std::size_t report; // pairs that stay; -1: untouched
  bool condenserMessageShown;
};
constexpr std::size_t Untouched = static_cast<std::size_t>(-1);

const StopCase kStops[] = {
    {"Edit29", 0, Untouched, false}, {"Edit35", 0, Untouched, false},
    {"Edit36", 0, Untouched, false}, {"Edit39", 0, Untouched, false},
    {"Edit9", 0, Untouched, false},  {"Edit1", 0, Untouched, false},
    {"Edit2", 0, Untouched, false},  {"Edit5", 0, Untouched, false},
    {"Edit6", 0, Untouched, false},  {"Edit7", 0, Untouched, false},
    {"Edit3", 0, Untouched, false},  {"Edit33", 0, Untouched, false},
    {"Edit4", 6, 11, false},         {"Edit27", 12, 17, false},
    {"Edit32", 20, 24, false},       {"Edit37", 20, 24, false},
    {"Edit38", 20, 24, false},       {"Edit40", 20, 24, false},
    {"Edit21", 20, 24, false},       {"Edit34", 20, 24, false},
    {"Edit25", 20, 24, false},       {"Edit26", 20, 24, false},
    {"Edit24", 26, 34, false},       {"Edit23", 32, 40, false},
    {"Edit10", 33, 40, true},        {"Edit11", 33, 40, true},
};

TEST(HeatPumpStops, EveryFieldStopsWhereItIsConverted) {
  const test::Overrides base = {{"Edit7", "25"}, {"Edit3", "1000"}};
  const RecordingOutput full = press(heatpump::Button1Click, heatPumpFields(base));
  ASSERT_EQ(full.messages, std::vector<std::string>{CondenserNotCooling});
  EXPECT_EQ(std::size(kStops), heatPumpFieldDefaults().size());
  for (const StopCase &c : kStops) {
    SCOPED_TRACE(c.field);
    test::Overrides changed = base;
    changed.emplace_back(c.field, "x");
    const RecordingOutput out = press(heatpump::Button1Click, heatPumpFields(changed));
    std::vector<std::string> messages;
    if (c.condenserMessageShown)
      messages.push_back(CondenserNotCooling);
    messages.push_back(conversionBox("x"));
    EXPECT_EQ(out.messages, messages);
    EXPECT_EQ(out.memo.size(), c.memo);
    const std::size_t n = std::min(out.memo.size(), c.memo);
    for (std::size_t i = 0; i < n; ++i)
      if (out.memo[i].find('x') == std::string::npos) {
        EXPECT_EQ(out.memo[i], full.memo[i]);
      }
    if (c.report == Untouched) {
      EXPECT_TRUE(out.report.captions.empty());
    } else {
      EXPECT_EQ(out.report.captions, head(full.report.captions, c.report));
      EXPECT_EQ(out.report.values.size(), c.report);
    }
  }
}

TEST(HeatPumpRobustness, ExtremeTextsInEveryField) {
  test::expectAlignedReports(
      heatPumpFieldDefaults(),
      {heatpump::Button1Click, heatpump::Button3Click, heatpump::Button4Click},
      {{"Edit7", "25"}, {"Edit3", "1000"}}, {"0", "1E300", "-1E300", "1E-300"});
}

} // namespace
} // namespace refcalc
