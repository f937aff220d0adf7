#include "heatpump/HeatPumpCalc.h"

#include "calc/UnitPress.h"

namespace refcalc::heatpump {

// The unit's press scripts with water on the outer sides.
void Button1Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Evaporator, Carrier::Water, in, out);
}

void Button3Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Condenser, Carrier::Water, in, out);
}

void Button4Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Compressor, Carrier::Water, in, out);
}

} // namespace refcalc::heatpump
