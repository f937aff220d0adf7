// The calculations as functions of numbers, and the results sheet they are written
// through. Expected values are hand calculations from the inputs (the steps are in the
// comments) unless a row names another source.
#include "calc/Compressor.h"
#include "calc/Condenser.h"
#include "calc/Evaporator.h"
#include "calc/ResultSheet.h"
#include "calc/UnitPress.h"

#include "DefaultInputs.h"
#include "EngineFixture.h"
#include "props/Refrigerant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace refcalc {
namespace {

using namespace test;

// One row of a table check. The source text goes into the failure trace next to the name, so a
// failing row shows where its expected number comes from.
struct Expected {
  const char *what;
  double actual;
  double expected;
  double relative; // tolerance
  const char *source;
};

void expectAll(const std::vector<Expected> &table) {
  for (const Expected &e : table) {
    SCOPED_TRACE(std::string(e.what) + " (" + e.source + ")");
    // The tolerance scales with the size of the expected value, and fabs keeps it positive for
    // negative ones. A relative tolerance of 0, as for the condenser's reported area, demands
    // equality, and so would an expected value of 0.
    EXPECT_NEAR(e.actual, e.expected, std::fabs(e.expected) * e.relative);
  }
}

TEST(EvaporatorRecords, GeometryOfTheDefaultBundle) {
  const EvaporatorGeometry g = evaporatorGeometry(defaultEvaporator(), Carrier::Air);
  EXPECT_EQ(g.rows, 6);         // 180 / 30
  EXPECT_EQ(g.tubesPerRow, 10); // 300 / 30, even for entry from one side
  EXPECT_EQ(g.tubes, 60);
  EXPECT_EQ(g.fins, 144); // 0,46 / 0,0032 + 1 = 144,75
  // The rows build on one another. The free section is 0,0989 - 0,006192 = 0,092708 m², so 0,08333
  // m³/s gives 0,8989 m/s, and 0,8989 * 0,0046154 / 1,57E-5 = 264,25 is the Reynolds row. An error
  // in the channel diameter or the velocity therefore shows up there too.
  expectAll({
      {"inner diameter", g.innerDiameter, 0.0085, 1e-12, "10 - 2 * 0,75 mm"},
      {"tube length", g.tubeLength, 0.46, 1e-12, "590 - 130 mm"},
      {"area", g.area, 11.3347, 1e-6,
       "10 * 0,46 * 0,0085 + 60 * 0,0025 + (0,3 - 0,085) * 0,18 * 2 * 144"},
      {"gap", g.gap, 0.01, 1e-9, "15 - 4,25 - 0,75 mm"},
      {"channel diameter", g.channelDiameter, 0.00012 / 0.026, 1e-9, "4 h s_f / (2 h + 2 s_f)"},
      {"velocity", g.velocity, (300.0 / 3600) / (0.215 * 0.46 - 0.215 * 144 * 0.0002), 1e-9,
       "V / ((H - n_h d) L_t - (H - n_h d) N_f δ_f)"},
      {"Reynolds", g.reynolds, 264.247, 1e-5, "w d_e / 1,57E-5"},
  });
}

TEST(EvaporatorRecords, WaterEvaporatorCountsTheFullInnerSurface) {
  EvaporatorInputs x = defaultEvaporator();
  // A pitch of 250 mm leaves two fins. The tubes then give 0,737 m² against 0,155 m² of fins, so
  // the tube term, where water differs from air, dominates the area.
  x.finPitch = 0.250;
  const EvaporatorGeometry g = evaporatorGeometry(x, Carrier::Water);
  EXPECT_EQ(g.fins, 2); // 0,46 / 0,2502 + 1 = 2,84
  // 60 tubes * 0,46 * 0,0085 * pi + (0,3 - 0,085) * 0,18 * 2 * 2
  expectAll({{"area", g.area, 60 * 0.46 * 0.0085 * std::numbers::pi + 0.215 * 0.18 * 4, 1e-9,
              "n L_t d pi + fins"}});
}

TEST(EvaporatorRecords, SearchOutcomes) {
  struct Case {
    double capacity, maxCircuits, superheat;
    SearchOutcome outcome;
    long passes;
    double circuits;
  } cases[] = {
      // The defaults need more than the whole surface for boiling in the first pass.
      {3000, 4, 5, SearchOutcome::AreaTooSmall, 1, 0},
      // 2000 W: the superheat still exceeds 5 K up to z = 2,5 and falls below at 2,75.
      {2000, 4, 5, SearchOutcome::Done, 8, 2.5},
      // With a limit of 2 the pass at 2,25 is beyond it and ends the search.
      {2000, 2, 5, SearchOutcome::Done, 6, 2},
      // A requirement above the first pass ends it there.
      {2000, 4, 50, SearchOutcome::Done, 1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.capacity);
    EvaporatorInputs x = defaultEvaporator();
    x.capacity = c.capacity;
    x.maxCircuits = c.maxCircuits;
    x.superheat = c.superheat;
    // The geometry comes from the same changed inputs, so that both arguments describe one
    // evaporator.
    const EvaporatorSearch s = searchEvaporatorCircuits(x, evaporatorGeometry(x, Carrier::Air));
    EXPECT_EQ(s.outcome, c.outcome);
    // Pass k tries z = 1 + 0,25 (k - 1). Eight passes therefore end at 2,75 while 2,5, the value
    // before, is reported; a search ended by its first pass reports that pass's own z = 1.
    EXPECT_EQ(s.passes, c.passes);
    // The circuits of a search that did not finish are not compared, so the 0 in the AreaTooSmall
    // row is a filler.
    if (c.outcome == SearchOutcome::Done) {
      EXPECT_EQ(s.circuits, c.circuits);
    }
  }
}

TEST(EvaporatorRecords, UsefulFlowIsTheDutyOverTheLatentHeat) {
  EvaporatorInputs x = defaultEvaporator();
  x.capacity = 2000;
  const EvaporatorSearch s = searchEvaporatorCircuits(x, evaporatorGeometry(x, Carrier::Air));
  const double m0 = 2000 / LatentHeat(5);
  // The share of the flow that has already evaporated on expansion, about 0,32 here. Just 1 - q of
  // the full flow is left to boil, hence m0 / (1 - q). The terms left out add up to at most 0,01 *
  // 0,32 / 0,68 = 0,0047 kg/h, which fits the 1E-4 tolerance on about 52,7 kg/h.
  const double q = (LiquidEnthalpy(55) - LiquidEnthalpy(5)) / LatentHeat(5);
  expectAll({
      {"useful flow", s.last.usefulFlow, m0, 1e-12, "Q0 / r0"},
      // The series adds terms until one is at most 0,01 kg/h: the tail beyond is smaller still.
      {"full flow", s.last.fullFlow, m0 / (1 - q), 1e-4, "m0 / (1 - q), geometric series"},
      {"useful flow, kg/h", s.last.usefulFlow * 3600, 35.83, 2e-4, "the memo of this case"},
  });
}

TEST(CondenserRecords, AirSideOfTheDefaultCondenser) {
  const TCondenserAirSide c = condenserAirSide(defaultCondenser(), Carrier::Air);
  EXPECT_EQ(c.rows, 6);
  EXPECT_EQ(c.tubesPerRow, 10);
  EXPECT_EQ(c.tubeCount, 60);
  EXPECT_EQ(c.finCount, 169); // 0,54 / 0,0032 + 1 = 169,75
  // The expected fin area here runs over 0,3 - 10 * 0,01 = 0,2 m of height, while the velocity row
  // and the evaporator's area use 0,215 m. Merging the two area formulas would break one of the
  // tests. The sum is 0,0459 + 0,15 + 12,168 = 12,3639 m².
  expectAll({
      {"condensing temperature", c.tk, 55, 1e-12, "air + 15 K"},
      {"area", c.area, 12.3639, 1e-9,
       "10 * 0,54 * 0,0085 + 60 * 0,0025 + (0,3 - 10 * 0,01) * 0,18 * 2 * 169"},
      {"velocity", c.velocity, (1200.0 / 3600) / (0.215 * 0.54 - 0.215 * 169 * 0.0002), 1e-9,
       "V / ((H - n d) L - (H - n d) N_f δ_f)"},
      {"Reynolds", c.reynolds, 900.381, 1e-5, "w d_e / 1,57E-5"},
      {"reported area", c.reportedArea, c.area, 0, "the area, since α A > 0"},
  });
}

TEST(CondenserRecords, SearchOutcomesAndTheirPasses) {
  struct Case {
    double depth, height, discharge;
    CondenserOutcome outcome;
    std::size_t passes;
    // Whether the last pass got as far as condensing, not whether it succeeded there:
    // NotCondensing expects true, while NotCooling stops at the desuperheating before it and
    // expects false.
    bool lastCondensing;
  } cases[] = {
      // The defaults: desuperheating fits (0,61), condensing does not (1,27).
      {0.180, 0.300, 85, CondenserOutcome::NotCondensing, 1, true},
      // A discharge far above the condensing temperature cannot be cooled.
      {0.180, 0.300, 400, CondenserOutcome::NotCooling, 1, false},
      // A bigger block gets through; its search ends at the limit of 4.
      {0.400, 0.600, 60, CondenserOutcome::Done, 13, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.discharge);
    CondenserInputs x = defaultCondenser();
    x.depth = c.depth;
    x.height = c.height;
    x.discharge = c.discharge;
    const CondenserSearch s = searchCondenserCircuits(x, condenserAirSide(x, Carrier::Air));
    EXPECT_EQ(s.outcome, c.outcome);
    // An ASSERT, because back() below needs at least one pass. The 13 passes of the finished
    // search are the steps of 0,25 from 1 to 4, both ends counted.
    ASSERT_EQ(s.passes.size(), c.passes);
    EXPECT_EQ(s.passes.back().condensing, c.lastCondensing);
    for (std::size_t i = 0; i < s.passes.size(); ++i)
      EXPECT_EQ(s.passes[i].circuits, 1 + 0.25 * static_cast<double>(i));
  }
}

TEST(CompressorRecords, FlowPowerAndHeatingOfTheDefaults) {
  const double Q0 = 3000, t0 = 5, tk = 55, td = 85;
  const auto m = compressorMassFlow(Q0, t0, tk);
  ASSERT_TRUE(m.has_value());
  // The power follows the rise from h0 to hk, the saturated vapour at 55 °C; the discharge
  // enthalpy hd enters through the heating output alone. Roughly 10,6 kJ/kg times 0,02196 kg/s is
  // 233 W, and dividing by 0,8 * 0,76 * 0,6 = 0,3648 gives about 638 W of input.
  const CompressorPower p = compressorPower(Q0, t0, tk, *m, 0.8, 0.76);
  const HeatingOutput h = heatingOutput(p, tk, td);
  const double q = (LiquidEnthalpy(tk) - LiquidEnthalpy(t0)) / LatentHeat(t0);
  const double h0 = VapourEnthalpy(t0, SatPressure(t0));
  const double hk = VapourEnthalpy(tk, SatPressure(tk));
  const double hd = VapourEnthalpy(td, SatPressure(tk));
  expectAll({
      {"mass flow", *m, Q0 / LatentHeat(t0) / (1 - q), 1e-4, "m0 / (1 - q), geometric series"},
      {"mass flow, kg/h", *m * 3600, 79.0615519102525, 1e-12, "the memo of the defaults"},
      {"power", p.power, (hk - h0) * *m, 1e-12, "(hk - h0) m"},
      {"input power", p.inputPower, p.power / (0.8 * 0.76 * 0.6), 1e-12, "P / ηc / ηd / 0,6"},
      {"refrigerating coefficient", p.refrigeratingCoefficient, 4.68, 1e-3, "Q0 / Pe, memo"},
      {"heating", h.heating, ((hd - hk) + LatentHeat(tk)) * *m, 1e-12,
       "desuperheating and condensing heat"},
      {"heating coefficient", h.heatingCoefficient, h.heating / p.inputPower, 1e-12, "Qh / Pe"},
  });
  // The boiling and condensing states of the cycle close: 4 lies on the line of 3.
  const CycleStatePoints c = cycleStatePoints(t0, tk, td);
  // Expansion keeps the enthalpy, so the two values must be identical; the quality is a quotient
  // worked out separately and gets a tolerance.
  EXPECT_EQ(c.expansionOutlet.h, c.condenserOutlet.h);
  EXPECT_NEAR(c.expansionOutlet.quality, q, 1e-12);
}

TEST(CompressorRecords, SeriesThatCannotEndGivesNoFlow) {
  // A condensing temperature far above boiling flashes more than it evaporates.
  EXPECT_FALSE(compressorMassFlow(3000, -40, 115).has_value());
}

// Every row a press wrote gives back exactly the memo lines and report pairs.
TEST(ResultSheet, RowsReproduceWhatThePressWrote) {
  // With the default inputs the evaporator and the condenser both stop in their first pass. These
  // values let the searches finish for air, as the outcome tests above show, so that rows written
  // after a finished search are covered as well.
  const Overrides big = {{"Edit3", "2000"}, {"Edit25", "400"}, {"Edit26", "600"}, {"Edit23", "60"}};
  for (const Carrier carrier : {Carrier::Air, Carrier::Water}) {
    for (const UnitButton button :
         {UnitButton::Evaporator, UnitButton::Condenser, UnitButton::Compressor}) {
      SCOPED_TRACE(static_cast<int>(button));
      const MapFields fields = carrier == Carrier::Air ? unitFields(big) : heatPumpFields(big);
      RecordingOutput out;
      PressRecord record;
      pressUnitButton(button, carrier, fields, out, &record);
      std::vector<std::string> memo, captions, values;
      // The sheet's order has to match the order of writing, since whole vectors are compared
      // below. A row may give a memo line, a report pair, both or neither, and a caption and its
      // value are pushed together so that the pairs stay aligned.
      for (const SheetRow &row : record.sheet.rows) {
        if (row.definition().memoPrefix)
          memo.push_back(memoLine(row));
        if (row.definition().caption) {
          captions.emplace_back(row.definition().caption);
          values.push_back(reportValue(row));
        }
      }
      EXPECT_EQ(memo, out.memo);
      EXPECT_EQ(captions, out.report.captions);
      EXPECT_EQ(values, out.report.values);
      // Without this a press that wrote nothing would pass, because the empty vectors compare
      // equal.
      EXPECT_FALSE(record.sheet.rows.empty());
    }
  }
}

TEST(ResultSheet, IdentifiersAreUniqueWhereCaptionsAreNot) {
  std::set<std::string> ids;
  for (const SheetRowDefinition &d : sheetRowDefinitions()) {
    EXPECT_TRUE(ids.insert(d.id).second) << d.id;
    // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
    EXPECT_EQ(findSheetRow(d.id), &d);
    EXPECT_NE(d.unit, nullptr) << d.id;
  }
  EXPECT_EQ(findSheetRow("no.such"), nullptr);
  // Both rows carry the same caption, so a lookup by caption could not tell them apart; the
  // identifier can.
  EXPECT_STREQ(findSheetRow("evaporator.reynolds")->caption, "Re воздух");
  EXPECT_STREQ(findSheetRow("condenser.reynolds")->caption, "Re воздух");
}

TEST(ResultSheet, RowsCarryValuesAndUnits) {
  RecordingOutput out;
  PressRecord record;
  // At 2000 W the search finishes with 2,5 circuits. The default 3000 W would stop in the first
  // pass, before there is a result to read.
  pressUnitButton(UnitButton::Evaporator, Carrier::Air, unitFields({{"Edit3", "2000"}}), out,
                  &record);
  const SheetRow *circuits = record.sheet.find("evaporator.circuits");
  ASSERT_NE(circuits, nullptr);
  EXPECT_EQ(circuits->value, 2.5);
  const SheetRow *flow = record.sheet.find(RowId::EvaporatorUsefulFlow);
  ASSERT_NE(flow, nullptr);
  EXPECT_STREQ(flow->definition().unit, "кг/ч");
  // The row holds the flow in the unit it is printed in, kg/h, not in the kg/s that the
  // calculation returns.
  EXPECT_NEAR(flow->value, 35.83, 0.005);
  // An echoed field keeps the text as typed and carries the converted number.
  const SheetRow *capacity = record.sheet.find(RowId::EvaporatorCapacity);
  ASSERT_NE(capacity, nullptr);
  EXPECT_EQ(capacity->text, "2000");
  EXPECT_EQ(capacity->value, 2000);
  // A press of the evaporator button goes on to the compressor, so the record and the output both
  // hold the cycle and must agree exactly.
  ASSERT_TRUE(record.compressor.has_value());
  ASSERT_TRUE(out.cyclePoints.has_value());
  EXPECT_EQ(out.cyclePoints->discharge.h, record.compressor->cycle.discharge.h);
}

// Which state points a press knows when it stops before the compressor.
TEST(PressRecord, CycleKnowsOnlyThePointsOfTheTemperaturesConverted) {
  struct Case {
    const char *what;
    UnitButton button;
    Overrides changed;
    // The outlet needs the boiling temperature, the vapour and the liquid the condensing one, the
    // discharge its own, and the expansion both boiling and condensing. The condenser stopped by a
    // bad length therefore knows vapour and liquid but not the expansion outlet.
    bool outlet, discharge, vapour, liquid, expansion;
  } cases[] = {
      {"ambient below boiling",
       UnitButton::Evaporator,
       {{"Edit33", "31"}},
       true,
       false,
       false,
       false,
       false},
      {"evaporator too small", UnitButton::Evaporator, {}, true, false, true, true, true},
      {"bad condenser length",
       UnitButton::Condenser,
       {{"Edit24", "x"}},
       false,
       false,
       true,
       true,
       false},
      {"compressor done", UnitButton::Compressor, {}, true, true, true, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RecordingOutput out;
    PressRecord record;
    // Some of these cases stop midway, so the press goes through runPress and the record is read
    // afterwards with whatever it had gathered.
    runPress([&] { pressUnitButton(c.button, Carrier::Air, unitFields(c.changed), out, &record); },
             out);
    const CycleStatePoints p = record.cycle();
    EXPECT_EQ(p.evaporatorOutlet.known, c.outlet);
    EXPECT_EQ(p.discharge.known, c.discharge);
    EXPECT_EQ(p.condensingVapour.known, c.vapour);
    EXPECT_EQ(p.condenserOutlet.known, c.liquid);
    EXPECT_EQ(p.expansionOutlet.known, c.expansion);
    if (c.outlet) {
      // The one case here with changed fields and a known outlet boils at 31 °C. A new case that
      // changes other fields and knows its outlet needs its own temperature in this line.
      EXPECT_EQ(p.evaporatorOutlet.p, SatPressure(c.changed.empty() ? 5 : 31));
    }
  }
}

} // namespace
} // namespace refcalc
