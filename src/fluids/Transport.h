#pragma once
// Viscosity and thermal conductivity correlations of the refrigerants, in the shapes their
// papers give them. One model per fluid lives in TransportData.cpp with its sources; the
// viscosity(), conductivity() and surfaceTension() of Fluid.h pick it by the fluid's name.
//
// Units inside the models: μPa·s and mW/(m·K); T in K, ρ in kg/m³. Each term list carries a
// scale that turns the paper's own unit into these (1e6 for a paper in Pa·s, and so on), so
// the coefficients stay as printed.
#include <span>
#include <string_view>
#include <vector>

namespace refcalc::fluids {
class Fluid;
}

namespace refcalc::fluids::transport {

struct Power { // n x^t
  double n = 0, t = 0;
};
struct Term { // n τ^t δ^d exp(−g δ^c)
  double n = 0, t = 0, d = 0, g = 0, c = 0;
};
struct Gauss { // n exp(−b (τ − 1)² − e (δ − 1)²)
  double n = 0, b = 0, e = 0;
};

enum class Dilute {
  none,
  chapmanEnskog,     // 0.021357 √(M T) / (σ² Ω), ln Ω = Σ a_i (ln T*)^i
  neufeld,           // 0.0266958 √(M T) / (σ² Ω), Ω(2,2) of Neufeld, Janzen and Aziz (1972)
  powers,            // Σ n (T/Tdilute)^t
  laeseckeCO2,       // Laesecke and Muzny (2017), eq. 4
  herrmannIsobutane, // Herrmann and Vogel (2018), eq. 9
  rational           // (n0 + n1 T + n2 T² + n3 T³) / (n4 + n5 T + T²), T in K
};

struct Viscosity {
  std::string_view source;
  Dilute dilute = Dilute::none;
  double M = 0, sigma = 0, epsK = 0; // g/mol, nm, K
  std::vector<double> lnOmega{};     // Chapman–Enskog collision integral
  double Tdilute = 1;
  std::vector<Power> diluteTerms{}; // powers of T/Tdilute, or a special form's constants
  double diluteScale = 1;

  // Initial density (Rainwater–Friend): η0 · B*(T/Tvirial) · virialVolume · ρ, with
  // virialVolume = N_A σ³/M unless the paper gives it (m³/kg).
  std::vector<Power> virial{};
  double Tvirial = 0, virialVolume = 0;

  // The rest in τ = Tred/T and δ = ρ/ρred.
  double Tred = 1, rhoRed = 1;
  std::vector<Term> terms{};
  std::vector<Gauss> gauss{};
  // Free-volume term: [Σ f τ^t δ^d] · (1/(δ0 − δ) − 1/δ0), δ0 = Σ g τ^h / Σ p τ^q.
  std::vector<Term> freeVolume{};
  std::vector<Power> delta0Num{}, delta0Den{};
  double residualScale = 1;
  // Laesecke and Muzny (2017), eq. 7: ηtL [c1 Tr δ³ + (δ² + δ^γ)/(Tr − c2)],
  // Tr = T/Ttriple, δ = ρ/ρtL, ηtL from the triple-point liquid.
  double lmC1 = 0, lmC2 = 0, lmGamma = 0, lmTtriple = 0, lmRhoTL = 0;
  // Huber and Assael (2016), c1 ... c9 as printed: Tr^(1/2) δ^(2/3) [c1 + c2 δ + c3 δ² +
  // (c4 δ + c5 δ⁶ + c6 δ Tr² + c7 δ⁵ Tr) / (c8 Tr + c9 δ Tr)], Tr = T/Tred, δ = ρ/ρred.
  std::vector<double> huberAssael{};
};

// Simplified Olchowy–Sengers critical enhancement.
struct Critical {
  double R0 = 1.03, xi0 = 0.194e-9, Gamma = 0.0496, qDinv = 0.5e-9, Tref = 0; // Tref 0: 1.5 Tc
  double nu = 0.63, gamma = 1.239;
};

struct Conductivity {
  std::string_view source;
  // Dilute gas: Σ A (T/Tdilute)^n / Σ B (T/Tdilute)^m (a missing denominator is 1).
  double Tdilute = 1;
  std::vector<Power> num{}, den{};
  double diluteScale = 1;
  double Tred = 1, rhoRed = 1;
  std::vector<Term> terms{}; // in τ = Tred/T, δ = ρ/ρred
  double residualScale = 1;
  bool critical = false;
  Critical crit;
};

// Extended corresponding states (Huber, Laesecke and Perkins 2003; McLinden, Klein and
// Perkins 2000): a fluid's residual viscosity and conductivity from those of a reference
// fluid at the conformal state, with the shape factors from the two equations of state.
struct Ecs {
  std::string_view source;
  std::string_view reference; // name of the reference fluid
  const Viscosity *refViscosity = nullptr;
  const Conductivity *refConductivity = nullptr;
  double sigma = 0, epsK = 0; // nm, K (dilute gas through Neufeld's Ω)
  std::vector<Power> psi{};   // viscosity shape function Σ c (ρ/ρc)^k
  std::vector<Power> chi{};   // conductivity shape function
  std::vector<Power> fint{};  // Eucken factor Σ a T^t
  Critical crit;
};

struct SurfaceTension {
  std::string_view source;
  std::vector<Power> terms{}; // σ = Σ σi (1 − T/Tc)^ni, N/m
};

struct Model {
  std::string_view fluid;
  std::string_view summary; // the README's one-line account: method and accuracy
  const Viscosity *viscosity = nullptr;
  const Conductivity *conductivity = nullptr;
  const Ecs *ecs = nullptr; // where viscosity or conductivity is missing
  const SurfaceTension *surface = nullptr;
};

std::span<const Model> models();
const Model *model(std::string_view fluid);

// The correlations alone, at (T, ρ), in μPa·s and mW/(m·K): what the papers' check values
// print. The background conductivity leaves the critical enhancement out.
double viscosityMicro(const Viscosity &m, double T, double rho);
double dilutePart(const Viscosity &m, double T);
double backgroundConductivityMilli(const Conductivity &m, double T, double rho);

// What the critical enhancement takes from the equation of state at one state.
struct EosPoint {
  double cp = 0, cv = 0; // J/(kg·K)
  double drhodp = 0;     // (∂ρ/∂p)_T, kg/(m³·Pa)
};
EosPoint eosPoint(const Fluid &f, double T, double rho);
// λc in mW/(m·K); eta in μPa·s.
double criticalEnhancementMilli(const Fluid &f, const Critical &c, double T, double rho,
                                double eta);

// The conformal state of the reference fluid for (T, ρ) of the fluid: T0 = T/f, ρ0 = ρ·h
// (molar densities), from equal residual Helmholtz energy and compressibility factor.
// `converged`: solved; `exact`: both conditions met (else the nearest match on the curve of
// equal α^r, where no reference state meets both).
struct Conformal {
  double f = 1, h = 1;
  bool converged = false;
  bool exact = false;
};
Conformal conformalState(const Fluid &fluid, const Fluid &reference, double T, double rho);

} // namespace refcalc::fluids::transport
