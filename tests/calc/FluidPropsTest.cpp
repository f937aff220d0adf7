// The FluidProps face of the equations: the states it keeps from press to press must be
// each fluid's own at each state asked for, whatever was asked before.
#include "calc/FluidProps.h"
#include "fluids/Fluid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace refcalc {
namespace {

constexpr double Kelvin = 273.15, Bar = 1e5;

struct Engine {
  std::string id;
  const fluids::Fluid *fluid;
};

// The pure fluids and blends the face is asked about, with the engine's fluid beside.
std::vector<Engine> engines() {
  std::vector<Engine> list;
  for (const char *id : {"R22-EOS", "R134a", "R290", "R404A", "R407C", "R717"})
    list.push_back({id, fluids::find(std::string(id) == "R22-EOS" ? "R22" : id)});
  return list;
}

TEST(FluidProps, SinglePhaseStatesAreTheEquationsAtEachStateAskedFor) {
  // Liquid below and vapour above the saturation at 5 bar, and again after every fluid:
  // a state kept for one fluid or one pressure never answers for another.
  struct Point {
    double t, p;
  };
  const std::vector<Point> points = {{-20, 5}, {60, 5}, {-20, 6}, {60, 6}, {20, 15}, {90, 15}};
  for (int round = 0; round < 2; ++round)
    for (const Engine &e : engines()) {
      ASSERT_NE(e.fluid, nullptr) << e.id;
      const auto props = fluidProps(e.id);
      for (const Point &q : points) {
        const auto h = props->stateEnthalpy(q.t, q.p);
        ASSERT_TRUE(h.has_value()) << e.id << " " << q.t << " " << q.p;
        EXPECT_EQ(*h, e.fluid->TP(q.t + Kelvin, q.p * Bar).h) << e.id << " " << q.t << " " << q.p;
      }
    }
}

TEST(FluidProps, AStateOutsideTheEquationIsNone) {
  for (const Engine &e : engines()) {
    const auto props = fluidProps(e.id);
    const double tMax = e.fluid->info().Tmax - Kelvin;
    EXPECT_FALSE(props->stateEnthalpy(tMax + 50, 5).has_value()) << e.id;
    EXPECT_FALSE(props->stateEnthalpy(20, -1).has_value()) << e.id;
  }
  EXPECT_FALSE(methodR22().stateEnthalpy(20, 5).has_value());
}

TEST(FluidProps, DewTemperaturesOfPressuresAreEachFluidsOwn) {
  // More pressures than a thread keeps, twice over: the second round finds some kept and
  // works the others out again, and both must be the equation's.
  std::vector<double> pressures;
  for (int i = 0; i < 40; ++i)
    pressures.push_back(2 + 0.25 * i);
  for (int round = 0; round < 2; ++round)
    for (const Engine &e : engines()) {
      const auto props = fluidProps(e.id);
      for (const double p : pressures)
        EXPECT_EQ(props->satTemperature(p), e.fluid->saturationP(p * Bar).Tdew - Kelvin)
            << e.id << " " << p;
    }
}

TEST(FluidProps, ThePressureOfASaturatedStateGoesBackToItsTemperature) {
  for (const Engine &e : engines()) {
    const auto props = fluidProps(e.id);
    for (const double t : {-30.0, -5.0, 0.0, 40.0})
      EXPECT_EQ(props->satTemperature(props->satPressure(t)), t) << e.id << " " << t;
  }
}

TEST(FluidProps, APressureOutsideTheEquationHasNoTemperature) {
  for (const Engine &e : engines()) {
    const auto props = fluidProps(e.id);
    EXPECT_TRUE(std::isnan(props->satTemperature(e.fluid->info().pc / Bar * 2))) << e.id;
  }
}

} // namespace
} // namespace refcalc
