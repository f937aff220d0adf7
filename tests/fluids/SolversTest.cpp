// The solvers of every fluid: saturation there and back, the (p, h) and (p, s) states back to
// the state they came from, the phase on both sides of the dome and of the critical point,
// the IIR reference state, the data each fluid carries, and the refusals outside the range.
#include "fluids/Fluid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using refcalc::fluids::all;
using refcalc::fluids::find;
using refcalc::fluids::Fluid;
using refcalc::fluids::RangeError;
using refcalc::fluids::State;
using refcalc::fluids::StateError;
using Phase = State::Phase;

TEST(Solvers, EveryFluidHasTheIIRReferenceAtZeroCelsius) {
  for (const Fluid *f : all()) {
    if (f->info().blend)
      continue; // at its bubble point, not on the Maxwell line (BlendTest)
    const auto exact = f->maxwellT(273.15);
    EXPECT_NEAR(exact.hL, 200e3, 1e-6) << f->info().name;
    EXPECT_NEAR(exact.sL, 1e3, 1e-9) << f->info().name;
    const auto series = f->saturationT(273.15);
    EXPECT_NEAR(series.hL, 200e3, 200e3 * 1e-9) << f->info().name;
    EXPECT_NEAR(series.sL, 1e3, 1e3 * 1e-9) << f->info().name;
  }
}

// The saturation series against the equation's own Maxwell line, from the lower limit to
// Tc − 1 K: p and ρ relative, h and s relative to R·Tc and R where they are smaller.
TEST(Solvers, TheSaturationSeriesAgreeWithTheEquation) {
  for (const Fluid *f : all()) {
    if (f->info().blend)
      continue; // its saturation is its bubble and dew lines (BlendTest)
    const auto &fi = f->info();
    const double R = fi.gasConstant;
    const int n = 997; // not a multiple of the pieces: points fall anywhere in them
    for (int i = 0; i <= n; ++i) {
      const double T = fi.Tmin + (fi.Tc - 1 - fi.Tmin) * i / n;
      const auto a = f->saturationT(T), b = f->maxwellT(T);
      const std::string where = fi.name + " T=" + std::to_string(T);
      EXPECT_LE(std::abs(a.pbubble / b.pbubble - 1), 1e-9) << where;
      EXPECT_EQ(f->saturationPressure(T), a.pbubble) << where;
      EXPECT_LE(std::abs(a.rhoL / b.rhoL - 1), 1e-9) << where;
      EXPECT_LE(std::abs(a.rhoV / b.rhoV - 1), 1e-9) << where;
      EXPECT_LE(std::abs(a.hL - b.hL) / std::max(std::abs(b.hL), R * fi.Tc), 1e-9) << where;
      EXPECT_LE(std::abs(a.hV - b.hV) / std::max(std::abs(b.hV), R * fi.Tc), 1e-9) << where;
      EXPECT_LE(std::abs(a.sL - b.sL) / std::max(std::abs(b.sL), R), 1e-9) << where;
      EXPECT_LE(std::abs(a.sV - b.sV) / std::max(std::abs(b.sV), R), 1e-9) << where;
    }
    // Nearer Tc than 1 K the equation itself.
    const double T = fi.Tc - 0.5;
    EXPECT_EQ(f->saturationT(T).pbubble, f->maxwellT(T).pbubble) << fi.name;
  }
}

TEST(Solvers, SaturationTemperatureToPressureAndBack) {
  for (const Fluid *f : all()) {
    const auto &fi = f->info();
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
      // From just above the lower limit to 0.5 K below Tc, closer near both ends.
      const double u = 0.5 - 0.5 * std::cos(M_PI * i / n);
      const double T = fi.Tmin + 1e-3 + u * (fi.Tc - 0.5 - fi.Tmin - 1e-3);
      const double p = f->saturationT(T).pbubble;
      const double back = f->saturationP(p).Tbubble;
      EXPECT_LE(std::abs(back - T) / T, 1e-9) << fi.name << " T=" << T << " p=" << p;
    }
    // And in the last kelvin below Tc, where the equation's saturation pressure may pass
    // the stated critical pressure (R134a, R32).
    if (fi.blend)
      continue; // a blend's lines end at their own critical points, checked with the blends
    for (double below : {1.0, 0.3, 0.1, 0.03, 0.01, 0.003, 0.001}) {
      const double T = fi.Tc - below;
      const double p = f->saturationT(T).pbubble;
      const double back = f->saturationP(p).Tbubble;
      EXPECT_LE(std::abs(back - T) / T, 1e-9) << fi.name << " Tc - " << below << " p=" << p;
    }
  }
}

TEST(Solvers, PressureEnthalpyAndPressureEntropyReturnTheirState) {
  for (const Fluid *f : all()) {
    const auto &fi = f->info();
    // Liquid and vapour at three saturation pressures, and supercritical states.
    struct Case {
      double T, p;
    };
    std::vector<Case> cases;
    for (double frac : {0.15, 0.5, 0.85}) {
      const double Ts = fi.Tmin + frac * (fi.Tc - fi.Tmin);
      const double ps = f->saturationT(Ts).pbubble;
      cases.push_back({Ts - 10, ps});                        // subcooled liquid
      cases.push_back({std::min(Ts + 30, fi.Tmax - 1), ps}); // superheated vapour
    }
    cases.push_back({fi.Tc + 20, fi.pc * 1.5});
    cases.push_back({fi.Tc + 20, fi.pc * 0.5});
    cases.push_back({fi.Tc - 20, fi.pc * 1.5});
    for (const Case &c : cases) {
      if (c.T < fi.Tmin)
        continue;
      const State st = f->TP(c.T, c.p);
      const State byH = f->PH(c.p, st.h);
      const State byS = f->PS(c.p, st.s);
      const std::string where = fi.name + " T=" + std::to_string(c.T) + " p=" + std::to_string(c.p);
      EXPECT_NEAR(byH.T, c.T, 1e-9 * c.T) << where;
      EXPECT_NEAR(byS.T, c.T, 1e-9 * c.T) << where;
      EXPECT_EQ(byH.phase, st.phase) << where;
      EXPECT_EQ(byS.phase, st.phase) << where;
      EXPECT_NEAR(byH.h, st.h, 1e-6 * std::max(1.0, std::abs(st.h))) << where;
      EXPECT_NEAR(byS.s, st.s, 1e-9 * std::max(1e3, std::abs(st.s))) << where;
    }
    // Inside the dome: the quality comes back from h and from s (a blend's mixture at the
    // bubble pressure, its temperature inside the glide).
    const double Ts = 0.5 * (fi.Tmin + fi.Tc);
    const auto sat = f->saturationT(Ts);
    for (double x : {0.0, 0.3, 1.0}) {
      const State q = fi.blend ? f->PQ(sat.pbubble, x) : f->TQ(Ts, x);
      EXPECT_EQ(q.phase, Phase::twoPhase) << fi.name;
      const State byH = f->PH(sat.pbubble, q.h);
      const State byS = f->PS(sat.pbubble, q.s);
      EXPECT_NEAR(byH.x, x, 1e-9) << fi.name << " x=" << x;
      EXPECT_NEAR(byS.x, x, 1e-9) << fi.name << " x=" << x;
      EXPECT_NEAR(byH.T, q.T, 1e-7 * Ts) << fi.name << " x=" << x;
    }
  }
}

// Above the critical pressure, through the pseudo-critical line where cp peaks: the states
// of a temperature walk come back from their h and s.
TEST(Solvers, AboveTheCriticalPressureHAndSReturnTheirState) {
  for (const Fluid *f : all()) {
    const auto &fi = f->info();
    for (double ratio : {1.02, 1.5, 3.0}) {
      const double p = fi.pc * ratio;
      if (p > fi.pmax)
        continue;
      for (int i = 0; i <= 40; ++i) {
        const double T = fi.Tmin + 1 + (std::min(fi.Tmax, 2 * fi.Tc) - fi.Tmin - 2) * i / 40;
        const State st = f->TP(T, p);
        const std::string where =
            fi.name + " T=" + std::to_string(T) + " p/pc=" + std::to_string(ratio);
        const State byH = f->PH(p, st.h), byS = f->PS(p, st.s);
        EXPECT_NEAR(byH.T, T, 1e-9 * T) << where;
        EXPECT_NEAR(byS.T, T, 1e-9 * T) << where;
        EXPECT_EQ(byH.phase, st.phase) << where;
        EXPECT_NEAR(byH.rho, st.rho, 1e-8 * st.rho) << where;
      }
    }
  }
}

// A grid over the whole range of each equation, from just above the saturation pressure at
// its lower limit to its upper pressure and from its lower to its upper temperature: every
// single-phase state is found and comes back from its h and its s.
TEST(Solvers, EveryStateOfAGridOverTheRangeComesBack) {
  for (const Fluid *f : all()) {
    const auto &fi = f->info();
    const double p0 = f->saturationT(fi.Tmin).pbubble * 1.01;
    for (int i = 0; i <= 24; ++i)
      for (int j = 0; j <= 24; ++j) {
        const double T = fi.Tmin + 0.5 + (fi.Tmax - fi.Tmin - 1) * i / 24;
        const double p = p0 * std::pow(fi.pmax / p0, j / 24.0) * 0.999;
        const std::string where = fi.name + " T=" + std::to_string(T) + " p=" + std::to_string(p);
        State st;
        ASSERT_NO_THROW(st = f->TP(T, p)) << where;
        if (st.phase == Phase::twoPhase)
          continue; // inside a blend's glide
        State byH, byS;
        ASSERT_NO_THROW(byH = f->PH(p, st.h)) << where;
        ASSERT_NO_THROW(byS = f->PS(p, st.s)) << where;
        EXPECT_NEAR(byH.T, T, 1e-8 * T) << where;
        EXPECT_NEAR(byS.T, T, 1e-8 * T) << where;
      }
  }
}

TEST(Solvers, ThePhaseOnBothSidesOfTheDomeAndOfTheCriticalPoint) {
  for (const Fluid *f : all()) {
    const auto &fi = f->info();
    const double Ts = 0.5 * (fi.Tmin + fi.Tc);
    const double ps = f->saturationT(Ts).pbubble, pd = f->saturationT(Ts).pdew; // equal if pure
    struct Case {
      double T, p;
      Phase phase;
    };
    const Case cases[] = {
        {Ts, ps * 1.001, Phase::liquid},
        {Ts, pd * 0.999, Phase::vapour},
        {fi.Tc - 0.5, fi.pc * 1.01, Phase::liquid},
        {fi.Tc + 0.5, fi.pc * 0.99, Phase::vapour},
        {fi.Tc + 0.5, fi.pc * 1.01, Phase::supercritical},
    };
    for (const Case &c : cases) {
      const State st = f->TP(c.T, c.p);
      EXPECT_EQ(st.phase, c.phase) << fi.name << " T=" << c.T << " p=" << c.p;
      EXPECT_EQ(st.x, -1) << fi.name;
    }
    // The liquid side is the dense one, on both sides of the dome.
    EXPECT_GT(f->TP(Ts, ps * 1.001).rho, f->saturationT(Ts).rhoL * 0.999) << fi.name;
    EXPECT_LT(f->TP(Ts, pd * 0.999).rho, f->saturationT(Ts).rhoV * 1.001) << fi.name;
  }
}

// A (t, p) state's density is the root density() finds on its side of the dome, to the
// last bit: the state takes it beside the saturation it has worked out for its phase.
TEST(Solvers, TheStatesDensityIsTheDensityRootOfItsSide) {
  for (const Fluid *f : all()) {
    const auto &fi = f->info();
    for (const double share : {0.1, 0.5, 0.9}) {
      const double Ts = fi.Tmin + share * (fi.Tc - fi.Tmin);
      const auto sat = f->saturationT(Ts);
      struct Case {
        double p;
        Phase side;
      };
      for (const Case &c :
           {Case{sat.pbubble * 1.5, Phase::liquid}, Case{sat.pdew * 0.5, Phase::vapour}}) {
        const State st = f->TP(Ts, c.p);
        ASSERT_EQ(st.phase, c.side) << fi.name << " T=" << Ts;
        EXPECT_EQ(st.rho, f->density(Ts, c.p, c.side)) << fi.name << " T=" << Ts << " p=" << c.p;
      }
    }
  }
}

TEST(Solvers, StatesOutsideTheRangeOrFixingNothingAreRefused) {
  const Fluid &f = *find("R134a");
  const auto &fi = f.info();
  EXPECT_THROW(f.TP(fi.Tmin - 1, 1e5), RangeError);
  EXPECT_THROW(f.TP(fi.Tmax + 1, 1e5), RangeError);
  EXPECT_THROW(f.TP(300, fi.pmax * 1.01), RangeError);
  EXPECT_THROW(f.TP(300, -1), RangeError);
  EXPECT_THROW(f.TP(NAN, 1e5), RangeError);
  EXPECT_THROW(f.saturationT(fi.Tc + 1), RangeError);
  EXPECT_THROW(f.saturationP(fi.pc * 1.01), RangeError);
  EXPECT_THROW(f.TQ(300, 1.5), StateError);
  EXPECT_THROW(f.PQ(5e5, -0.1), StateError);
  EXPECT_THROW(f.PH(5e5, 1e7), RangeError); // far above the equation's upper temperature
}

// Molar mass (g/mol), critical point (K, MPa), triple point (K), upper limits (K, MPa),
// safety group (ISO 817) and GWP (IPCC AR4, 100 years; the HFOs as the EU F-gas rules list
// them) of every fluid, as its paper and the lists give them.
TEST(Solvers, EveryFluidCarriesItsData) {
  struct Expect {
    const char *name;
    double M, Tc, pc, Tt, Tmax, pmax;
    const char *group;
    double gwp;
  };
  const Expect expect[] = {
      {"R22", 86.468, 369.295, 4.99, 115.73, 550, 60, "A1", 1810},
      {"R134a", 102.032, 374.18, 4.05629, 169.85, 455, 70, "A1", 1430},
      {"R32", 52.024, 351.255, 5.782, 136.34, 435, 70, "A2L", 675},
      {"R290", 44.09562, 369.89, 4.2512, 85.525, 650, 1000, "A3", 3},
      {"R600a", 58.1222, 407.81, 3.629, 113.73, 575, 35, "A3", 3},
      {"R717", 17.03052, 405.56, 11.3634, 195.49, 725, 1000, "B2L", 0},
      {"R744", 44.0098, 304.1282, 7.3773, 216.592, 1100, 800, "A1", 1},
      {"R1234yf", 114.0415928, 367.85, 3.3822, 220, 410, 30, "A2L", 4},
      {"R1234ze(E)", 114.0416, 382.513, 3.6349, 169, 420, 100, "A2L", 7},
      // the blends: the reducing point of each equation, its lower limit for the triple point
      {"R404A", 97.6038, 345.27, 3.7348, 200, 450, 50, "A1", 3922},
      {"R407C", 86.2036, 359.345, 4.6317, 200, 450, 50, "A1", 1774},
      {"R410A", 72.5854, 344.494, 4.9012, 200, 450, 50, "A1", 2088},
      {"R507A", 98.8592, 343.765, 3.7049, 200, 450, 50, "A1", 3985},
  };
  ASSERT_EQ(all().size(), std::size(expect));
  for (const Expect &e : expect) {
    const Fluid *f = find(e.name);
    ASSERT_NE(f, nullptr) << e.name;
    const auto &fi = f->info();
    EXPECT_NEAR(fi.molarMass * 1e3, e.M, 1e-9) << e.name;
    EXPECT_NEAR(fi.Tc, e.Tc, 1e-9) << e.name;
    EXPECT_NEAR(fi.pc / 1e6, e.pc, 1e-9) << e.name;
    EXPECT_NEAR(fi.Ttriple, e.Tt, 1e-9) << e.name;
    EXPECT_NEAR(fi.Tmax, e.Tmax, 1e-9) << e.name;
    EXPECT_NEAR(fi.pmax / 1e6, e.pmax, 1e-9) << e.name;
    EXPECT_EQ(fi.safetyGroup, e.group) << e.name;
    EXPECT_EQ(fi.gwp, e.gwp) << e.name;
    EXPECT_FALSE(fi.sources.empty()) << e.name;
    EXPECT_EQ(fi.blend,
              std::string_view("R404A R407C R410A R507A").find(e.name) != std::string_view::npos)
        << e.name;
    // The equation's own critical point: its pressure at (Tc, ρc) is the stated pc.
    EXPECT_NEAR(f->pressure(fi.Tc, fi.rhoc) / fi.pc, 1, 2e-4) << e.name;
  }
  EXPECT_EQ(find("R12"), nullptr);
  EXPECT_EQ(find(""), nullptr);
}

} // namespace
