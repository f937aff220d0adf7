/*
 * Forwards each button of the unit window to pressUnitButton with the air carrier and no record,
 * so the results leave through `out` alone.
 */
#include "calc/UnitCalc.h"

#include "calc/UnitPress.h"

namespace refcalc::unit {

void Button1Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Evaporator, Carrier::Air, in, out);
}

void Button3Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Condenser, Carrier::Air, in, out);
}

void Button4Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Compressor, Carrier::Air, in, out);
}

} // namespace refcalc::unit
