#include "props/Refrigerant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace refcalc {
namespace {

struct Reference {
  const char *what;
  std::function<double()> value;
  double expected; // rounded as quoted with the correlations
  double relTol;
};

// Reference values quoted with the correlations (rounded there to 5-7 digits).
TEST(Refrigerant, ReferenceValues) {
  const double p0 = SatPressure(0);
  const Reference table[] = {
      {"SatPressure(0)", [] { return SatPressure(0); }, 4.95531, 1e-9},
      {"LiquidEnthalpy(0)", [] { return LiquidEnthalpy(0); }, 200167.9, 1e-6},
      {"LatentHeat(0)", [] { return LatentHeat(0); }, 205028.2, 1e-6},
      {"VapourDensity(0)", [] { return VapourDensity(0); }, 20.938, 5e-5},
      {"LiquidDensity(0)", [] { return LiquidDensity(0); }, 1281.49, 5e-6},
      {"LiquidViscosity(0)", [] { return LiquidViscosity(0); }, 2.2203e-4, 5e-5},
      {"LiquidConductivity(0)", [] { return LiquidConductivity(0); }, 0.09567, 5e-5},
      {"VapourEnthalpy(0,p0)", [p0] { return VapourEnthalpy(0, p0); }, 406120.4, 1e-6},
      {"VapourSpecificHeat(0,p0)", [p0] { return VapourSpecificHeat(0, p0); }, 710.80, 1e-5},
      {"VapourConductivity(0,p0)", [p0] { return VapourConductivity(0, p0); }, 0.01031, 5e-4},
      {"SatPressure(-20)", [] { return SatPressure(-20); }, 2.48317, 2e-6},
      {"LatentHeat(-20)", [] { return LatentHeat(-20); }, 220359.6, 1e-6},
      {"LiquidDensity(-20)", [] { return LiquidDensity(-20); }, 1350.63, 5e-6},
      {"SatPressure(30)", [] { return SatPressure(30); }, 11.88054, 1e-6},
      {"VapourDensity(30)", [] { return VapourDensity(30); }, 51.886, 2e-5},
      {"SatTemperature(SatPressure(0))", [p0] { return SatTemperature(p0); }, 1.195, 1e-3},
      {"SatTemperature(SatPressure(-20))", [] { return SatTemperature(SatPressure(-20)); }, -20.80,
       5e-4},
  };
  for (const auto &r : table) {
    const double v = r.value();
    EXPECT_NEAR(v, r.expected, std::fabs(r.expected) * r.relTol) << r.what;
  }
}

TEST(Refrigerant, SpecificHeatIsTheTemperatureDerivativeOfEnthalpy) {
  for (double t : {-30.0, 0.0, 25.0, 60.0, 100.0}) {
    const double p = SatPressure(t);
    const double h = 1e-4;
    const double numeric = (VapourEnthalpy(t + h, p) - VapourEnthalpy(t - h, p)) / (2 * h);
    EXPECT_NEAR(VapourSpecificHeat(t, p), numeric, 1e-3) << "t = " << t;
  }
}

TEST(Refrigerant, LiquidSpecificHeatIsConstant) {
  for (double t : {-1e300, -40.0, 0.0, 1e300, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(LiquidSpecificHeat(t), 1300) << t;
}

TEST(Refrigerant, NoRangeChecksOutOfRangeArgumentsEvaluate) {
  // Far outside the fit the polynomials still give numbers (or infinities), never a trap.
  EXPECT_TRUE(std::isfinite(SatPressure(1000)));
  EXPECT_TRUE(std::isfinite(LatentHeat(-500)));
  EXPECT_TRUE(std::isnan(VapourDensity(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
} // namespace refcalc
