#pragma once
// The heat-pump window's three buttons: the unit calculations with water sides.
#include "calc/CalcIO.h"

namespace refcalc::heatpump {

void Button1Click(const FormFields &in, CalcOutput &out); // evaporator, condenser, compressor
void Button3Click(const FormFields &in, CalcOutput &out); // condenser
void Button4Click(const FormFields &in, CalcOutput &out); // compressor

} // namespace refcalc::heatpump
