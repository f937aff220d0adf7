#pragma once
// The refrigerant as the unit's calculations see it: the properties they take at the
// method's states, in the method's units (°C, bar absolute, otherwise SI). "R22" is the
// method's own correlations with its fixed numbers; every other choice takes each property
// from the fluid's equation of state, R22 included ("R22-EOS").
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace refcalc {

namespace fluids {
class Fluid;
}

// The id of the method's own correlations: the default of every case and window.
inline constexpr std::string_view MethodR22 = "R22";
// The id of R22 through its equation of state.
inline constexpr std::string_view EquationR22 = "R22-EOS";

class FluidProps {
public:
  virtual ~FluidProps() = default;
  // The id cases and saved files hold: "R22", "R22-EOS", "R134a" ...
  virtual std::string_view id() const = 0;
  // The engine's fluid behind it; null for the method's correlations.
  virtual const fluids::Fluid *fluid() const = 0;

  // The vapour's saturation pressure at its dew temperature t, and back.
  virtual double satPressure(double t) const = 0;
  virtual double satTemperature(double p) const = 0;
  // The saturated liquid of the pressure whose dew temperature is t (its bubble point).
  virtual double liquidEnthalpy(double t) const = 0;
  virtual double liquidDensity(double t) const = 0;
  virtual double liquidSpecificHeat(double t) const = 0;
  virtual double liquidViscosity(double t) const = 0;
  virtual double liquidConductivity(double t) const = 0;
  // The latent heat at that pressure: dew vapour less bubble liquid.
  virtual double latentHeat(double t) const = 0;
  // The saturated vapour at dew temperature t.
  virtual double vapourDensity(double t) const = 0;
  // Vapour at t on pressure p (the saturated vapour where p is satPressure(t)).
  virtual double vapourEnthalpy(double t, double p) const = 0;
  virtual double vapourSpecificHeat(double t, double p) const = 0;
  virtual double vapourConductivity(double t, double p) const = 0;
  // The saturated vapour's kinematic viscosity μ″/ρ″ (its Reynolds numbers) and its
  // dynamic viscosity (its Prandtl numbers); the correlations use one constant for both.
  virtual double vapourKinematicViscosity(double t) const = 0;
  virtual double vapourViscosity(double t) const = 0;
  // The factor of the condensation coefficient at tk: Nusselt's film group of the fluid
  // over that of R22's equation at 55 °C (1 for the correlations).
  virtual double condensingFactor(double tk) const = 0;
  // The saturation temperatures the equation spans, °C (the lower limit and Tc); the
  // superheated vapour up to vapourMax. Empty for the correlations.
  struct Range {
    double saturationMin = 0, saturationMax = 0, vapourMax = 0;
  };
  virtual std::optional<Range> range() const = 0;
  // The bubble temperature of the pressure whose dew temperature is t (t for a pure fluid).
  virtual double bubbleTemperature(double t) const = 0;
  // The saturated vapour's entropy at dew temperature t, J/(kg·K); NaN for the correlations,
  // which have none.
  virtual double vapourEntropy(double t) const = 0;
  // The state of pressure p (bar) and entropy s: its temperature (°C) and enthalpy (J/kg);
  // NaN where the equation gives none, and always for the correlations.
  struct EntropyState {
    double t = 0, h = 0;
  };
  virtual EntropyState stateAtEntropy(double p, double s) const = 0;
  // The enthalpy of the single-phase state at t on pressure p, liquid or vapour as the
  // equation has it there; empty outside the equation, and always for the correlations.
  virtual std::optional<double> stateEnthalpy(double t, double p) const = 0;
};

// The method's correlations: one object for every press.
const FluidProps &methodR22();

// The properties of a fluid by its id, made for one press (its saturated states worked
// out once each); null for an unknown id.
std::unique_ptr<FluidProps> fluidProps(std::string_view id);

// Whether an id names a choice: "R22", "R22-EOS" or a fluid of the engine.
bool knownRefrigerant(std::string_view id);

// The choices in the order the pickers list them, with their captions.
struct RefrigerantChoice {
  std::string id;
  std::string caption;
};
std::span<const RefrigerantChoice> refrigerantChoices();

// The box of a boiling or condensing temperature the fluid's equation cannot take as a
// saturated state (at or below its lower limit, at or above its critical temperature);
// empty where it can, and always for the correlations.
std::optional<std::string> saturationStop(const FluidProps &f, double t, bool boiling);

} // namespace refcalc
