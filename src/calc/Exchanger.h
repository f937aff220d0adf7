#pragma once
// The fixed values the evaporator and the condenser share.
#include <numbers>

namespace refcalc {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double FinThickness = 0.0002; // m
// No input may keep a circuit search running: z + 0.25 stops changing near 1E16.
inline constexpr long MaxSearchPasses = 100000;

} // namespace refcalc
