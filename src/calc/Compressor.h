#pragma once
// The compressor calculation, the same for the refrigeration unit and the heat pump:
// mass flow, power, refrigerating and heating coefficients.
#include "calc/CalcIO.h"

namespace refcalc {

// Appends the compressor lines and report section. A field that does not convert
// throws ConversionError; a mass-flow series that cannot end shows its message.
void runCompressor(const FormFields &in, CalcOutput &out);

} // namespace refcalc
