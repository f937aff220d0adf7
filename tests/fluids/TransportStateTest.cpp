// Transport properties through the equation of state: the critical enhancement of the
// conductivity, the corresponding-states models, and the values at saturation.
#include "fluids/Fluid.h"
#include "fluids/Transport.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Perkins and Huber 2011, table 2: R1234yf at (T, p), the density from Richter's equation
// and the conductivity with its critical enhancement, to the printed digits (here with the
// viscosity of Huber and Assael 2016 in the enhancement).
TEST(TransportState, TetrafluoropropeneConductivityCheckValues) {
  struct Row {
    double T, p; // K, Pa
    double rho;  // kg/m³ as printed
    int rhoDecimals;
    double lambda; // mW/(m·K) as printed
    int lambdaDecimals;
  };
  const Row table[] = {{250, 5e4, 2.80006, 5, 9.8482, 4},
                       {300, 1e5, 4.671553, 6, 13.996, 3},
                       {250, 2e7, 1299.50, 2, 88.580, 3},
                       {300, 2e7, 1182.05, 2, 75.254, 3}};
  const fl::Fluid &f = fluid("R1234yf");
  for (const Row &r : table) {
    const auto phase = r.p > 1e6 ? fl::State::Phase::liquid : fl::State::Phase::vapour;
    const double rho = f.density(r.T, r.p, phase);
    EXPECT_NEAR(rho, r.rho, 0.5 * std::pow(10.0, -r.rhoDecimals)) << r.T << " K, " << r.p << " Pa";
    EXPECT_NEAR(fl::conductivity(f, r.T, rho) * 1e3, r.lambda,
                0.5 * std::pow(10.0, -r.lambdaDecimals))
        << r.T << " K, " << r.p << " Pa";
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
