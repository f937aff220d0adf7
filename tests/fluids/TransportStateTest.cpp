// Transport properties through the equation of state: the critical enhancement of the
// conductivity, the corresponding-states models, and the values at saturation.
#include "fluids/Fluid.h"
#include "fluids/Transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace fl = refcalc::fluids;
namespace tr = refcalc::fluids::transport;

namespace {

const fl::Fluid &fluid(std::string_view name) {
  const fl::Fluid *f = fl::find(name);
  if (f == nullptr)
    throw std::runtime_error(std::string(name) + " is not in the registry");
  return *f;
}

} // namespace

// Huber, Sykioti, Assael and Perkins 2016, the check values of the full correlation,
// critical enhancement from the Span–Wagner equation included (mW/(m·K), two decimals).
TEST(TransportState, CarbonDioxideConductivityWithItsCriticalEnhancement) {
  struct Row {
    double T, rho, lambda;
  };
  const Row table[] = {{250, 0, 12.99}, {250, 2, 13.05}, {250, 1058, 140.00}, {310, 400, 73.04}};
  const fl::Fluid &co2 = fluid("R744");
  for (const Row &r : table)
    EXPECT_NEAR(fl::conductivity(co2, r.T, r.rho) * 1e3, r.lambda, 0.005)
        << r.T << " K, " << r.rho << " kg/m³";
  // Near the critical point the enhancement is most of the value, far above it nothing.
  const double lambda = fl::conductivity(co2, 305, 467) * 1e3;
  const double background =
      tr::backgroundConductivityMilli(*tr::model("R744")->conductivity, 305, 467);
  EXPECT_GT(lambda, 2 * background);
  EXPECT_DOUBLE_EQ(fl::conductivity(co2, 500, 467) * 1e3,
                   tr::backgroundConductivityMilli(*tr::model("R744")->conductivity, 500, 467));
}

// Perkins and Huber 2011, table 2: both tetrafluoropropenes at (T, p), the density from the
// equation of state of the day and the conductivity with its critical enhancement.
// R1234yf's density is Richter's equation, ours, so it is held to its printed digits; that
// of R1234ze(E) came from an earlier equation than Thol and Lemmon's (2016), 0.05 % from
// ours, so the conductivity is taken at the printed density. The paper's enhancement used a
// viscosity of its day, ours that of Huber and Assael (2016, after the paper), so the printed
// conductivity is met within half a unit of its last digit plus 15 % of the enhancement:
// 0.0003 mW/(m·K) in the gas, 0.01-0.03 in the liquid, where a mistyped coefficient of the
// background moves it by tenths.
TEST(TransportState, TetrafluoropropeneConductivityCheckValues) {
  struct Row {
    const char *fluid;
    double T, p; // K, Pa
    double rho;  // kg/m³ as printed
    int rhoDecimals;
    bool ourEquation; // the printed density is that of our equation of state
    double lambda;    // mW/(m·K) as printed
    int lambdaDecimals;
  };
  const Row table[] = {
      {"R1234yf", 250, 5e4, 2.80006, 5, true, 9.8481, 4},
      {"R1234yf", 300, 1e5, 4.671553, 6, true, 13.996, 3},
      {"R1234yf", 250, 2e7, 1299.50, 2, true, 88.574, 3},
      {"R1234yf", 300, 2e7, 1182.05, 2, true, 75.245, 3},
      {"R1234ze(E)", 250, 5e4, 2.80451, 5, false, 9.8503, 4},
      {"R1234ze(E)", 300, 1e5, 4.67948, 5, false, 13.933, 3},
      {"R1234ze(E)", 250, 2e7, 1349.37, 2, false, 100.66, 2},
      {"R1234ze(E)", 300, 2e7, 1233.82, 2, false, 85.389, 3},
  };
  for (const Row &r : table) {
    const fl::Fluid &f = fluid(r.fluid);
    const std::string where =
        std::string(r.fluid) + " " + std::to_string(r.T) + " K, " + std::to_string(r.p) + " Pa";
    const auto phase = r.p > 1e6 ? fl::State::Phase::liquid : fl::State::Phase::vapour;
    const double rho = f.density(r.T, r.p, phase);
    if (r.ourEquation) {
      EXPECT_NEAR(rho, r.rho, 0.5 * std::pow(10.0, -r.rhoDecimals)) << where;
    } else {
      // The two equations of R1234ze(E) differ by up to 0.05 % here.
      EXPECT_NEAR(rho, r.rho, 1e-3 * r.rho) << where;
    }
    const double lambda = fl::conductivity(f, r.T, r.rho) * 1e3;
    const double enhancement =
        lambda - tr::backgroundConductivityMilli(*tr::model(r.fluid)->conductivity, r.T, r.rho);
    EXPECT_GT(enhancement, 0) << where;
    EXPECT_NEAR(lambda, r.lambda, 0.5 * std::pow(10.0, -r.lambdaDecimals) + 0.15 * enhancement)
        << where;
  }
}

// Monogenidou, Assael and Huber 2018 (conductivity), their check value with the critical
// enhancement: 264.145394 mW/(m·K) at 390 K and 415 kg/m³. Their enhancement came from an
// equation of state of 2018, ours from Gao et al.'s as published in 2023; the two lie
// 0.016 mW/(m·K) apart, 0.2 % of the enhancement (9.4), held here within 0.5 % of it.
TEST(TransportState, AmmoniaConductivityWithItsCriticalEnhancement) {
  const fl::Fluid &nh3 = fluid("R717");
  const double lambda = fl::conductivity(nh3, 390, 415) * 1e3;
  const double enhancement =
      lambda - tr::backgroundConductivityMilli(*tr::model("R717")->conductivity, 390, 415);
  EXPECT_GT(enhancement, 5);
  EXPECT_NEAR(lambda, 264.145394, 5e-7 + 0.005 * enhancement);
}

// Geller 2000, the viscosity of the saturated liquid (bubble point) and vapour (dew point)
// of the four blends at -30 and +60 °C as his paper prints them (μPa·s). His densities were
// not ours (the paper predates Lemmon's pseudo-pure equations of 2003), and the liquid's steep
// polynomial in ρ shows the difference: the liquid agrees within 2 % (0.07-1.9 %), the vapour
// within 1 % (0.05-0.85 %). A mistyped coefficient moves these by far more.
TEST(TransportState, BlendViscosityAtSaturationAsGellerPrintsIt) {
  struct Row {
    const char *fluid;
    double T;         // K
    bool vapour;      // dew-point vapour, else bubble-point liquid
    double viscosity; // μPa·s
  };
  const Row table[] = {
      {"R404A", 243.15, false, 264.67}, {"R404A", 243.15, true, 10.13},
      {"R404A", 333.15, false, 73.92},  {"R404A", 333.15, true, 18.56},
      {"R407C", 243.15, false, 304.18}, {"R407C", 243.15, true, 9.83},
      {"R407C", 333.15, false, 95.96},  {"R407C", 333.15, true, 16.38},
      {"R410A", 243.15, false, 238.61}, {"R410A", 243.15, true, 10.37},
      {"R410A", 333.15, false, 70.71},  {"R410A", 333.15, true, 19.19},
      {"R507A", 243.15, false, 284.59}, {"R507A", 243.15, true, 9.83},
      {"R507A", 333.15, false, 74.37},  {"R507A", 333.15, true, 19.35},
  };
  for (const Row &r : table) {
    const fl::Fluid &f = fluid(r.fluid);
    const fl::Saturation s = f.saturationT(r.T);
    const double eta = fl::viscosity(f, r.T, r.vapour ? s.rhoV : s.rhoL) * 1e6;
    EXPECT_NEAR(eta, r.viscosity, (r.vapour ? 0.01 : 0.02) * r.viscosity)
        << r.fluid << " " << r.T << " K " << (r.vapour ? "dew vapour" : "bubble liquid");
  }
}

// The dilute gas of the corresponding-states models is kinetic theory with Neufeld's Ω(2,2);
// nitrogen with its Lennard-Jones parameters of Svehla (NASA TR R-132, 1962: σ = 0.3798 nm,
// ε/k = 71.4 K) gives its measured viscosity at 300 K, 17.89 μPa·s, within the 2 % such
// parameters are good for (the papers' 0.021357 in its place would give 14.1).
TEST(TransportState, KineticTheoryDiluteGasOfTheCorrespondingStates) {
  tr::Viscosity nitrogen;
  nitrogen.dilute = tr::Dilute::neufeld;
  nitrogen.M = 28.0134;
  nitrogen.sigma = 0.3798;
  nitrogen.epsK = 71.4;
  EXPECT_NEAR(tr::dilutePart(nitrogen, 300), 17.89, 0.36);
}

// A fluid conformal with itself: f = h = 1 at every state, on both sides of the dome and
// above the critical point.
TEST(TransportState, ConformalStateOfAFluidWithItselfIsTheStateItself) {
  const fl::Fluid &r134a = fluid("R134a");
  for (double T : {220.0, 300.0, 380.0, 450.0})
    for (double rho : {2.0, 60.0, 512.0, 1300.0}) {
      const tr::Conformal c = tr::conformalState(r134a, r134a, T, rho);
      EXPECT_TRUE(c.converged) << T << " K, " << rho << " kg/m³";
      EXPECT_NEAR(c.f, 1, 1e-9) << T << " K, " << rho << " kg/m³";
      EXPECT_NEAR(c.h, 1, 1e-9) << T << " K, " << rho << " kg/m³";
    }
}

// Every fluid of the registry has its transport at saturation from its triple point region
// to near Tc: finite, positive, the liquid more viscous and more conducting than its vapour,
// both viscosities rising towards the cold end of the liquid; the surface tension falls to
// zero at Tc where a correlation is published.
TEST(TransportState, EveryFluidAlongItsSaturationLine) {
  for (const fl::Fluid *f : fl::all()) {
    const fl::FluidInfo &info = f->info();
    ASSERT_NE(tr::model(info.name), nullptr) << info.name;
    double lastMuL = INFINITY;
    for (double u : {0.05, 0.25, 0.5, 0.75, 0.95}) {
      const double T = info.Tmin + u * (info.Tc - 1 - info.Tmin);
      const fl::Saturation s = f->saturationT(T);
      const double muL = fl::viscosity(*f, T, s.rhoL), muV = fl::viscosity(*f, T, s.rhoV);
      const double lamL = fl::conductivity(*f, T, s.rhoL), lamV = fl::conductivity(*f, T, s.rhoV);
      EXPECT_TRUE(muV > 0 && muL > muV) << info.name << " " << T << " K: " << muL << " " << muV;
      EXPECT_TRUE(lamV > 0 && lamL > lamV)
          << info.name << " " << T << " K: " << lamL << " " << lamV;
      EXPECT_LT(muL, lastMuL) << info.name << " " << T << " K";
      lastMuL = muL;
      const double sigma = fl::surfaceTension(*f, T);
      if (!std::isnan(sigma)) {
        EXPECT_GT(sigma, 0) << info.name;
      }
    }
    const double sigmaC = fl::surfaceTension(*f, info.Tc);
    EXPECT_TRUE(std::isnan(sigmaC) || sigmaC == 0) << info.name;
  }
}

// Viscosity and conductivity together are each of them alone, to the last bit: on both
// sides of the dome, in the dilute gas, above Tc, and where no state can be had.
TEST(TransportState, BothAtOnceAreEachAlone) {
  for (const fl::Fluid *f : fl::all()) {
    const fl::FluidInfo &info = f->info();
    for (double u : {0.05, 0.4, 0.8, 0.97}) {
      const double T = info.Tmin + u * (info.Tc - 1 - info.Tmin);
      const fl::Saturation s = f->saturationT(T);
      for (const double rho : {s.rhoL, s.rhoV, s.rhoV * 1e-3, 0.0}) {
        const fl::Transport both = fl::transportAt(*f, T, rho);
        EXPECT_EQ(both.viscosity, fl::viscosity(*f, T, rho)) << info.name << " " << T << " " << rho;
        EXPECT_EQ(both.conductivity, fl::conductivity(*f, T, rho))
            << info.name << " " << T << " " << rho;
      }
    }
    const double above = 1.2 * info.Tc;
    const fl::Transport gas = fl::transportAt(*f, above, info.rhoc);
    EXPECT_EQ(gas.viscosity, fl::viscosity(*f, above, info.rhoc)) << info.name;
    EXPECT_EQ(gas.conductivity, fl::conductivity(*f, above, info.rhoc)) << info.name;
    const fl::Transport none = fl::transportAt(*f, NAN, info.rhoc);
    EXPECT_TRUE(std::isnan(none.viscosity) && std::isnan(none.conductivity)) << info.name;
  }
}

// The corresponding-states fluids along their saturation line in steps of 0.01 K: the
// conformal state is solved at every point, and neither viscosity nor conductivity of the
// liquid or the vapour jumps between neighbours. A smooth property changes by about
// |d ln y/dT| ΔT between neighbours, at most about 5e-4 per 0.01 K here (R22's cold
// liquid viscosity); where R32's vapour stops having an exact match (233.79 K) the factors
// turn with a square-root kink, 0.16 % over the first 0.01 K and half that the next. 2e-3
// holds both, while a switch of branch or a fall back to the fixed factors moved them by
// 0.5-8 %.
TEST(TransportState, CorrespondingStatesAreSmoothAlongTheSaturationLine) {
  struct Row {
    const char *fluid;
    const char *reference;
  };
  const Row table[] = {{"R32", "R290"}, {"R22", "R134a"}};
  constexpr double step = 0.01, bound = 2e-3;
  for (const Row &r : table) {
    const fl::Fluid &f = fluid(r.fluid), &ref = fluid(r.reference);
    const fl::FluidInfo &info = f.info();
    const double Tfrom = info.Tmin + 0.5, Tto = info.Tc - 5;
    const int n = static_cast<int>((Tto - Tfrom) / step);
    double last[4] = {NAN, NAN, NAN, NAN};
    int unsolved = 0, jumps = 0;
    for (int i = 0; i <= n; ++i) {
      const double T = Tfrom + i * step;
      const fl::Saturation s = f.saturationT(T);
      double now[4];
      const double rhos[2] = {s.rhoL, s.rhoV};
      for (int side = 0; side < 2; ++side) {
        const double rho = rhos[side];
        if (!tr::conformalState(f, ref, T, rho).converged && ++unsolved <= 5)
          ADD_FAILURE() << r.fluid << " " << T << " K, " << (side ? "vapour" : "liquid")
                        << ": the conformal state is not solved";
        const fl::Transport t = fl::transportAt(f, T, rho);
        now[side] = t.viscosity;
        now[2 + side] = t.conductivity;
      }
      for (int k = 0; k < 4; ++k) {
        const double change = std::abs(now[k] / last[k] - 1);
        if (i > 0 && !(change < bound) && ++jumps <= 5)
          ADD_FAILURE() << r.fluid << " " << T << " K: " << (k < 2 ? "μ" : "λ")
                        << (k % 2 ? "″" : "′") << " changes by " << change << " from " << T - step
                        << " K";
        last[k] = now[k];
      }
    }
    EXPECT_EQ(unsolved, 0) << r.fluid;
    EXPECT_EQ(jumps, 0) << r.fluid;
  }
}

// The same along isobars of the superheated vapour, 0.01 K apart from just above the dew
// point over 100 K: at low pressure R32's vapour passes the fold where its exact match
// appears (0.2 bar, 210 K) and two matches lie side by side; the one taken must stay the
// same branch (settling on the other moved the viscosity by 0.6 %).
TEST(TransportState, CorrespondingStatesAreSmoothAlongVapourIsobars) {
  struct Row {
    const char *fluid;
    const char *reference;
    double p; // Pa
  };
  const Row table[] = {{"R32", "R290", 5e3}, {"R32", "R290", 2e4},  {"R32", "R290", 1e5},
                       {"R32", "R290", 1e6}, {"R22", "R134a", 1e3}, {"R22", "R134a", 1e5},
                       {"R22", "R134a", 1e6}};
  constexpr double step = 0.01, bound = 2e-3;
  for (const Row &r : table) {
    const fl::Fluid &f = fluid(r.fluid), &ref = fluid(r.reference);
    const double Tdew = f.saturationP(r.p).Tdew;
    double last[2] = {NAN, NAN};
    int unsolved = 0, jumps = 0;
    for (int i = 1; i <= 10000; ++i) {
      const double T = Tdew + i * step;
      const double rho = f.density(T, r.p, fl::State::Phase::vapour);
      if (!tr::conformalState(f, ref, T, rho).converged)
        ++unsolved;
      const fl::Transport t = fl::transportAt(f, T, rho);
      const double now[2] = {t.viscosity, t.conductivity};
      for (int k = 0; k < 2; ++k) {
        const double change = std::abs(now[k] / last[k] - 1);
        if (i > 1 && !(change < bound) && ++jumps <= 5)
          ADD_FAILURE() << r.fluid << " " << r.p << " Pa, " << T << " K: " << (k ? "λ" : "μ")
                        << " changes by " << change;
        last[k] = now[k];
      }
    }
    EXPECT_EQ(unsolved, 0) << r.fluid << " " << r.p << " Pa";
    EXPECT_EQ(jumps, 0) << r.fluid << " " << r.p << " Pa";
  }
}
