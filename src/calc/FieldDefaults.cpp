#include "calc/FieldDefaults.h"

namespace refcalc {

std::span<const FieldDefault> unitFieldDefaults() {
  return windowDefinition(WindowKind::Unit).fields;
}
std::span<const FieldDefault> heatPumpFieldDefaults() {
  return windowDefinition(WindowKind::HeatPump).fields;
}
std::span<const FieldDefault> heatGainFieldDefaults() {
  return windowDefinition(WindowKind::HeatGain).fields;
}

} // namespace refcalc
