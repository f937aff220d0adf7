#include "UnitButtons.h"

#include "EngineFixture.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "calc/MassFlow.h"
#include "calc/PressMessages.h"
#include "props/Air.h"
#include "props/Refrigerant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace refcalc {
namespace {

using namespace test;

const char *const AmbientBelowBoiling =
    "Окружающая температура ниже температуры кипения !!! Измените условия";

// A row and the memo line it writes.
struct RowLine {
  RowId row;
  const char *line;
};

void expectLines(const RowRecording &out, std::initializer_list<RowLine> rows) {
  for (const RowLine &r : rows)
    EXPECT_EQ(out.line(r.row), r.line) << sheetRowDefinition(r.row).id;
}

// The lines the evaporator writes before its refrigerant side, with the defaults.
const std::initializer_list<RowLine> kEvaporatorHead = {
    {RowId::EvaporatorCapacity, "Холодопроизводительность (Вт) - 3000"},
    {RowId::EvaporatorFlow, "Производительность по воздуху (м^3/ч) - 300"},
    {RowId::EvaporatorBoiling, "Температура кипения (С)- 5"},
    {RowId::EvaporatorHumidity, "Влажность воздуха (%)- 70"},
    {RowId::EvaporatorAmbient, "Температура окружающая (С)- 30"},
    {RowId::EvaporatorSize, "Габариты испарителя (Д*Ш*В, мм) - 590*180*300"},
    {RowId::EvaporatorEntry, "Завод труб - с одной стороны"},
};

TEST(UnitEvaporator, DefaultsStopWithTheAreaMessageAfterTheAirSide) {
  const auto out = press(unit::Button1Click, unitFields());
  EXPECT_EQ(out.messages, std::vector<std::string>{AreaEvaporator});
  expectLines(out, kEvaporatorHead);
  EXPECT_EQ(out.line(RowId::EvaporatorReynolds).rfind("Re воздух - 264,24", 0), 0u)
      << out.line(RowId::EvaporatorReynolds);
  expectLines(out, {{RowId::EvaporatorFinPitch, "Шаг ребра - 3"},
                    {RowId::EvaporatorPressureDrop, "падение давления - 40,69"},
                    {RowId::EvaporatorAlpha, "коэф. теплоотдачи - 13,37"},
                    {RowId::EvaporatorArea, "площадь теплообмена - 11,33"},
                    {RowId::EvaporatorFins, "количество пластин - 144"}});
  // The press stops after the air side.
  EXPECT_TRUE(out.lastLine(RowId::EvaporatorFins));
  EXPECT_TRUE(out.lastPair(RowId::EvaporatorFins));
  EXPECT_EQ(out.report.captions.size(), out.report.values.size());
  expectPairs(out, {{RowId::EvaporatorCapacity, "Холодопроизводительность (Вт)", "3000"},
                    {RowId::EvaporatorBlank, "", ""},
                    {RowId::EvaporatorHeading, "Испаритель", ""},
                    {RowId::EvaporatorFlow, "Производительность по воздуху (м^3/ч)", "300"},
                    {RowId::EvaporatorBoiling, "Температура кипения (С)", "5"},
                    {RowId::EvaporatorHumidity, "Влажность воздуха (%)", "70"},
                    {RowId::EvaporatorAmbient, "Температура окружающая (С)", "30"},
                    {RowId::EvaporatorSize, "Габариты испарителя (Д*Ш*В, мм)", "590*180*300"},
                    {RowId::EvaporatorTubeDiameter, "Диаметр трубы (мм)", "10"},
                    {RowId::EvaporatorWall, "Толщина стенки (мм)", "0,75"},
                    {RowId::EvaporatorTubePitch, "Шаг труб (мм)", "30"},
                    {RowId::EvaporatorEntry, "Завод труб", "с одной стороны"},
                    {RowId::EvaporatorReynolds, "Re воздух", "264,25"},
                    {RowId::EvaporatorFinPitch, "Шаг ребра (мм)", "3"},
                    {RowId::EvaporatorPressureDrop, "Падение давления (Па)", "40,69"},
                    {RowId::EvaporatorAlpha, "Коэф. теплоотдачи по воздуху (Вт/м*К)", "13,37"},
                    {RowId::EvaporatorArea, "Площадь теплообмена (м^2)", "11,33"},
                    {RowId::EvaporatorFins, "Количество пластин", "144"}});
}

TEST(UnitEvaporator, TemperatureCheckLeavesMemoEmptyAndReportAsItWas) {
  RecordingOutput before;
  before.memo = {"old"};
  before.report.captions = {"старое"};
  before.report.values = {"1"};
  const auto out = press(unit::Button1Click, unitFields({{"Edit33", "31"}}), before);
  EXPECT_EQ(out.messages, std::vector<std::string>{AmbientBelowBoiling});
  EXPECT_TRUE(out.memo.empty());
  EXPECT_EQ(out.report.captions, before.report.captions);
  EXPECT_EQ(out.report.values, before.report.values);

  // Equal temperatures pass the check; the infinite need stops the first pass.
  const auto equal = press(unit::Button1Click, unitFields({{"Edit33", "30"}}));
  EXPECT_EQ(equal.messages, std::vector<std::string>{AreaEvaporator});
  EXPECT_TRUE(equal.lastLine(RowId::EvaporatorFins));
}

TEST(UnitEvaporator, SearchFromOneToTwoPointSevenFiveReportsTwoPointFive) {
  const auto out = press(unit::Button1Click, unitFields({{"Edit3", "2000"}}));
  expectLines(out, {{RowId::EvaporatorLiquidAlpha, "alp_f - 778,35"},
                    {RowId::EvaporatorVapourAlpha, "alp_fa - 34,31"},
                    {RowId::EvaporatorUsefulFlow, "Полезный массовый расход фреона - 35,83"},
                    {RowId::EvaporatorFullFlow, "Полный массовый расход фреона - 52,71"}});
  EXPECT_NEAR(numberAfter(out.memo, "перегрев - "), 5.1886, 5e-5);
  expectLines(
      out, {{RowId::EvaporatorPathPressureDrop, "падение давления по жидкому тракту - 0,03"},
            {RowId::EvaporatorPathTemperatureDrop, "падение температуры по жидкому тракту - 0,14"},
            {RowId::EvaporatorCircuits, "коэффиц. распараллеленности - 2,5"}});

  // The evaporator's pairs, then the condenser's section.
  const std::pair<RowId, const char *> values[] = {
      {RowId::EvaporatorLiquidAlpha, "778,35"},    {RowId::EvaporatorVapourAlpha, "34,31"},
      {RowId::EvaporatorUsefulFlow, "35,83"},      {RowId::EvaporatorFullFlow, "52,71"},
      {RowId::EvaporatorPathPressureDrop, "0,03"}, {RowId::EvaporatorPathTemperatureDrop, "0,14"},
      {RowId::EvaporatorCircuits, "2,5"}};
  for (const auto &[row, value] : values)
    EXPECT_EQ(out.value(row), value) << sheetRowDefinition(row).id;
  const long last = out.reportIndex(RowId::EvaporatorCircuits);
  EXPECT_EQ(out.report.captions.at(static_cast<std::size_t>(last)),
            "Макс. коэффиц. распараллеленности");
  EXPECT_EQ(out.reportIndex(RowId::CondenserBlank), last + 1);
  EXPECT_EQ(out.reportIndex(RowId::CondenserHeading), last + 2);
  EXPECT_EQ(out.report.captions.at(static_cast<std::size_t>(last + 2)), "Конденсатор");
  EXPECT_EQ(out.report.captions.size(), out.report.values.size());

  // The condenser's first pass sees too little area for the desuperheating; the
  // compressor runs all the same and closes the memo.
  EXPECT_EQ(out.messages, std::vector<std::string>{CondenserNotCooling});
  EXPECT_EQ(countLines(out.memo, "pererazm = "), 1);
  EXPECT_TRUE(out.lastLine(RowId::CompressorHeatingCoefficient));
  EXPECT_EQ(out.report.captions.back(), "Теплотворный коэффициент компрессора");
}

TEST(UnitEvaporator, SearchEndingOnTheFirstPassKeepsOneAndItsSuperheat) {
  // A required superheat above what the first pass reaches, and a limit below 1.
  for (const auto &changed : {test::Overrides{{"Edit3", "2000"}, {"Edit2", "50"}},
                              test::Overrides{{"Edit3", "2000"}, {"Edit9", "0,5"}}}) {
    const auto out = press(unit::Button1Click, unitFields(changed));
    EXPECT_EQ(out.line(RowId::EvaporatorCircuits), "коэффиц. распараллеленности - 1");
    EXPECT_NEAR(numberAfter(out.memo, "перегрев - "), 12.66, 0.005);
  }
}

TEST(UnitEvaporator, LimitReachedReportsTheLimit) {
  // With z_max = 2 the pass at 2,25 still exceeds 5 K; the limit ends the search and
  // the superheat is that of the pass at 2.
  const auto out = press(unit::Button1Click, unitFields({{"Edit3", "2000"}, {"Edit9", "2"}}));
  EXPECT_EQ(out.line(RowId::EvaporatorCircuits), "коэффиц. распараллеленности - 2");
  EXPECT_EQ(out.value(RowId::EvaporatorCircuits), "2");
  EXPECT_NEAR(numberAfter(out.memo, "перегрев - "), 6.78, 0.005);
}

TEST(UnitEvaporator, OppositeSideEntryMakesTheTubesPerRowOdd) {
  const auto out = press(unit::Button1Click, [] {
    MapFields f = unitFields();
    f.setItem("ComboBox2", 1);
    return f;
  }());
  EXPECT_EQ(out.line(RowId::EvaporatorEntry), "Завод труб - с разных сторон");
  EXPECT_EQ(out.value(RowId::EvaporatorEntry), "с разных сторон");
  // 9 tubes per row, 54 tubes: 9·0,46·0,0085 + 54·0,0025 + (0,3 − 9·0,0085)·0,18·2·144.
  EXPECT_EQ(out.line(RowId::EvaporatorArea), "площадь теплообмена - 11,76");
}

TEST(UnitEvaporator, ExactMultiplesOfThePitchCountInFull) {
  // 150 mm over 25 mm is 6 rows and 6 tubes per row, though 0,15 / 0,025 < 6 in binary:
  // 6·0,46·0,0085 + 36·0,0025 + (0,15 − 6·0,0085)·0,15·2·144 = 4,39026.
  const auto out =
      press(unit::Button1Click, unitFields({{"Edit5", "150"}, {"Edit6", "150"}, {"Edit39", "25"}}));
  EXPECT_EQ(out.line(RowId::EvaporatorArea), "площадь теплообмена - 4,39");
}

TEST(UnitCondenser, DefaultsStopAtTheCondensationShare) {
  RecordingOutput before;
  before.memo = {"earlier"};
  const auto out = press(unit::Button3Click, unitFields(), before);
  EXPECT_EQ(out.messages, std::vector<std::string>{CondenserNotCondensing});
  EXPECT_EQ(out.memo.front(), "earlier"); // the condenser clears nothing
  // The first pass stops at its condensation share.
  EXPECT_TRUE(out.lastLine(RowId::CondenserCondensingShare));
  EXPECT_EQ(countLines(out.memo, "pererazm = "), 1);
  expectLines(out, {{RowId::CondenserCapacity, "Холодопроизводительность (Вт) - 3000"},
                    {RowId::CondenserFlow, "Производительность по воздуху (м^3/ч) - 1200"},
                    {RowId::CondenserCondensing, "Температура конденсации (С)- 55"},
                    {RowId::CondenserHumidity, "Влажность воздуха (%)- 70"},
                    {RowId::CondenserAmbient, "Температура окружающая (С)- 40"},
                    {RowId::CondenserSize, "Габариты конденсатора (Д*Ш*В, мм) - 670*180*300"},
                    {RowId::CondenserEntry, "Заход труб - с одной стороны"}});
  test::expectCondenserAirSide(
      out, {900, 1, "3", 23.1, 0.05, 31.3, 0.05, 12.36, 0.005, "169", "0,61", "1,21"});

  expectPairs(out, {{RowId::CondenserBlank, "", ""},
                    {RowId::CondenserHeading, "Конденсатор", ""},
                    {RowId::CondenserFlow, "Производительность по воздуху (м^3/ч)", "1200"},
                    {RowId::CondenserCondensing, "Температура конденсации (С)", "55"},
                    {RowId::CondenserHumidity, "Влажность воздуха (%)", "70"},
                    {RowId::CondenserAmbient, "Температура окружающая (С)", "40"},
                    {RowId::CondenserSize, "Габариты конденсатора (Д*Ш*В, мм)", "670*180*300"},
                    {RowId::CondenserTubeDiameter, "Диаметр трубы (мм)", "10"},
                    {RowId::CondenserWall, "Толщина стенки (мм)", "0,75"},
                    {RowId::CondenserTubePitch, "Шаг труб (мм)", "30"},
                    {RowId::CondenserEntry, "Заход труб", "с одной стороны"},
                    {RowId::CondenserReynolds, "Re воздух", "900,38"},
                    {RowId::CondenserFinPitch, "Шаг ребра (мм)", "3"},
                    {RowId::CondenserPressureDrop, "падение давления (Па)", "23,06"},
                    {RowId::CondenserAlpha, "коэф. теплоотдачи (Вт/м^2*К)", "31,32"},
                    {RowId::CondenserArea, "площадь теплообмена (м^2)", "12,36"},
                    {RowId::CondenserFins, "количество пластин", "169"}});
  EXPECT_EQ(out.reportIndex(RowId::CondenserBlank), 0); // the condenser alone clears no report
  EXPECT_TRUE(out.lastPair(RowId::CondenserFins));
}

TEST(UnitCondenser, Length820EndsOnTheFirstPass) {
  const auto out = press(unit::Button3Click, unitFields({{"Edit24", "820"}}));
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(countLines(out.memo, "pererazm = "), 1);
  EXPECT_EQ(out.line(RowId::CondenserCondensingShare), "Доля теплообменника на конденсацию = 0,99");
  EXPECT_NEAR(numberAfter(out.memo, "переохлаждение - "), 1.25, 0.005);
  EXPECT_EQ(out.line(RowId::CondenserCircuits), "коэффиц. распараллеленности - 1");
  EXPECT_TRUE(out.lastLine(RowId::CondenserCircuits));
  EXPECT_EQ(out.line(RowId::CondenserPathPressureDrop),
            "падение давления по жидкому тракту - 1,87");
  EXPECT_EQ(out.line(RowId::CondenserPathTemperatureDrop),
            "падение температуры по жидкому тракту - 4,44");
  EXPECT_EQ(reportValue(out, "переохлаждение (С)"), "1,25");
  EXPECT_EQ(reportValue(out, "Макс. коэффиц. распараллеленности"), "1");
  EXPECT_EQ(out.report.captions.size(), 23u);
  EXPECT_EQ(out.report.values.size(), 23u);
}

TEST(UnitCondenser, Length850RunsASecondPassAndReportsTheFirst) {
  const auto out = press(unit::Button3Click, unitFields({{"Edit24", "850"}}));
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(out.line(RowId::CondenserFins), "количество пластин - 226");
  EXPECT_EQ(countLines(out.memo, "pererazm = "), 2);
  EXPECT_EQ(countLines(out.memo, "Доля теплообменника на конденсацию = "), 2);
  EXPECT_EQ(out.line(RowId::CondenserCondensingShare),
            "Доля теплообменника на конденсацию = 1,01"); // the second pass's
  EXPECT_NEAR(numberAfter(out.memo, "переохлаждение - "), 5.59, 0.005);
  EXPECT_EQ(out.line(RowId::CondenserCircuits), "коэффиц. распараллеленности - 1");
  EXPECT_TRUE(out.lastLine(RowId::CondenserCircuits));
  EXPECT_EQ(reportValue(out, "Макс. коэффиц. распараллеленности"), "1");

  // Line 2 carries the desuperheating coefficient of the last pass (K = 1,25), line 4
  // the condensation coefficient, the one memo line "alp_f" shows.
  const double tk = 55;
  const double pk = SatPressure(tk);
  const double di = 0.0085;
  const double leff = 0.72;
  const double m = numberAfter(out.memo, "массовый расход фреона - ") / 3600;
  const double wg = m / VapourDensity(tk) / 1.25 / (std::numbers::pi * di * di / 4);
  const double reg = wg * di / VapourViscosity;
  const double prg = VapourSpecificHeat(tk, pk) * VapourViscosity / VapourConductivity(tk, pk);
  const double alphaG =
      VapourConductivity(tk, pk) * InTubeNusselt(HeatFlowMode::Cooled, reg, prg, di, leff) / di;
  EXPECT_EQ(reportValue(out, "Теплоотдача по фреону (газ) (Вт/м^2*К)"), formatHundredths(alphaG));
  EXPECT_EQ(reportValue(out, "Теплоотдача по фреону (конденсация) (Вт/м^2*К)"),
            formatHundredths(numberAfter(out.memo, "alp_f - ")));
}

TEST(UnitCondenser, OppositeSideEntryAndTheShortEntryText) {
  MapFields f = unitFields();
  f.setItem("ComboBox3", 1);
  const auto out = press(unit::Button3Click, f);
  EXPECT_EQ(out.line(RowId::CondenserEntry), "Заход труб - с разных сторон");
  EXPECT_EQ(reportValue(out, "Заход труб"), "с разных");
}

TEST(UnitCondenser, KmaxOfOneMeansExactlyOnePass) {
  const auto out = press(unit::Button3Click, unitFields({{"Edit24", "850"}, {"Edit9", "1"}}));
  EXPECT_EQ(countLines(out.memo, "pererazm = "), 1);
  EXPECT_NEAR(numberAfter(out.memo, "переохлаждение - "), 5.59, 0.005);
}

// A press converts each field's text anew whenever it differs from the last press's, on
// the same thread: every result equals the same press on a thread of its own, which has
// converted nothing before.
TEST(UnitEvaporator, ATextTypedAnewIsConvertedAnew) {
  const char *const capacities[] = {
      "2500",  "2600", "2500", "25OO", "2500", "2500,000000000000000000000000001",
      "2,5E3", "",     "250",  "2500"};
  for (const char *capacity : capacities) {
    const MapFields fields = unitFields({{"Edit3", capacity}, {"Edit4", "700"}, {"Edit24", "760"}});
    const auto here = press(unit::Button1Click, fields);
    RecordingOutput fresh;
    std::thread([&] { fresh = press(unit::Button1Click, fields); }).join();
    EXPECT_EQ(here.memo, fresh.memo) << capacity;
    EXPECT_EQ(here.messages, fresh.messages) << capacity;
    EXPECT_EQ(here.report.values, fresh.report.values) << capacity;
  }
  // The bad text stops at its conversion, as ever.
  const auto bad = press(unit::Button1Click, unitFields({{"Edit3", "25OO"}}));
  EXPECT_EQ(bad.messages, std::vector<std::string>{conversionBox("25OO")});
}

TEST(UnitCompressor, Defaults) {
  const auto out = press(unit::Button4Click, unitFields());
  EXPECT_TRUE(out.lastLine(RowId::CompressorHeatingCoefficient));
  EXPECT_NEAR(numberAfter(out.memo, "Полный массовый расход - "), 79.06, 0.005);
  EXPECT_NEAR(numberAfter(out.memo, "Мощность компрессора - "), 233.9, 0.05);
  // The Latin "c" before КПД.
  EXPECT_NEAR(numberAfter(out.memo, "Мощность компрессора c КПД - "), 641.1, 0.05);
  EXPECT_EQ(findLine(out.memo, "Мощность компрессора с КПД - "), -1);
  expectLines(
      out,
      {{RowId::CompressorRefrigeratingCoefficient, "Холодильный коэффициент компрессора - 4,68"},
       {RowId::CompressorHeatingOutput, "Тепловая мощность (Вт) - 3915,73"},
       {RowId::CompressorHeatingCoefficient, "Теплотворный коэффициент компрессора - 6,11"}});
  expectPairs(
      out,
      {{RowId::CompressorBlank, "", ""},
       {RowId::CompressorHeading, "Компрессор", ""},
       {RowId::CompressorInputPower, "Мощность компрессора", "641,14"},
       {RowId::CompressorRefrigeratingCoefficient, "Холодильный коэффициент компрессора", "4,68"},
       {RowId::CompressorHeatingOutput, "Тепловая мощность (Вт)", "3915,73"},
       {RowId::CompressorHeatingCoefficient, "Теплотворный коэффициент компрессора", "6,11"}});
  EXPECT_TRUE(out.lastPair(RowId::CompressorHeatingCoefficient));
}

TEST(UnitCompressor, TwicePressedAppendsTwoIdenticalBlocks) {
  const auto once = press(unit::Button4Click, unitFields());
  const auto twice = press(unit::Button4Click, unitFields(), once);
  ASSERT_EQ(twice.memo.size(), 12u);
  EXPECT_EQ(head(twice.memo, 6), once.memo);
  EXPECT_EQ(std::vector<std::string>(twice.memo.begin() + 6, twice.memo.end()), once.memo);
  EXPECT_EQ(twice.report.values.size(), 12u);
}

TEST(UnitCompressor, NoFlashAndFullEfficiencies) {
  // tk = t0: m = m0 exactly; efficiencies 100 leave only the 0,6.
  const auto out = press(unit::Button4Click,
                         unitFields({{"Edit27", "-10"}, {"Edit10", "100"}, {"Edit11", "100"}}));
  const double m0 = 3000 / LatentHeat(5);
  EXPECT_DOUBLE_EQ(numberAfter(out.memo, "Полный массовый расход - "),
                   textToFloat(formatGeneral(m0 * 3600)));
  EXPECT_NEAR(numberAfter(out.memo, "Мощность компрессора c КПД - "),
              numberAfter(out.memo, "Мощность компрессора - ") / 0.6, 1e-9);
}

TEST(UnitStops, EveryFieldStopsWhereItIsConverted) {
  // Q0 = 2000: the evaporator completes.
  test::expectStops(unitFieldDefaults(), unit::Button1Click, {{"Edit3", "2000"}}, "abc");
}

// The window takes the user to the field the error names, whatever its text.
TEST(UnitStops, TheErrorNamesTheFieldThatFailed) {
  for (const auto &c : test::kFieldStops) {
    SCOPED_TRACE(c.field);
    RowRecording out{RecordingOutput{}};
    try {
      unit::Button1Click(unitFields({{"Edit3", "2000"}, {c.field, "abc"}}), out);
      ADD_FAILURE() << "no conversion error";
    } catch (const ConversionError &e) {
      EXPECT_EQ(e.field(), c.field);
    }
  }
}

TEST(UnitStops, CompressorAloneStopsAtTheDischargeTemperatureAfterFourLines) {
  const auto full = press(unit::Button4Click, unitFields());
  const auto out = press(unit::Button4Click, unitFields({{"Edit23", "85x"}}));
  EXPECT_EQ(out.messages, std::vector<std::string>{conversionBox("85x")});
  EXPECT_EQ(out.memo, head(full.memo, 4));
  EXPECT_EQ(out.report.captions, head(full.report.captions, 4));
  EXPECT_EQ(out.report.values, head(full.report.values, 4));
  for (const char *field : {"Edit3", "Edit33", "Edit27", "Edit10", "Edit11"}) {
    const auto early = press(unit::Button4Click, unitFields({{field, ""}}));
    EXPECT_EQ(early.messages, std::vector<std::string>{conversionBox("")}) << field;
    EXPECT_TRUE(early.memo.empty()) << field;
    EXPECT_TRUE(early.report.captions.empty()) << field;
  }
}

TEST(UnitStops, CondenserAloneStopsAtItsLengthAfterSevenLines) {
  const auto out = press(unit::Button3Click, unitFields({{"Edit24", "1.5"}}));
  EXPECT_EQ(out.messages, std::vector<std::string>{conversionBox("1.5")});
  EXPECT_EQ(out.memo.size(), 7u);
  EXPECT_EQ(out.line(RowId::CondenserEntry), "Заход труб - с одной стороны");
  EXPECT_TRUE(out.lastLine(RowId::CondenserEntry));
  EXPECT_EQ(out.report.captions.size(), 11u);
  EXPECT_EQ(out.report.values.size(), 11u);
}

TEST(UnitSeries, FlashRatioOfOneOrMoreEndsEachCalculationWithTheMessage) {
  // t_ca = 100 °C with t0 = −40 °C.
  const test::Overrides hot = {{"Edit27", "100"}, {"Edit33", "-40"}, {"Edit3", "2000"}};
  const double x = (LiquidEnthalpy(115) - LiquidEnthalpy(-40)) / LatentHeat(-40);
  ASSERT_GE(x, 1);

  const auto evaporator = press(unit::Button1Click, unitFields(hot));
  EXPECT_EQ(evaporator.messages, std::vector<std::string>{NoConvergenceMessage});
  // Neither condenser nor compressor: the air side is the last.
  EXPECT_TRUE(evaporator.lastLine(RowId::EvaporatorFins));
  EXPECT_TRUE(evaporator.lastPair(RowId::EvaporatorFins));

  const auto condenser = press(unit::Button3Click, unitFields(hot));
  EXPECT_EQ(condenser.messages, std::vector<std::string>{NoConvergenceMessage});
  EXPECT_TRUE(condenser.lastLine(RowId::CondenserFins));
  EXPECT_TRUE(condenser.lastPair(RowId::CondenserFins));

  const auto compressor = press(unit::Button4Click, unitFields(hot));
  EXPECT_EQ(compressor.messages, std::vector<std::string>{NoConvergenceMessage});
  EXPECT_TRUE(compressor.memo.empty());

  // A zero duty ends the series normally.
  test::Overrides zero = hot;
  zero.emplace_back("Edit3", "0");
  const auto idle = press(unit::Button4Click, unitFields(zero));
  EXPECT_TRUE(idle.messages.empty());
  EXPECT_EQ(idle.line(RowId::CompressorFullFlow), "Полный массовый расход - 0");
}

TEST(UnitSearch, HugeLimitsCannotKeepTheSearchesRunning) {
  // Every pass exceeds the requirement and the limit is never reached.
  const auto evaporator = press(
      unit::Button1Click, unitFields({{"Edit3", "2000"}, {"Edit2", "-1E300"}, {"Edit9", "1E15"}}));
  EXPECT_EQ(evaporator.messages, std::vector<std::string>{NoConvergenceMessage});
  EXPECT_TRUE(evaporator.lastLine(RowId::EvaporatorFins));

  const auto condenser = press(
      unit::Button3Click, unitFields({{"Edit24", "820"}, {"Edit34", "-1E300"}, {"Edit9", "1E15"}}));
  EXPECT_EQ(condenser.messages, std::vector<std::string>{NoConvergenceMessage});
  EXPECT_TRUE(condenser.lastPair(RowId::CondenserFins));
}

// Huge, zero and empty texts in every field never hang, crash or misalign the report.
TEST(UnitRobustness, ExtremeTextsInEveryField) {
  test::expectAlignedReports(unitFieldDefaults(),
                             {unit::Button1Click, unit::Button3Click, unit::Button4Click},
                             {{"Edit3", "2000"}}, {"0", "1E300", "-1E300", "1E-300", ""});
  // No room at all: a zero tube pitch and no tubes still print.
  const auto out = press(unit::Button1Click, unitFields({{"Edit39", "0"}, {"Edit40", "0"}}));
  EXPECT_EQ(out.report.captions.size(), out.report.values.size());
  EXPECT_FALSE(out.memo.empty());
}

TEST(FieldDefaults, TablesHoldEachFieldOnceWithTheWindowTexts) {
  struct Expect {
    std::span<const FieldDefault> table;
    std::size_t size;
    std::vector<std::pair<std::string, std::string>> samples;
  };
  const Expect tables[] = {
      {unitFieldDefaults(),
       28,
       {{"Edit3", "3000"}, {"Edit36", "0,75"}, {"Edit28", "70"}, {"Edit11", "76"}}},
      {heatPumpFieldDefaults(),
       26,
       {{"Edit1", "2"}, {"Edit7", "5"}, {"Edit29", "250"}, {"Edit27", "15"}, {"Edit32", "300"}}},
      {heatGainFieldDefaults(),
       16,
       {{"Edit7", "0,9"}, {"Edit11", "25"}, {"Edit15", "2400"}, {"Edit16", "1,1"}}},
  };
  for (const Expect &e : tables) {
    EXPECT_EQ(e.table.size(), e.size);
    for (std::size_t i = 0; i < e.table.size(); ++i)
      for (std::size_t j = i + 1; j < e.table.size(); ++j)
        EXPECT_STRNE(e.table[i].component, e.table[j].component);
    for (const auto &[name, text] : e.samples) {
      const auto it = std::find_if(e.table.begin(), e.table.end(),
                                   [&](const FieldDefault &f) { return name == f.component; });
      ASSERT_NE(it, e.table.end()) << name;
      EXPECT_EQ(text, it->text) << name;
    }
  }
  for (const FieldDefault &f : heatPumpFieldDefaults())
    EXPECT_TRUE(std::string(f.component) != "Edit8" && std::string(f.component) != "Edit28");
}

} // namespace
} // namespace refcalc
