#pragma once
// Default texts of the calculation windows' fields: one table for the windows,
// `refcalc calc` and the tests.
#include <span>

namespace refcalc {

struct FieldDefault {
  const char *component; // "Edit3"
  const char *text;      // "3000"
};

std::span<const FieldDefault> unitFieldDefaults(); // the 28 fields of the refrigeration-unit window
std::span<const FieldDefault> heatPumpFieldDefaults(); // the 26 fields of the heat-pump window
std::span<const FieldDefault> heatGainFieldDefaults(); // the edit fields of the heat-gain window

} // namespace refcalc
