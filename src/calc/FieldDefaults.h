#pragma once
// Default texts of the calculation windows' fields, as the window definitions hold them.
#include "calc/WindowDefinition.h"

#include <span>

namespace refcalc {

using FieldDefault = FieldDefinition;

std::span<const FieldDefault> unitFieldDefaults(); // the 28 fields of the refrigeration-unit window
std::span<const FieldDefault> heatPumpFieldDefaults(); // the 26 fields of the heat-pump window
std::span<const FieldDefault> heatGainFieldDefaults(); // the edit fields of the heat-gain window

} // namespace refcalc
