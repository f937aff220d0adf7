#include "../calc/UnitButtons.h"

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
  const auto out = press(heatpump::Button1Click, heatPumpFields());
  EXPECT_EQ(out.messages, std::vector<std::string>{AreaEvaporator});
  const std::pair<RowId, const char *> lines[] = {
      {RowId::EvaporatorCapacity, "Холодопроизводительность (Вт) - 3000"},
      {RowId::EvaporatorFlow, "Производительность по воздуху (м^3/ч) - 2"},
      {RowId::EvaporatorBoiling, "Температура кипения (С)- 5"},
      {RowId::EvaporatorAmbient, "Температура окружающая (С)- 5"},
      {RowId::EvaporatorSize, "Габариты испарителя (Д*Ш*В, мм) - 590*180*300"},
      {RowId::EvaporatorEntry, "Завод труб - с одной стороны"},
      {RowId::EvaporatorFinPitch, "Шаг ребра - 250"},
      {RowId::EvaporatorPressureDrop, "падение давления - 0,69"},
      {RowId::EvaporatorAlpha, "коэф. теплоотдачи - 214,13"},
      {RowId::EvaporatorArea, "площадь теплообмена - 0,89"},
      {RowId::EvaporatorFins, "количество пластин - 2"}};
  for (const auto &[row, line] : lines)
    EXPECT_EQ(out.line(row), line) << sheetRowDefinition(row).id;
  EXPECT_FALSE(out.wrote(RowId::EvaporatorHumidity)); // water has none
  EXPECT_TRUE(out.lastLine(RowId::EvaporatorFins));   // the area box ends the press
  EXPECT_NEAR(numberAfter(out.memo, "Re воздух - "), 134.31, 0.005);
  // The unit's pairs without the humidity, ending with the air side's.
  const auto unitOut = press(unit::Button1Click, unitFields());
  EXPECT_EQ(out.report.values.size(), unitOut.report.values.size() - 1);
  EXPECT_EQ(out.report.captions.size(), out.report.values.size());
  EXPECT_TRUE(out.lastPair(RowId::EvaporatorFins));
  EXPECT_EQ(findLine(out.report.captions, "Влажность"), -1);
  EXPECT_EQ(reportValue(out, "Re воздух"), "134,31");
  EXPECT_EQ(reportValue(out, "Коэф. теплоотдачи по воздуху"), "214,13");
}

TEST(HeatPumpEvaporator, WarmWaterRunsTheSearchAndTheChain) {
  const auto out =
      press(heatpump::Button1Click, heatPumpFields({{"Edit7", "25"}, {"Edit3", "1000"}}));
  ASSERT_GE(out.report.captions.size(), 26u);
  // One pair fewer than the unit's evaporator (no humidity), then the condenser.
  const auto unitOut = press(unit::Button1Click, unitFields({{"Edit3", "2000"}}));
  const long last = out.reportIndex(RowId::EvaporatorCircuits);
  EXPECT_EQ(last, unitOut.reportIndex(RowId::EvaporatorCircuits) - 1);
  EXPECT_EQ(out.report.captions.at(static_cast<std::size_t>(last)),
            "Макс. коэффиц. распараллеленности");
  EXPECT_EQ(out.reportIndex(RowId::CondenserBlank), last + 1);
  EXPECT_EQ(out.reportIndex(RowId::CondenserHeading), last + 2);
  EXPECT_EQ(out.report.captions.size(), out.report.values.size());
  EXPECT_EQ(countLines(out.memo, "перегрев - "), 1);
  EXPECT_EQ(countLines(out.memo, "Влажность"), 0);
  // The water condenser then lacks area; the compressor runs after it.
  EXPECT_EQ(out.messages, std::vector<std::string>{CondenserNotCooling});
  EXPECT_EQ(out.report.captions.back(), "Теплотворный коэффициент компрессора");

  const auto cold =
      press(heatpump::Button1Click, heatPumpFields({{"Edit7", "15"}, {"Edit3", "1000"}}));
  EXPECT_EQ(cold.messages, std::vector<std::string>{AreaEvaporator});
  EXPECT_TRUE(cold.lastLine(RowId::EvaporatorFins));
}

TEST(HeatPumpCondenser, DefaultsStopAtTheCondensationShare) {
  const auto out = press(heatpump::Button3Click, heatPumpFields());
  EXPECT_EQ(out.messages, std::vector<std::string>{CondenserNotCondensing});
  EXPECT_TRUE(out.lastLine(RowId::CondenserCondensingShare)); // the first pass's
  const std::pair<RowId, const char *> lines[] = {
      {RowId::CondenserCapacity, "Холодопроизводительность (Вт) - 3000"},
      {RowId::CondenserFlow, "Производительность по воздуху (м^3/ч) - 2"},
      {RowId::CondenserCondensing, "Температура конденсации (С)- 30"},
      {RowId::CondenserAmbient, "Температура окружающая (С)- 15"},
      {RowId::CondenserSize, "Габариты конденсатора (Д*Ш*В, мм) - 670*180*300"},
      {RowId::CondenserEntry, "Заход труб - с одной стороны"}};
  for (const auto &[row, line] : lines)
    EXPECT_EQ(out.line(row), line) << sheetRowDefinition(row).id;
  EXPECT_FALSE(out.wrote(RowId::CondenserHumidity)); // water has none
  test::expectCondenserAirSide(
      out, {115.1, 0.05, "300", 0.082, 0.0005, 303.8, 0.05, 0.34, 0.005, "2", "0,86", "5,09"});
  // One line shorter in each column than the unit's section.
  const auto unitOut = press(unit::Button3Click, unitFields());
  EXPECT_EQ(out.memo.size(), unitOut.memo.size() - 1);
  EXPECT_EQ(out.report.captions.size(), unitOut.report.captions.size() - 1);
  EXPECT_EQ(out.report.values.size(), unitOut.report.values.size() - 1);
  EXPECT_EQ(findLine(out.report.captions, "Влажность"), -1);
}

TEST(HeatPumpCompressor, Defaults) {
  const auto out = press(heatpump::Button4Click, heatPumpFields());
  EXPECT_TRUE(out.lastLine(RowId::CompressorHeatingCoefficient));
  EXPECT_NEAR(numberAfter(out.memo, "Полный массовый расход - "), 63.39, 0.005);
  EXPECT_NEAR(numberAfter(out.memo, "Мощность компрессора - "), 119.1, 0.05);
  EXPECT_NEAR(numberAfter(out.memo, "Мощность компрессора c КПД - "), 326.5, 0.05);
  EXPECT_EQ(out.line(RowId::CompressorRefrigeratingCoefficient),
            "Холодильный коэффициент компрессора - 9,19");
  EXPECT_EQ(out.line(RowId::CompressorHeatingOutput), "Тепловая мощность (Вт) - 3971,73");
  EXPECT_EQ(out.line(RowId::CompressorHeatingCoefficient),
            "Теплотворный коэффициент компрессора - 12,17");
}

TEST(HeatPumpStops, EveryFieldStopsWhereItIsConverted) {
  test::expectStops(heatPumpFieldDefaults(), heatpump::Button1Click,
                    {{"Edit7", "25"}, {"Edit3", "1000"}}, "x");
}

TEST(HeatPumpRobustness, ExtremeTextsInEveryField) {
  test::expectAlignedReports(
      heatPumpFieldDefaults(),
      {heatpump::Button1Click, heatpump::Button3Click, heatpump::Button4Click},
      {{"Edit7", "25"}, {"Edit3", "1000"}}, {"0", "1E300", "-1E300", "1E-300"});
}

} // namespace
} // namespace refcalc
