#pragma once
// Air properties (t in °C, humidity φ in percent) and in-tube heat transfer helpers.
#include <cstdint>

namespace refcalc {

inline constexpr double AirKinematicViscosity = 0.0000157; // m²/s
// Viscosity of refrigerant vapour: used as the kinematic viscosity in its Reynolds
// number and in its Prandtl number alike.
inline constexpr double VapourViscosity = 0.0000116;
inline constexpr double LaminarLimit = 2300;
inline constexpr double TurbulentLimit = 10000;

// Direction of heat flow seen from the stream.
enum class HeatFlowMode : std::uint8_t {
  Heated = 0, // the stream is heated by the wall
  Cooled = 1, // the stream is cooled by the wall
};

double AirDensity(double t);               // kg/m³
double AirPrandtl(double t);               // dry air
double SaturatedAirPrandtl(double t);      // φ = 100
double AirConductivity(double t);          // W/(m·K), dry air
double SaturatedAirConductivity(double t); // W/(m·K), φ = 100
double HumidAirPrandtl(double t, double phi);
double HumidAirConductivity(double t, double phi);
double Reynolds(double w, double d, double nu);
double InTubeNusselt(HeatFlowMode mode, double re, double pr, double d, double l);
// InTubeNusselt of one stream over the passes of a search, where only Re changes: the
// powers of its Prandtl number are made once, when a pass first needs them. The figures are
// InTubeNusselt's to the last bit.
class InTubeStream {
public:
  InTubeStream(HeatFlowMode mode, double pr, double d, double l)
      : mode_(mode), pr_(pr), d_(d), l_(l) {}
  double nusselt(double re);

private:
  HeatFlowMode mode_;
  double pr_, d_, l_;
  bool transitionMade_ = false, turbulentMade_ = false;
  double transition_ = 0, turbulent_ = 0; // Pr^0,3 and Pr^0,45 (heated) or Pr^0,35 (cooled)
};
double FrictionFactor(double re);

} // namespace refcalc
