#pragma once
// What flows over the outside of the two exchangers: air in the refrigeration unit,
// water in the heat pump. The water properties are fixed values.
#include <cstdint>

namespace refcalc {

enum class Carrier : std::uint8_t { Air, Water };

inline constexpr double WaterPrandtl = 5.5;
inline constexpr double WaterConductivity = 0.6;               // W/(m·K)
inline constexpr double WaterKinematicViscosity = 0.000000805; // m²/s
inline constexpr double WaterDensity = 1000;                   // kg/m³

} // namespace refcalc
