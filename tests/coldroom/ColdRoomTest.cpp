// The cold-room load, term by term, against published figures and worked examples.
#include "calc/WindowDefinition.h"
#include "coldroom/ColdRoom.h"
#include "ColdRoomCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace refcalc::coldroom {
namespace {

// An apple-like product with the whole respiration table, as the book holds one.
ProductEntry apples() {
  ProductEntry p;
  p.name = "Яблоки";
  p.water = 83.9;
  p.freezingPoint = -1.1;
  p.specificHeatAbove = 3.81;
  p.latentHeat = 280;
  p.respiration = {11, 18, 50, 66, 80};
  return p;
}

// Lean beef: no specific heat below freezing in the book, so Siebel's c₂ = 1,26·x + 0,84.
ProductEntry beef() {
  ProductEntry p;
  p.name = "Говядина";
  p.water = 49;
  p.freezingPoint = -1.7;
  p.specificHeatAbove = 2.95;
  p.latentHeat = 164;
  return p;
}

// A room with nothing in it but what a case sets.
ColdRoomInputs emptyRoom() {
  ColdRoomInputs x;
  x.room = 2;
  x.roomHumidity = 90;
  x.outside = 30;
  x.outsideHumidity = 50;
  x.length = 6;
  x.width = 4;
  x.height = 3;
  x.product = apples();
  x.pullDownHours = 24;
  x.doorWidth = 1;
  x.doorHeight = 2;
  x.flowFactor = 0.8;
  x.runHours = 16;
  return x;
}

// The empty room with the air inside and outside it: °C and relative humidity, %.
ColdRoomInputs roomBetween(double room, double roomHumidity, double outside,
                           double outsideHumidity) {
  ColdRoomInputs x = emptyRoom();
  x.room = room;
  x.roomHumidity = roomHumidity;
  x.outside = outside;
  x.outsideHumidity = outsideHumidity;
  return x;
}

// ASHRAE Handbook—Fundamentals (SI, 2009), ch. 1, whose tables were computed with the
// Hyland-Wexler equations: Table 3 (saturation pressure of water and of ice) and Table 2
// (moist air at saturation, 101,325 kPa). The tables' humidity ratio carries the enhancement
// factor of real moist air (about 1,004), which the load's ideal mixing leaves out: W and h
// agree within 0,6 %.
TEST(MoistAir, SaturationStatesAsTheHandbookTables) {
  const struct {
    double t;
    double pws; // kPa
    double ws;  // kg/kg, NAN: not checked
    double hs;  // kJ/kg of dry air
    double vs;  // m³/kg of dry air
  } cases[] = {
      {-20, 0.10326, 0.000637, -18.546, 0.7171}, // over ice
      {-10, 0.25990, 0.001606, -6.072, 0.7468},  // over ice
      {0, 0.61121, 0.003789, 9.475, 0.7781},     // over water
      {20, 2.3389, 0.014758, 57.555, 0.8497},    {30, 4.2467, 0.027329, 100.000, NAN},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(saturationPressure(c.t) / 1000, c.pws, c.pws * 2e-4);
    const double w = humidityRatio(c.t, 100);
    EXPECT_NEAR(w, c.ws, c.ws * 6e-3);
    EXPECT_NEAR(moistAirEnthalpy(c.t, w), c.hs, std::abs(c.hs) * 6e-3);
    if (!std::isnan(c.vs)) {
      EXPECT_NEAR((1 + w) / moistAirDensity(c.t, w), c.vs, 1e-3);
    }
  }
}

// ASHRAE Handbook—Refrigeration (SI, 2010), ch. 24 "Refrigerated-Facility Loads", Table 1
// "Heat Equivalent of Occupancy": the table's rounded watts per person.
TEST(Internal, PeopleAsTheOccupancyTable) {
  const std::pair<double, double> table[] = {{10, 210},  {5, 240},   {0, 270},   {-5, 300},
                                             {-10, 330}, {-15, 360}, {-20, 390}, {-25, 420}};
  for (const auto &[t, watts] : table)
    EXPECT_NEAR(personHeat(t), watts, 3) << t;
}

// Hundy, Trott and Welch, "Refrigeration and Air-Conditioning", 4th ed., ch. 18, Example
// 18.3: the store's sources averaged over 24 h, printed in kW to two places. Lighting
// 12 × 280 W for 8 h a day: "1.12"; a fork-lift of 80 A at 24 V, 1,92 kW, working a third of
// an 8-hour shift: "0.21"; the defrost heaters, 72 kW in all (four coils of 18 kW in turn)
// for half an hour a day each: "1.50", all of it counted in the room.
TEST(Internal, SourcesAsTheTextbookExample) {
  ColdRoomInputs x = emptyRoom();
  x.lighting = 12 * 280;
  x.lightingHours = 8;
  x.motors = 80 * 24;
  x.motorHours = 8.0 / 3;
  x.defrostPower = 18000;
  x.defrostsPerDay = 4;
  x.defrostMinutes = 30;
  x.defrostShare = 1;
  const ColdRoomResult r = coldRoomLoad(x);
  EXPECT_NEAR(r.lighting, 1120, 5);
  EXPECT_NEAR(r.motors, 210, 5);
  EXPECT_NEAR(r.defrost, 1500, 5);
}

// The product terms, worked by hand from the handbook's equations (ASHRAE Handbook—
// Refrigeration, ch. 24: q = m·c₁·(t₁ − t_f′)/θ, m·h_if/θ, m·c₂·(t_f − t)/θ) with the
// properties of ch. 19, Table 3.
TEST(Product, WorkedExamples) {
  const struct {
    const char *what;
    ProductEntry product;
    double mass, entering, room, hours;
    double above, freezing, below; // W
    bool freezes, enteredFrozen, colder;
  } cases[] = {
      // 3000 kg of cabbage a day from 15 to 2 °C: 3000·3,94·13 kJ over 24 h.
      {"cooled above freezing",
       [] {
         ProductEntry p = apples();
         p.specificHeatAbove = 3.94;
         p.freezingPoint = -0.9;
         return p;
       }(),
       3000, 15, 2, 24, 1778.4722, 0, 0, false, false, false},
      // 500 kg of beef a day from 0 to −20 °C: 500·2,95·1,7 + 500·164 + 500·1,4574·18,3 kJ.
      {"frozen in the room", beef(), 500, 0, -20, 24, 29.0220, 949.0741, 154.3427, true, false,
       false},
      // The same beef entering at −10 °C: only 500·1,4574·10 kJ.
      {"entering frozen", beef(), 500, -10, -20, 24, 0, 0, 84.3403, false, true, false},
      // Pulled down in 10 h instead of 24: the same heat, 2,4 times the rate.
      {"short pull-down", beef(), 500, -10, -20, 10, 0, 0, 202.4167, false, true, false},
      // Entering at the freezing point itself counts as frozen.
      {"entering at the freezing point", beef(), 500, -1.7, -20, 24, 0, 0, 154.3427, false, true,
       false},
      // Goods at 0 °C into a +2 °C room are warmed by it: no load.
      {"colder than the room", apples(), 1000, 0, 2, 24, 0, 0, 0, false, false, true},
      {"nothing brought in", apples(), 0, 20, 2, 24, 0, 0, 0, false, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ColdRoomInputs x = emptyRoom();
    x.product = c.product;
    x.massPerDay = c.mass;
    x.entering = c.entering;
    x.room = c.room;
    x.pullDownHours = c.hours;
    const ProductLoad q = productLoad(x);
    EXPECT_NEAR(q.aboveFreezing, c.above, 1e-3);
    EXPECT_NEAR(q.freezing, c.freezing, 1e-3);
    EXPECT_NEAR(q.belowFreezing, c.below, 1e-3);
    EXPECT_EQ(q.freezes, c.freezes);
    EXPECT_EQ(q.enteredFrozen, c.enteredFrozen);
    EXPECT_EQ(q.colderThanRoom, c.colder);
  }
}

// Published worked examples of the product load, each checked at the precision it prints:
// the sum of the terms the example counts against its printed figure, ± half a unit of the
// last printed digit unless the row says otherwise.
//  [HTW] G. F. Hundy, A. R. Trott, T. C. Welch, "Refrigeration and Air-Conditioning", 4th ed.
//        (Butterworth-Heinemann, 2008), ch. 18 "Refrigeration load estimation"; the figures
//        as its examples give them (also transcribed in the FOSSEE textbook companion).
//  [SC]  J. K. Welch, "Heat Load Calculations for Refrigerated Spaces" (SunCam continuing-
//        education course, 2013), the worked load estimate of a −10 °F freezer; I-P units,
//        converted here exactly: 1 lb = 0,45359237 kg, 1 Btu/(lb·°F) = 4,1868 kJ/(kg·K),
//        1 Btu = 1,05505585 kJ, t_C = (t_F − 32)·5/9.
//  [RE]  "Heat Load Calculator", refrigeration.engineering, its calculation example of a
//        −35 °C room receiving cod (terms in kW over a day of 86 400 s).
TEST(Product, PublishedWorkedExamples) {
  enum Terms { Above = 1, Freezing = 2, Below = 4, All = 7 };
  constexpr double kBtu = 1.05505585262; // kJ
  const double kg = 0.45359237;          // per lb
  const auto celsius = [](double f) { return (f - 32) * 5 / 9; };
  const struct {
    const char *what;
    double water;                       // %, for Siebel's figures; NAN: none needed
    double freezingPoint, c1, c2, hif;  // °C, kJ/(kg·K), kJ/kg; NAN: Siebel's
    double mass, entering, room, hours; // kg per day, °C, °C, h
    int counted;                        // the terms the printed figure sums
    double printed, tolerance;          // W
    bool freezes, enteredFrozen;
  } cases[] = {
      // [HTW] Example 18.1: 20 t of water a day from 15 °C to ice at 0 °C over 24 h, c 4,187,
      // h 334: "92 kW". The example stops at ice at 0 °C; the room, below it so that the
      // water freezes, adds the ice's own cooling, which the example does not count.
      {"[HTW] 18.1 water frozen to ice", 100, 0, 4.187, NAN, 334, 20000, 15, -1, 24,
       Above | Freezing, 92000, 500, true, false},
      // [HTW] Example 18.2: 8 t of meat from 22 to 1 °C in 14 h, c 3,1: "10.3 kW". The example
      // names no freezing point; beef's −1,7 °C keeps the room above it, as the example has.
      {"[HTW] 18.2 meat chilled in 14 h", NAN, -1.7, 3.1, NAN, NAN, 8000, 22, 1, 14, All, 10300, 50,
       false, false},
      // [HTW] Example 18.6, case 1: 90 t of meat a day from +2 °C frozen in a −12 °C store,
      // freezing point −1 °C, c₁ 3,2, h_if 225, c₂ 1,63: "263 kW"; case 3, 50 t a day: "146 kW".
      {"[HTW] 18.6 (1) meat frozen in the store", NAN, -1, 3.2, 1.63, 225, 90000, 2, -12, 24, All,
       263000, 500, true, false},
      {"[HTW] 18.6 (3) the same at 50 t a day", NAN, -1, 3.2, 1.63, 225, 50000, 2, -12, 24, All,
       146000, 500, true, false},
      // [HTW] Example 18.6, case 2: 300 t a day of meat arriving frozen, 2 K warmer than the
      // store, c₂ 1,63: "11 kW". The example gives only the 2 K; −10 °C into the −12 °C store.
      {"[HTW] 18.6 (2) frozen meat 2 K warmer", NAN, -1, 3.2, 1.63, 225, 300000, -10, -12, 24, All,
       11000, 500, false, true},
      // [SC] 1 000 000 lb of chicken a day entering frozen at 0 °F into the −10 °F freezer,
      // c 0,42 Btu/(lb·°F), 24 h: "4,200 kBTU/day". The course needs no freezing point for
      // goods that enter frozen; chicken's −2,8 °C is above the entering 0 °F.
      {"[SC] chicken entering frozen", NAN, -2.8, NAN, 0.42 * 4.1868, NAN, 1e6 * kg, celsius(0),
       celsius(-10), 24, All, 4200e3 * kBtu * 1000 / 86400, 0.5e3 * kBtu * 1000 / 86400, false,
       true},
      // [RE] 24 000 kg of cod (t_f −2,2 °C, c₁ 3,78, c₂ 2,14, h_if 271) into the −35 °C room
      // over 86 400 s: "7.56 kW", "75.27 kW", "19.49 kW". The page's text says the cod enters
      // at seven degrees, but its Δt of 7,2 K is from +5 °C, which is taken here. The page
      // cuts its last digit (75,278 and 19,498 kW print as 75.27 and 19.49): ± one unit.
      {"[RE] cod above freezing", NAN, -2.2, 3.78, 2.14, 271, 24000, 5, -35, 24, Above, 7560, 10,
       true, false},
      {"[RE] cod freezing", NAN, -2.2, 3.78, 2.14, 271, 24000, 5, -35, 24, Freezing, 75270, 10,
       true, false},
      {"[RE] cod below freezing", NAN, -2.2, 3.78, 2.14, 271, 24000, 5, -35, 24, Below, 19490, 10,
       true, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ColdRoomInputs x = emptyRoom();
    x.product = ProductEntry{};
    x.product.water = c.water;
    x.product.freezingPoint = c.freezingPoint;
    x.product.specificHeatAbove = c.c1;
    x.product.specificHeatBelow = c.c2;
    x.product.latentHeat = c.hif;
    x.massPerDay = c.mass;
    x.entering = c.entering;
    x.room = c.room;
    x.pullDownHours = c.hours;
    const ProductLoad q = productLoad(x);
    const double counted = ((c.counted & Above) != 0 ? q.aboveFreezing : 0) +
                           ((c.counted & Freezing) != 0 ? q.freezing : 0) +
                           ((c.counted & Below) != 0 ? q.belowFreezing : 0);
    EXPECT_NEAR(counted, c.printed, c.tolerance);
    EXPECT_EQ(q.freezes, c.freezes);
    EXPECT_EQ(q.enteredFrozen, c.enteredFrozen);
    EXPECT_FALSE(q.colderThanRoom);
  }
}

// Siebel's rules (ASHRAE Handbook—Refrigeration, ch. 19) stand in for a missing figure
// only; a given one is taken as it is.
TEST(Product, SiebelOnlyWhereTheBookHasNoFigure) {
  ProductEntry p;
  p.water = 80;
  EXPECT_NEAR(specificHeatAbove(p), 3.35 * 0.8 + 0.84, 1e-12);
  EXPECT_NEAR(specificHeatBelow(p), 1.26 * 0.8 + 0.84, 1e-12);
  EXPECT_NEAR(latentHeat(p), 334 * 0.8, 1e-12);
  p.specificHeatAbove = 3.6;
  p.specificHeatBelow = 1.9;
  p.latentHeat = 270;
  EXPECT_EQ(specificHeatAbove(p), 3.6);
  EXPECT_EQ(specificHeatBelow(p), 1.9);
  EXPECT_EQ(latentHeat(p), 270);
}

TEST(Respiration, InterpolatedInTheBookTable) {
  ProductEntry gaps = apples();
  gaps.respiration = {NAN, 12, NAN, 20, 25}; // potatoes: no figure at 0 and 10 °C
  const struct {
    const char *what;
    ProductEntry product;
    double t, mwPerKg;
  } cases[] = {
      {"on a table point", apples(), 5, 18},
      {"between points", apples(), 2, 11 + 7 * 0.4},
      {"between 10 and 15", apples(), 12.5, 58},
      {"above the table", apples(), 25, 80},
      {"below the table, not frozen", apples(), -0.5, 11},
      {"frozen", apples(), -2, 0},
      {"bridging a gap", gaps, 10, 16},
      {"below the first given point", gaps, 2, 12},
      {"a product that does not respire", beef(), 2, 0},
  };
  for (const auto &c : cases)
    EXPECT_NEAR(respirationHeat(c.product, c.t), c.mwPerKg, 1e-9) << c.what;
  // 10 t of apples at +2 °C: 10 000 kg · 13,8 mW/kg.
  ColdRoomInputs x = emptyRoom();
  x.storedMass = 10000;
  EXPECT_NEAR(coldRoomLoad(x).respiration, 138, 1e-9);
}

// Gosney and Olama's doorway exchange (ASHRAE Handbook—Refrigeration, ch. 24) for a door
// of 1 × 2 m between saturated air at 20 °C and a saturated room at 0 °C, worked by hand
// with the enthalpies and volumes of ASHRAE Fundamentals, ch. 1, Table 2: h 57,555 and
// 9,475 kJ/kg, v 0,8497 and 0,7781 m³/kg, so ρ_i = 1,19425 and ρ_r = 1,29005 kg/m³,
// F_m = 0,98077 and q = 0,221·2·48,08·1,29005·0,27249·4,42945·0,98077 = 32,455 kW.
TEST(Infiltration, DoorwayExchangeAsWorkedByHand) {
  ColdRoomInputs x = roomBetween(0, 100, 20, 100);
  x.doorWidth = 1;
  x.doorHeight = 2;
  const DoorLoad full = doorLoad(x);
  EXPECT_NEAR(full.outsideDensity, 1.19425, 2e-3);
  EXPECT_NEAR(full.roomDensity, 1.29005, 2e-3);
  EXPECT_NEAR(full.fullOpen, 32455, 32455 * 5e-3);

  // The door's use: D_t = (P·θ_p + 60·θ_o)/(3600·24), then D_f and (1 − E).
  const struct {
    double passages, seconds, minutes, flow, protection;
    double openFactor;
  } uses[] = {
      {0, 0, 0, 0.8, 0, 0},                     // never opened: no exchange
      {100, 0, 0, 0.8, 0, 0},                   // passages that take no time
      {0, 15, 0, 0.8, 0, 0},                    // no passages
      {100, 15, 0, 1, 0, 1500.0 / 86400},       // passages only
      {0, 0, 30, 1, 0, 1800.0 / 86400},         // standing open only
      {100, 15, 30, 0.8, 0.85, 3300.0 / 86400}, // both, with a strip curtain
      {100, 15, 30, 0.8, 0.9, 3300.0 / 86400},  // a vestibule
  };
  for (const auto &u : uses) {
    ColdRoomInputs y = x;
    y.passages = u.passages;
    y.secondsPerPassage = u.seconds;
    y.minutesOpen = u.minutes;
    y.flowFactor = u.flow;
    y.protection = u.protection;
    const DoorLoad d = doorLoad(y);
    EXPECT_NEAR(d.openFactor, u.openFactor, 1e-15);
    EXPECT_NEAR(d.load, full.fullOpen * u.openFactor * u.flow * (1 - u.protection), 1e-9);
    if (u.openFactor == 0) {
      EXPECT_EQ(coldRoomLoad(y).infiltration, 0);
    }
  }
}

// The two air states of the door term as J. K. Welch's SunCam course "Heat Load
// Calculations for Refrigerated Spaces" (2013) prints them for its −10 °F freezer: air
// infiltrating at 45 °F, 70 %: 15.558 Btu/lb and 12.812 ft³/lb; the room's at −10 °F, 80 %:
// −2.012 Btu/lb and 11.343 ft³/lb. The course's enthalpy is on the I-P scale (dry air zero at
// 0 °F), h = 0,240·t_F + W·(1061 + 0,444·t_F), which checks the humidity ratio to its
// printed digit; its difference, 17.570 Btu/lb = 40,87 kJ/kg, is the SI difference within
// 0,1 % (the SI scale's 1,006 and 2501 against 0,240 and 1061 Btu/lb).
TEST(Infiltration, AirStatesAsTheCourseEstimate) {
  ColdRoomInputs x = roomBetween((-10.0 - 32) * 5 / 9, 80, (45.0 - 32) * 5 / 9, 70);
  const DoorLoad d = doorLoad(x);
  const double cubicFootPerPound = 0.45359237 / std::pow(0.3048, 3); // per m³/kg
  const struct {
    const char *what;
    double t, phi, tF, density;
    double enthalpyBtu, volumeFt3;
  } states[] = {
      {"infiltrating air", x.outside, x.outsideHumidity, 45, d.outsideDensity, 15.558, 12.812},
      {"room air", x.room, x.roomHumidity, -10, d.roomDensity, -2.012, 11.343},
  };
  for (const auto &s : states) {
    SCOPED_TRACE(s.what);
    const double w = humidityRatio(s.t, s.phi);
    EXPECT_NEAR(0.240 * s.tF + w * (1061 + 0.444 * s.tF), s.enthalpyBtu, 1e-3);
    EXPECT_NEAR((1 + w) / s.density * cubicFootPerPound, s.volumeFt3, 1e-3);
  }
  EXPECT_NEAR(d.outsideEnthalpy - d.roomEnthalpy, 17.570 * 2.326, 17.570 * 2.326 * 1e-3);
}

TEST(Infiltration, WarmerRoomTurnsTheExchangeRound) {
  ColdRoomInputs x = roomBetween(30, 50, 2, 90);
  x.minutesOpen = 60;
  const DoorLoad d = doorLoad(x);
  EXPECT_TRUE(std::isfinite(d.fullOpen));
  EXPECT_LT(d.fullOpen, 0);
}

// Σ, the safety factor and the run time, and the sources spread over the day.
TEST(Totals, SumSafetyAndRunTime) {
  ColdRoomInputs x = emptyRoom();
  x.room = -10;
  x.transmission = 1000;
  x.people = 2;
  x.peopleHours = 6; // 2·(272 + 60)·6/24 = 166 W
  x.lighting = 240;
  x.lightingHours = 12; // 120 W
  x.motors = 2000;
  x.motorHours = 3; // 250 W
  x.fans = 480;
  x.fanHours = 24; // 480 W
  x.defrostPower = 3000;
  x.defrostsPerDay = 4;
  x.defrostMinutes = 30;
  x.defrostShare = 0.25; // 3000·4·30/1440·0,25 = 62,5 W
  x.safetyPercent = 10;
  x.boilingDifference = 8;
  const struct {
    double runHours, required;
  } runs[] = {{16, 3360.75 * 1.1 * 24 / 16}, {24, 3360.75 * 1.1}, {12, 3360.75 * 1.1 * 2}};
  for (const auto &run : runs) {
    x.runHours = run.runHours;
    const ColdRoomResult r = coldRoomLoad(x);
    EXPECT_NEAR(r.people, 166, 1e-9);
    EXPECT_NEAR(r.internal, 166 + 120 + 250, 1e-9);
    EXPECT_NEAR(r.equipment, 480 + 62.5, 1e-9);
    EXPECT_EQ(r.infiltration, 0);
    EXPECT_NEAR(r.sum, 1000 + 536 + 542.5, 1e-9);
    EXPECT_NEAR(r.safety, r.sum * 0.1, 1e-9);
    EXPECT_NEAR(r.total, r.sum * 1.1, 1e-9);
    EXPECT_NEAR(r.required, run.required / 3360.75 * r.sum, 1e-9);
    EXPECT_EQ(r.boiling, -18);
  }
  // The shares of the chart and the memo add up to the whole.
  double shares = 0;
  for (const LoadShare &s : loadShares(coldRoomLoad(x)))
    shares += s.share;
  EXPECT_NEAR(shares, 100, 1e-9);
}

std::vector<WarningCode> codes(const std::vector<Warning> &list) {
  std::vector<WarningCode> out;
  for (const Warning &w : list)
    out.push_back(w.code);
  return out;
}

TEST(Warnings, EachCheckAlone) {
  const struct {
    const char *what;
    void (*change)(ColdRoomInputs &);
    std::optional<double> heatGainInside;
    std::vector<WarningCode> expected;
  } cases[] = {
      {"a sound room", [](ColdRoomInputs &) {}, 2, {}},
      {"room humidity",
       [](ColdRoomInputs &x) { x.roomHumidity = 105; },
       {},
       {WarningCode::Humidity}},
      {"outside humidity",
       [](ColdRoomInputs &x) { x.outsideHumidity = -1; },
       {},
       {WarningCode::Humidity}},
      {"room not colder", [](ColdRoomInputs &x) { x.room = 30; }, {}, {WarningCode::RoomNotColder}},
      {"door wider than the wall",
       [](ColdRoomInputs &x) { x.doorWidth = 7; },
       {},
       {WarningCode::DoorLargerThanWall}},
      {"door higher than the room",
       [](ColdRoomInputs &x) { x.doorHeight = 3.5; },
       {},
       {WarningCode::DoorLargerThanWall}},
      {"run time too long", [](ColdRoomInputs &x) { x.runHours = 25; }, {}, {WarningCode::RunTime}},
      {"run time too short",
       [](ColdRoomInputs &x) { x.runHours = 0.5; },
       {},
       {WarningCode::RunTime}},
      {"no run time",
       [](ColdRoomInputs &x) { x.runHours = 0; },
       {},
       {WarningCode::RunTime, WarningCode::NotFinite}},
      {"goods colder than the room",
       [](ColdRoomInputs &x) {
         x.massPerDay = 100;
         x.entering = -5;
       },
       {},
       {WarningCode::GoodsColder}},
      {"no pull-down time",
       [](ColdRoomInputs &x) {
         x.massPerDay = 100;
         x.entering = 20;
         x.pullDownHours = 0;
       },
       {},
       {WarningCode::NotPositive, WarningCode::NotFinite}},
      {"heat gain for another inside temperature",
       [](ColdRoomInputs &) {},
       25,
       {WarningCode::InsideTemperature}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ColdRoomInputs x = emptyRoom();
    c.change(x);
    const ColdRoomResult r = coldRoomLoad(x);
    // The rows as the press writes them, for the NAN and INF check.
    RecordingOutput out;
    ResultSheet sheet;
    SheetWriter s(out, &sheet);
    for (const LoadShare &l : loadShares(r))
      s.add(l.row, l.value);
    s.add(RowId::ColdRoomTotal, r.total);
    s.add(RowId::ColdRoomRequired, r.required);
    std::vector<WarningCode> got = codes(coldRoomWarnings(x, r, sheet, c.heatGainInside));
    EXPECT_EQ(got, c.expected);
  }
}

// The press through the window's fields, as the window and `refcalc calc` run it.
class Press : public ::testing::Test {
protected:
  MapFields fields = freshFields(WindowKind::ColdRoom);
  ProductSource product = [](int index) {
    if (index != 0)
      throw ProductBookError("В справочнике продуктов нет записи № " + std::to_string(index));
    return apples();
  };
  // The press of the fields with some texts changed.
  void pressChanged(const std::vector<std::pair<const char *, const char *>> &texts,
                    RecordingOutput &out, ResultSheet &sheet) {
    MapFields f = fields;
    for (const auto &[field, text] : texts)
      f.setText(field, text);
    runPress([&] { pressColdRoom(f, product, out, &sheet); }, out);
  }
};

TEST_F(Press, WritesOneLinePerLoadAndTheRows) {
  RecordingOutput out;
  ResultSheet sheet;
  runPress([&] { pressColdRoom(fields, product, out, &sheet); }, out);
  EXPECT_TRUE(out.messages.empty());
  ASSERT_EQ(out.memo.size(), 10u);
  EXPECT_EQ(out.memo[1].rfind("Ограждения - 800 Вт (", 0), 0u) << out.memo[1];
  EXPECT_EQ(out.memo[9].rfind("Требуемая холодопроизводительность - ", 0), 0u);
  const char *const ids[] = {"coldroom.transmission", "coldroom.product",  "coldroom.respiration",
                             "coldroom.infiltration", "coldroom.internal", "coldroom.equipment",
                             "coldroom.safety",       "coldroom.total",    "coldroom.required"};
  ASSERT_EQ(sheet.rows.size(), std::size(ids));
  double parts = 0;
  for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
    EXPECT_STREQ(sheet.rows[i].definition().id, ids[i]);
    if (i < 7)
      parts += sheet.rows[i].value;
  }
  EXPECT_NEAR(sheet.find("coldroom.total")->value, parts, 1e-9);
  EXPECT_NEAR(sheet.find("coldroom.required")->value, parts * 24 / 16, 1e-9);
  EXPECT_EQ(out.report.captions.size(), 9u);
  EXPECT_EQ(out.report.values.size(), 9u);
}

// Each line after the heading is a row's own, so a reader of the rows has the memo as
// the window shows it, non-finite figures and shares included.
TEST_F(Press, EveryLineAfterTheHeadingIsARowsLine) {
  const struct {
    const char *what;
    std::vector<std::pair<const char *, const char *>> texts;
  } cases[] = {
      {"the defaults", {}},
      {"no run time: an infinite requirement", {{"Edit33", "0"}}},
      {"nothing at all: every share NAN", refcalc::test::kNoColdRoomLoad},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RecordingOutput out;
    ResultSheet sheet;
    pressChanged(c.texts, out, sheet);
    ASSERT_TRUE(out.messages.empty());
    ASSERT_EQ(out.memo.size(), sheet.rows.size() + 1);
    EXPECT_EQ(out.memo[0].rfind("Нагрузка холодильной камеры ", 0), 0u);
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
      EXPECT_EQ(out.memo[i + 1], memoLine(sheet.rows[i])) << sheet.rows[i].definition().id;
      EXPECT_EQ(out.report.values[i], reportValue(sheet.rows[i]));
    }
  }
}

// A figure the load has not (no run time, no load at all) reads INF or NAN in the memo, the
// report and the shares, never as the method's rounding of it to the most negative integer.
TEST_F(Press, NonFiniteFiguresReadInfOrNan) {
  const struct {
    const char *what;
    std::vector<std::pair<const char *, const char *>> texts;
    std::size_t row;     // the sheet row looked at
    const char *memoEnd; // how its memo line ends
    const char *reportValue;
  } cases[] = {
      {"no run time", {{"Edit33", "0"}}, 8, "- INF Вт при работе 0 ч/сут", "INF"},
      {"a negative run time", {{"Edit33", "-0"}}, 8, "- -INF Вт при работе 0 ч/сут", "-INF"},
      {"nothing at all: a share of no total", refcalc::test::kNoColdRoomLoad, 0,
       "Ограждения - 0 Вт (NAN %)", "0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RecordingOutput out;
    ResultSheet sheet;
    pressChanged(c.texts, out, sheet);
    ASSERT_GT(out.memo.size(), c.row + 1);
    const std::string_view line = out.memo[c.row + 1];
    EXPECT_TRUE(line.ends_with(c.memoEnd)) << line;
    EXPECT_EQ(line.find("E17"), std::string::npos) << line;
    EXPECT_EQ(out.report.values[c.row], c.reportValue);
  }
}

TEST_F(Press, BadTextOrBadBookEntryWritesNothing) {
  const struct {
    const char *what;
    const char *field;
    const char *text;
    int product;
    const char *box;
  } cases[] = {
      {"a letter in the room temperature", "Edit1", "2a", 0,
       "'2a' is not a valid floating point value"},
      {"a letter in the run time", "Edit33", "x", 0, "'x' is not a valid floating point value"},
      {"an entry the book has not", "Edit1", "2", 3, "В справочнике продуктов нет записи № 3"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    MapFields f = fields;
    f.setText(c.field, c.text);
    f.setItem("ComboBox1", c.product);
    RecordingOutput out;
    out.memo = {"earlier"};
    ResultSheet sheet;
    runPress([&] { pressColdRoom(f, product, out, &sheet); }, out);
    EXPECT_EQ(out.messages, std::vector<std::string>{c.box});
    EXPECT_EQ(out.memo, std::vector<std::string>{"earlier"});
    EXPECT_TRUE(sheet.rows.empty());
  }
}

// The window reads the inputs and presses from them; `refcalc calc` presses from the
// fields. Either way the book is read once and the press writes the same.
TEST_F(Press, FromReadInputsAsFromTheFieldsWithOneBookRead) {
  int reads = 0;
  const ProductSource counted = [&](int index) {
    ++reads;
    return product(index);
  };
  RecordingOutput fromFields, fromInputs;
  ResultSheet fieldRows, inputRows;
  pressColdRoom(fields, counted, fromFields, &fieldRows, 25.0);
  EXPECT_EQ(reads, 1);
  const ColdRoomInputs x = readColdRoomInputs(fields, counted);
  EXPECT_EQ(reads, 2);
  pressColdRoom(x, fromInputs, &inputRows, 25.0);
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(fromInputs.memo, fromFields.memo);
  EXPECT_EQ(fromInputs.report.values, fromFields.report.values);
  ASSERT_EQ(inputRows.rows.size(), fieldRows.rows.size());
  for (std::size_t i = 0; i < inputRows.rows.size(); ++i)
    EXPECT_EQ(inputRows.rows[i].value, fieldRows.rows[i].value);
  ASSERT_EQ(fromInputs.warnings.size(), fromFields.warnings.size());
  EXPECT_EQ(fromInputs.warnings.back().code, WarningCode::InsideTemperature);
}

TEST_F(Press, HeatGainOfAnotherRoomIsNamed) {
  RecordingOutput out;
  pressColdRoom(fields, product, out, nullptr, 25.0);
  ASSERT_FALSE(out.warnings.empty());
  EXPECT_EQ(out.warnings.back().code, WarningCode::InsideTemperature);
}

} // namespace
} // namespace refcalc::coldroom

namespace refcalc::coldroom {
namespace {

TEST(Transfer, WholeWattsAirAndBoilingForTheUnit) {
  ColdRoomInputs x = emptyRoom();
  x.room = -20;
  x.roomHumidity = 90;
  ColdRoomResult r;
  const struct {
    double required, boiling;
    std::optional<std::string> capacity;
  } cases[] = {
      {3236.04, -28, "3236"},   {3236.5, -28, "3236"}, // half to even
      {3237.5, -28, "3238"},    {0, -28, std::nullopt},
      {NAN, -28, std::nullopt}, {INFINITY, -28, std::nullopt},
  };
  for (const auto &c : cases) {
    r.required = c.required;
    r.boiling = c.boiling;
    const std::optional<UnitTransfer> t = unitTransfer(x, r);
    ASSERT_EQ(t.has_value(), c.capacity.has_value()) << c.required;
    if (!t)
      continue;
    EXPECT_EQ(t->capacity, *c.capacity);
    EXPECT_EQ(t->air, "-20");
    EXPECT_EQ(t->humidity, "90");
    EXPECT_EQ(t->boiling, "-28");
  }
}

TEST(Door, ProtectionItemsFillTheirEffectiveness) {
  const std::pair<int, double> items[] = {{0, 0}, {1, 0.85}, {2, 0.6}, {3, 0.9}};
  for (const auto &[item, e] : items)
    EXPECT_EQ(protectionEffectiveness(item), e) << item;
  EXPECT_TRUE(std::isnan(protectionEffectiveness(-1)));
  EXPECT_TRUE(std::isnan(protectionEffectiveness(4)));
  // The list has as many items as the table.
  EXPECT_EQ(windowDefinition(WindowKind::ColdRoom).list("ComboBox2")->items.size(), 4u);
}

} // namespace
} // namespace refcalc::coldroom
