// The chart's lines against the correlations, the range test of the cycle's points, the
// temperature under the pointer, and the table against what the compressor computed.
#include "EngineFixture.h"

#include "calc/PhChart.h"
#include "UnitButtons.h"
#include "props/Refrigerant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace refcalc;
using refcalc::test::press;
using refcalc::test::unitFields;

TEST(PhChart, DomeIsTheCalculationsOwnLinesFromMinus40To60) {
  const PhChart &c = phChart();
  ASSERT_EQ(c.liquidLine.size(), c.vapourLine.size());
  ASSERT_GE(c.liquidLine.size(), 100u);
  for (double t : {-40.0, 0.0, 60.0}) {
    const auto i = static_cast<std::size_t>(t + 40);
    const double p = SatPressure(t);
    EXPECT_DOUBLE_EQ(c.liquidLine[i].p, p) << t;
    EXPECT_DOUBLE_EQ(c.liquidLine[i].h, LiquidEnthalpy(t) / 1000) << t;
    EXPECT_DOUBLE_EQ(c.vapourLine[i].h, VapourEnthalpy(t, p) / 1000) << t;
  }
  EXPECT_DOUBLE_EQ(c.liquidLine.back().p, SatPressure(60));
  // The frame holds the whole dome.
  for (const auto *line : {&c.liquidLine, &c.vapourLine})
    for (const PhPoint &pt : *line) {
      EXPECT_GT(pt.p, c.pressureMin);
      EXPECT_LT(pt.p, c.pressureMax);
      EXPECT_GT(pt.h, c.enthalpyMin);
      EXPECT_LT(pt.h, c.enthalpyMax);
    }
}

TEST(PhChart, QualityLinesDivideTheDomeBetweenItsLines) {
  const PhChart &c = phChart();
  ASSERT_EQ(c.qualityLines.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    const PhLine &q = c.qualityLines[k];
    EXPECT_NEAR(q.value, (k + 1) / 10.0, 1e-12);
    ASSERT_EQ(q.points.size(), c.liquidLine.size());
    for (std::size_t i = 0; i < q.points.size(); i += 25) {
      const double l = c.liquidLine[i].h, v = c.vapourLine[i].h;
      EXPECT_NEAR((q.points[i].h - l) / (v - l), q.value, 1e-12);
      EXPECT_DOUBLE_EQ(q.points[i].p, c.liquidLine[i].p);
    }
  }
}

TEST(PhChart, IsothermsEvery10KAreLevelInsideTheDomeAndPhysicalAboveIt) {
  const PhChart &c = phChart();
  ASSERT_EQ(c.isotherms.size(), 17u); // -40 ... 120
  for (const PhIsotherm &iso : c.isotherms) {
    if (iso.t <= kSaturationMax) {
      ASSERT_EQ(iso.twoPhase.size(), 2u) << iso.t;
      EXPECT_DOUBLE_EQ(iso.twoPhase[0].p, SatPressure(iso.t));
      EXPECT_DOUBLE_EQ(iso.twoPhase[0].h, LiquidEnthalpy(iso.t) / 1000);
      EXPECT_DOUBLE_EQ(iso.twoPhase[1].h, VapourEnthalpy(iso.t, SatPressure(iso.t)) / 1000);
      // Below the dome the superheated part leaves from the vapour line and runs to the
      // chart's lowest pressure.
      ASSERT_FALSE(iso.superheated.empty()) << iso.t;
      EXPECT_DOUBLE_EQ(iso.superheated.front().h, iso.twoPhase[1].h);
      EXPECT_NEAR(iso.superheated.back().p, c.pressureMin, 1e-9) << iso.t;
    } else {
      EXPECT_TRUE(iso.twoPhase.empty()) << iso.t;
      ASSERT_FALSE(iso.superheated.empty()) << iso.t;
      EXPECT_NEAR(iso.superheated.front().p, c.pressureMax, 1e-9);
    }
    for (std::size_t i = 1; i < iso.superheated.size(); ++i) {
      const PhPoint &higher = iso.superheated[i - 1], &lower = iso.superheated[i];
      EXPECT_LT(lower.p, higher.p);
      EXPECT_GT(lower.h, higher.h) << iso.t << " °C at " << lower.p << " bar";
      EXPECT_DOUBLE_EQ(lower.h, VapourEnthalpy(iso.t, lower.p) / 1000);
    }
  }
  // At 120 °C the fit turns over at a few bar: the line stops there, not at 1 bar.
  const PhIsotherm &hot = c.isotherms.back();
  EXPECT_EQ(hot.t, 120);
  EXPECT_GT(hot.superheated.back().p, 3.0);
  EXPECT_LT(VapourEnthalpy(120, hot.superheated.back().p * 0.8) / 1000, hot.superheated.back().h);
}

TEST(PhChart, TemperatureUnderThePointerByRegion) {
  // Inside the dome: the saturation temperature of the drawn dome (the inverse of
  // SatPressure, not the independent SatTemperature fit).
  const double p5 = SatPressure(5);
  const double mid = (LiquidEnthalpy(5) + VapourEnthalpy(5, p5)) / 2000;
  ASSERT_TRUE(temperatureAt(mid, p5).has_value());
  EXPECT_NEAR(*temperatureAt(mid, p5), 5, 1e-6);
  // Superheated: the isotherm through the point.
  const double pk = SatPressure(55);
  ASSERT_TRUE(temperatureAt(VapourEnthalpy(85, pk) / 1000, pk).has_value());
  EXPECT_NEAR(*temperatureAt(VapourEnthalpy(85, pk) / 1000, pk), 85, 1e-6);
  // Subcooled liquid: the liquid line's temperature for that enthalpy.
  ASSERT_TRUE(temperatureAt(LiquidEnthalpy(20) / 1000, pk).has_value());
  EXPECT_NEAR(*temperatureAt(LiquidEnthalpy(20) / 1000, pk), 20, 1e-6);
  // Nothing for a state the correlations cannot give.
  EXPECT_FALSE(temperatureAt(400, 0).has_value());
  EXPECT_FALSE(temperatureAt(400, -1).has_value());
  EXPECT_FALSE(temperatureAt(NAN, 5).has_value());
  EXPECT_FALSE(temperatureAt(5000, 5).has_value());
}

TEST(PhChart, PointsOutsideTheCheckedRange) {
  struct Case {
    double t0, tk, td;
    std::array<bool, 5> inRange; // 1, 2, 2', 3, 4
  };
  const Case cases[] = {
      {5, 55, 85, {true, true, true, true, true}},
      {-40, 60, 100, {true, true, true, true, true}},  // the edges are inside
      {-45, 55, 85, {false, true, true, true, false}}, // boiling below -40
      {5, 65, 90, {true, false, false, false, true}},  // condensing above +60
      {5, 55, 105, {true, false, true, true, true}},   // discharge above 100
      {5, 55, 50, {true, false, true, true, true}},    // "discharge" below condensing
      {NAN, 55, 85, {false, true, true, true, false}}, // a bad number is never inside
  };
  for (const Case &k : cases) {
    const CycleRange r = cycleRange(cycleStatePoints(k.t0, k.tk, k.td));
    EXPECT_EQ(r.inRange, k.inRange) << k.t0 << " " << k.tk << " " << k.td;
  }
}

// The table of a press is the press's own numbers: each point against the correlations
// as the compressor uses them, and the temperatures as the memo prints them.
TEST(PhChart, TableOfAPressIsWhatTheCalculationComputed) {
  const auto out = press(unit::Button1Click, unitFields({{"Edit3", "2000"}}));
  ASSERT_TRUE(out.cyclePoints.has_value());
  const CycleStatePoints &c = *out.cyclePoints;
  const double t0 = 5, tk = 55, td = 85; // defaults: Edit33, Edit27 + 15, Edit23
  const double p0 = SatPressure(t0), pk = SatPressure(tk);
  EXPECT_EQ(c.evaporatorOutlet.h, VapourEnthalpy(t0, p0)); // h0
  EXPECT_EQ(c.discharge.h, VapourEnthalpy(td, pk));        // hd
  EXPECT_EQ(c.condensingVapour.h, VapourEnthalpy(tk, pk)); // hk
  EXPECT_EQ(c.condenserOutlet.h, LiquidEnthalpy(tk));
  EXPECT_EQ(c.expansionOutlet.h, LiquidEnthalpy(tk));
  EXPECT_EQ(c.expansionOutlet.quality, (LiquidEnthalpy(tk) - LiquidEnthalpy(t0)) / LatentHeat(t0));
  EXPECT_EQ(c.discharge.p, pk);
  EXPECT_EQ(c.expansionOutlet.p, p0);

  const auto rows = cycleTable(c);
  const std::array<std::array<const char *, 5>, 5> expected = {{
      {"1", "5", "5,81", "407,7", "1"},
      {"2", "85", "21,78", "448,6", ""},
      {"2'", "55", "21,78", "418,3", "1"},
      {"3", "55", "21,78", "270,4", "0"},
      {"4", "5", "5,81", "270,4", "0,32"},
  }};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].label, expected[i][0]);
    EXPECT_EQ(rows[i].t, expected[i][1]) << rows[i].label;
    EXPECT_EQ(rows[i].p, expected[i][2]) << rows[i].label;
    EXPECT_EQ(rows[i].h, expected[i][3]) << rows[i].label;
    EXPECT_EQ(rows[i].quality, expected[i][4]) << rows[i].label;
  }
  // The memo prints the boiling and the condensing temperature: the same texts.
  auto memoValue = [&](const std::string &prefix) {
    for (const std::string_view line : out.memo)
      if (line.starts_with(prefix))
        return std::string(line.substr(prefix.size()));
    return std::string("(no line)");
  };
  EXPECT_EQ(memoValue("Температура кипения (С)- "), rows[0].t);
  EXPECT_EQ(memoValue("Температура конденсации (С)- "), rows[3].t);
}

TEST(PhChart, HeatPumpPressGivesItsOwnCycle) {
  const auto out = press(heatpump::Button4Click, refcalc::test::heatPumpFields());
  ASSERT_TRUE(out.cyclePoints.has_value());
  EXPECT_EQ(out.cyclePoints->condenserOutlet.t, 30); // water at 15 °C + 15 K
  EXPECT_EQ(cycleTable(*out.cyclePoints)[3].p, "11,88");
}

TEST(PhChart, PressStoppingBeforeTheCompressorGivesNoCycle) {
  // Edit23 is converted after memo line 4: the compressor stops before its cycle.
  const auto bad = press(unit::Button4Click, unitFields({{"Edit23", "x"}}));
  EXPECT_FALSE(bad.cyclePoints.has_value());
  EXPECT_FALSE(press(unit::Button3Click, unitFields()).cyclePoints.has_value());
}

} // namespace
