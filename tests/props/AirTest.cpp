#include "props/Air.h"

#include <gtest/gtest.h>

#include <cmath>

namespace refcalc {
namespace {

TEST(Air, ReferenceValues) {
  struct Case {
    const char *what;
    double value, expected, relTol;
  } table[] = {
      {"AirDensity(0)", AirDensity(0), 1.293, 1e-12},
      {"AirDensity(30)", AirDensity(30), 1.0856, 5e-5},
      {"AirPrandtl(0)", AirPrandtl(0), 0.70766, 1e-12},
      {"SaturatedAirPrandtl(0)", SaturatedAirPrandtl(0), 0.85036, 1e-12},
      {"AirConductivity(0)", AirConductivity(0), 0.0244, 1e-12},
      {"SaturatedAirConductivity(0)", SaturatedAirConductivity(0), 0.01762, 1e-12},
  };
  for (const auto &c : table)
    EXPECT_NEAR(c.value, c.expected, c.expected * c.relTol) << c.what;
}

TEST(Air, HumidityBlendsLinearlyAndExtrapolates) {
  for (double t : {-10.0, 0.0, 30.0, 45.0}) {
    EXPECT_DOUBLE_EQ(HumidAirPrandtl(t, 0), AirPrandtl(t));
    EXPECT_DOUBLE_EQ(HumidAirPrandtl(t, 100), SaturatedAirPrandtl(t));
    EXPECT_DOUBLE_EQ(HumidAirConductivity(t, 0), AirConductivity(t));
    EXPECT_DOUBLE_EQ(HumidAirConductivity(t, 100), SaturatedAirConductivity(t));
    const double half = (AirPrandtl(t) + SaturatedAirPrandtl(t)) / 2;
    EXPECT_NEAR(HumidAirPrandtl(t, 50), half, 1e-12);
    // Above 100 % the blend goes on along the same line.
    EXPECT_NEAR(HumidAirPrandtl(t, 150) - HumidAirPrandtl(t, 100),
                HumidAirPrandtl(t, 100) - HumidAirPrandtl(t, 50), 1e-12);
  }
}

TEST(Air, NusseltBranches) {
  struct Case {
    HeatFlowMode mode;
    double re, expected, relTol;
  } table[] = {
      {HeatFlowMode::Heated, 2000, 6.5146, 2e-5},
      {HeatFlowMode::Cooled, 2000, 4.3431, 2e-5},
      {HeatFlowMode::Heated, 10000, 33.124, 2e-5},
      {HeatFlowMode::Cooled, 10000, 41.683, 2e-5},
      // 2300 exactly is transitional: 0.25·Re^0.6 for both modes.
      {HeatFlowMode::Heated, 2300, 0.25 * std::pow(2300.0, 0.6), 1e-12},
      {HeatFlowMode::Cooled, 2300, 0.25 * std::pow(2300.0, 0.6), 1e-12},
  };
  for (const auto &c : table)
    EXPECT_NEAR(InTubeNusselt(c.mode, c.re, 1, 0.01, 1), c.expected, c.expected * c.relTol)
        << "mode " << int(c.mode) << " Re " << c.re;
  // Not continuous at the limits: no smoothing.
  EXPECT_GT(std::fabs(InTubeNusselt(HeatFlowMode::Heated, 2299.999, 1, 0.01, 1) -
                      InTubeNusselt(HeatFlowMode::Heated, 2300, 1, 0.01, 1)),
            1.0);
}

// A stream's Nusselt numbers over a search's passes are InTubeNusselt's to the last bit, in
// every regime and whichever regime a pass reached first (each power of Pr is its own).
TEST(Air, AStreamsNusseltNumbersAreInTubeNusseltsOverItsPasses) {
  const double passes[][6] = {
      {500, 2300, 5000, 10000, 40000, 2299.5},   // rising through the regimes
      {90000, 12000, 9999, 4000, 2300, 100},     // falling
      {20000, 3000, 20000, 3000, 1e6, 2299.999}, // back and forth
  };
  for (const HeatFlowMode mode : {HeatFlowMode::Heated, HeatFlowMode::Cooled})
    for (const double pr : {0.7, 0.83, 2.9, 5.4})
      for (const auto &res : passes) {
        InTubeStream stream(mode, pr, 0.0087, 0.45);
        for (const double re : res)
          EXPECT_EQ(stream.nusselt(re), InTubeNusselt(mode, re, pr, 0.0087, 0.45))
              << "mode " << int(mode) << " Pr " << pr << " Re " << re;
      }
}

TEST(Air, FrictionFactorTakesTheTurbulentFormFrom2300) {
  EXPECT_NEAR(FrictionFactor(2300), 0.04874, 0.04874 * 1e-4);
  EXPECT_DOUBLE_EQ(FrictionFactor(2299), 64.0 / 2299);
  EXPECT_DOUBLE_EQ(FrictionFactor(1000), 0.064);
}

TEST(Air, ReynoldsIsVelocityTimesDiameterOverViscosity) {
  EXPECT_DOUBLE_EQ(Reynolds(2, 0.01, AirKinematicViscosity), 2 * 0.01 / 0.0000157);
}

} // namespace
} // namespace refcalc
