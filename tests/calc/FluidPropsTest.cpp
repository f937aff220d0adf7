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

// The specific heats, viscosities and conductivities of the saturated states come from
// series along each fluid's line: they must be the equation's and the correlations' own at
// the state to 1e-9 (a blend's liquid at the bubble point of the dew point's pressure).
TEST(FluidProps, SaturatedTransportIsTheDirectEvaluationTo1e9) {
  for (const RefrigerantChoice &c : refrigerantChoices()) {
    if (c.id == MethodR22)
      continue;
    const fluids::Fluid &f = *fluids::find(c.id == EquationR22 ? "R22" : c.id);
    const fluids::FluidInfo &fi = f.info();
    int compared = 0;
    for (int i = 0; i <= 150; ++i) {
      const double T = fi.Tmin + 0.2 + (fi.Tc - 1.5 - fi.Tmin) * i / 150.0, t = T - Kelvin;
      fluids::Saturation v, l;
      try {
        v = f.saturationT(T);
        l = fi.blend ? f.saturationP(v.pdew) : v;
      } catch (const std::exception &) {
        continue; // no saturated state there: the face's figures are NaN
      }
      const auto props = fluidProps(c.id);
      const double p = props->satPressure(t);
      const double got[] = {props->liquidSpecificHeat(t), props->liquidViscosity(t),
                            props->liquidConductivity(t), props->vapourSpecificHeat(t, p),
                            props->vapourViscosity(t),    props->vapourConductivity(t, p)};
      const double want[] = {f.atTRho(l.Tbubble, l.rhoL).cp,
                             fluids::viscosity(f, l.Tbubble, l.rhoL),
                             fluids::conductivity(f, l.Tbubble, l.rhoL),
                             f.atTRho(v.Tdew, v.rhoV).cp,
                             fluids::viscosity(f, v.Tdew, v.rhoV),
                             fluids::conductivity(f, v.Tdew, v.rhoV)};
      for (int q = 0; q < 6; ++q)
        EXPECT_NEAR(got[q] / want[q], 1, 1e-9) << c.id << " t=" << t << " quantity " << q;
      ++compared;
    }
    EXPECT_GT(compared, 100) << c.id;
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
  for (int i = 0; i < 300; ++i)
    pressures.push_back(2 + 0.03 * i);
  for (int round = 0; round < 2; ++round)
    for (const Engine &e : engines()) {
      const auto props = fluidProps(e.id);
      for (const double p : pressures)
        EXPECT_EQ(props->satTemperature(p), e.fluid->saturationP(p * Bar).Tdew - Kelvin)
            << e.id << " " << p;
    }
}

TEST(FluidProps, EntropyStatesAreEachFluidsOwnAtEachPressureAndEntropy) {
  // The isentropic compression's end: the vapour's entropy at a boiling temperature on a
  // condensing pressure. More states than a thread keeps, twice over and fluid after fluid:
  // a state kept for one fluid, pressure or entropy never answers for another.
  struct Point {
    double t0, p;
  };
  std::vector<Point> points;
  for (int i = 0; i < 300; ++i)
    points.push_back({-30.0 + 38.0 * i / 299, 12.0 + 0.5 * (i % 3)});
  points.push_back({-10, 12}); // the same pressure as a point above, another entropy
  for (int round = 0; round < 2; ++round)
    for (const Engine &e : engines()) {
      const auto props = fluidProps(e.id);
      for (const Point &q : points) {
        const double s = props->vapourEntropy(q.t0);
        const FluidProps::EntropyState got = props->stateAtEntropy(q.p, s);
        const fluids::State want = e.fluid->PS(q.p * Bar, s);
        EXPECT_EQ(got.t, want.T - Kelvin) << e.id << " " << q.t0 << " " << q.p;
        EXPECT_EQ(got.h, want.h) << e.id << " " << q.t0 << " " << q.p;
      }
    }
}

TEST(FluidProps, AnEntropyStateOutsideTheEquationIsNaN) {
  for (const Engine &e : engines()) {
    const auto props = fluidProps(e.id);
    const double s = props->vapourEntropy(0);
    for (const double p : {-1.0, 0.0, e.fluid->info().pmax / Bar * 10, double{NAN}}) {
      const FluidProps::EntropyState st = props->stateAtEntropy(p, s);
      EXPECT_TRUE(std::isnan(st.t) && std::isnan(st.h)) << e.id << " " << p;
    }
    // Asked twice: the kept answer is NaN too.
    EXPECT_TRUE(std::isnan(props->stateAtEntropy(-1, s).h)) << e.id;
  }
  EXPECT_TRUE(std::isnan(methodR22().stateAtEntropy(10, 1700).h));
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
