#pragma once
// The buttons of the refrigeration-unit and heat-pump windows by the windows' names, as the
// tests press them: each is the one press of both windows with the window's carrier.
#include "calc/UnitPress.h"

namespace refcalc::unit {

inline void Button1Click(const FormFields &in, CalcOutput &out) { // "Испаритель"
  pressUnitButton(UnitButton::Evaporator, Carrier::Air, in, out);
}
inline void Button3Click(const FormFields &in, CalcOutput &out) { // "Конденсатор"
  pressUnitButton(UnitButton::Condenser, Carrier::Air, in, out);
}
inline void Button4Click(const FormFields &in, CalcOutput &out) { // "Компрессор"
  pressUnitButton(UnitButton::Compressor, Carrier::Air, in, out);
}

} // namespace refcalc::unit

namespace refcalc::heatpump {

inline void Button1Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Evaporator, Carrier::Water, in, out);
}
inline void Button3Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Condenser, Carrier::Water, in, out);
}
inline void Button4Click(const FormFields &in, CalcOutput &out) {
  pressUnitButton(UnitButton::Compressor, Carrier::Water, in, out);
}

} // namespace refcalc::heatpump
