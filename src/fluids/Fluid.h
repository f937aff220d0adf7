#pragma once
// Refrigerant properties from reference equations of state in the reduced Helmholtz energy
// a/(RT) = α0(δ, τ) + αr(δ, τ), δ = ρ/ρr, τ = Tr/T. SI units throughout: K, Pa, kg/m³,
// J/kg, J/(kg·K), Pa·s, W/(m·K); the commands and windows convert for the user.
// Reference state IIR for every fluid: h = 200 kJ/kg, s = 1 kJ/(kg·K) for the saturated
// liquid at 0 °C (a blend: its bubble point at 0 °C).
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace refcalc::fluids {

// A state outside the range of the fluid's equation (temperature, pressure, enthalpy ...).
class RangeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Two inputs that fix no state (a quality outside 0...1, a quality above the critical
// point), or a solver that found none.
class StateError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// α (or one of its parts) and its partial derivatives in δ and τ.
struct Derivs {
  double a = 0, d = 0, t = 0, dd = 0, dt = 0, tt = 0; // α, ∂α/∂δ, ∂α/∂τ, ∂²/∂δ², ∂²/∂δ∂τ, ∂²/∂τ²
};

struct FluidInfo {
  std::string name;                    // "R134a", "R1234ze(E)", "R744" ...
  double molarMass = 0;                // kg/mol
  double Tc = 0, pc = 0, rhoc = 0;     // critical point (a blend: the values of its equation)
  double Ttriple = 0;                  // triple point (a blend: the equation's lower limit)
  double Tmin = 0, Tmax = 0, pmax = 0; // limits of the equation
  bool blend = false;                  // a pseudo-pure blend: bubble and dew lines differ
  std::string safetyGroup;             // ISO 817 / ASHRAE 34: "A1", "A2L", "A3", "B2L"
  double gwp = 0;                      // IPCC AR4, 100 years
  std::string sources;                 // the papers of its equations, short form
  // The equation's own reduction: δ = ρ/reducingRho, τ = reducingT/T; R = gasConstant.
  double reducingT = 0, reducingRho = 0; // K, kg/m³
  double gasConstant = 0;                // J/(kg·K)
};

// Every property the engine gives at one state.
struct State {
  double T = 0, p = 0, rho = 0, h = 0, s = 0;
  double cp = 0, cv = 0, w = 0; // single phase only (NaN inside the dome)
  double x = -1;                // quality inside the dome, otherwise -1
  enum class Phase { liquid, vapour, twoPhase, supercritical } phase = Phase::liquid;
};

// Saturation at one temperature or pressure. For a pure fluid Tbubble = Tdew and
// pbubble = pdew; for a blend the liquid is at its bubble point, the vapour at its dew point.
struct Saturation {
  double Tbubble = 0, Tdew = 0, pbubble = 0, pdew = 0;
  double rhoL = 0, rhoV = 0, hL = 0, hV = 0, sL = 0, sV = 0;
};

struct SaturationTable; // the fluid's own Maxwell saturation line, for starting values
struct SaturationFit;   // the same line as series, for speed

class Fluid {
public:
  Fluid();
  virtual ~Fluid();
  Fluid(const Fluid &) = delete;
  Fluid &operator=(const Fluid &) = delete;
  virtual const FluidInfo &info() const = 0;

  // The Helmholtz energy: the ideal-gas and the residual part at (δ, τ) of this fluid.
  virtual Derivs ideal(double delta, double tau) const = 0;
  // The ideal-gas part's derivatives alone (a may be left 0): what the Newton steps on h
  // need, without the logarithms of α0 itself.
  virtual Derivs idealDerivatives(double delta, double tau) const { return ideal(delta, tau); }
  virtual Derivs residual(double delta, double tau) const = 0;
  // The residual part with its δ-derivatives only (a, d, dd; t, dt, tt may be left 0): what
  // the density and saturation solves need at a fixed τ, at about half the work.
  virtual Derivs residualAtTau(double delta, double tau) const { return residual(delta, tau); }

  // Single-phase properties at (T, ρ) straight from the equation (the phase is named from
  // T and p alone; x = -1).
  virtual State atTRho(double T, double rho) const;
  double pressure(double T, double rho) const;
  // Density at (T, p) on the side of the dome the hint names (liquid or vapour root);
  // NaN when the equation has no such root there. A pseudo-pure blend finds its roots
  // without the Maxwell line, whose dome ends below the blend's own critical point.
  virtual double density(double T, double p, State::Phase hint) const;

  // Saturation; throws RangeError outside [Tmin, Tc] or below the pressure at Tmin.
  virtual Saturation saturationT(double T) const;
  virtual Saturation saturationP(double p) const;
  // The saturation (a blend: bubble) pressure alone, for the loops that need only it: one
  // series where saturationT evaluates seven.
  virtual double saturationPressure(double T) const;
  // The saturated liquid's (a blend: bubble) or vapour's (dew) density alone, likewise.
  double saturatedDensity(double T, bool liquid) const;

  // The equation's own phase equilibrium (equal p and Gibbs energy of liquid and vapour);
  // for a pure fluid this is saturationT/P, a pseudo-pure blend replaces those with its
  // bubble and dew lines but keeps these for the density roots.
  Saturation maxwellT(double T) const;
  Saturation maxwellP(double p) const;

  // Flash calculations; throw RangeError outside the equation's range and
  // StateError when the two inputs fix no state.
  State TP(double T, double p) const;
  virtual State PH(double p, double h) const;
  virtual State PS(double p, double s) const;
  State TQ(double T, double x) const; // a blend: x = 0 bubble, x = 1 dew only
  State PQ(double p, double x) const;

protected:
  // The Maxwell line from the series where they are made (lower limit to Tc − 1 K), the
  // equation itself elsewhere. The series keep h and s: a fluid sets its reference state
  // before it is first asked for a saturation.
  Saturation maxwellLineT(double T) const;
  Saturation maxwellLineP(double p) const;
  // density() below Tc with the Maxwell line `line` at T already worked out.
  double densityBeside(double T, double p, State::Phase hint, const Saturation &line) const;

private:
  const SaturationTable &table() const;
  const SaturationFit &fit() const;
  mutable std::once_flag tableOnce_, fitOnce_;
  mutable std::unique_ptr<SaturationTable> table_;
  mutable std::unique_ptr<SaturationFit> fit_;
};

// The fluids of the engine, in the order the pickers list them.
std::span<const Fluid *const> all();
const Fluid *find(std::string_view name); // nullptr when unknown

// Transport properties at (T, ρ), single phase (a saturated state takes ρ′ or ρ″).
double viscosity(const Fluid &f, double T, double rho);    // Pa·s
double conductivity(const Fluid &f, double T, double rho); // W/(m·K)
// Both at once, as the two above give them: what they share is worked out once.
struct Transport {
  double viscosity, conductivity;
};
Transport transportAt(const Fluid &f, double T, double rho);
double surfaceTension(const Fluid &f, double T); // N/m; NaN where none is published

} // namespace refcalc::fluids
