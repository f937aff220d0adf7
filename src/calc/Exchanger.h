#pragma once
// What the evaporator, condenser and compressor calculations share: the conversion of a
// field text when the calculation needs it, and the fixed values of both exchangers.
#include "calc/CalcIO.h"
#include "calc/Convert.h"

#include <numbers>

namespace refcalc {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double FinThickness = 0.0002; // m
// No input may keep a circuit search running: z + 0.25 stops changing near 1E16.
inline constexpr long MaxSearchPasses = 100000;

// The field's text as a number, or the ConversionError that ends the press.
inline double field(const FormFields &in, const char *name) { return textToFloat(in.text(name)); }

} // namespace refcalc
