#pragma once
// The three buttons of the refrigeration-unit window as core code. Each reads the
// window's fields through `in` when it converts them and writes through `out`.
// A field that does not convert throws ConversionError out of the press (run the
// press through runPress to turn it into the box); the program's own checks show
// their box through out.message() and end the press normally.
#include "calc/CalcIO.h"

namespace refcalc::unit {

void Button1Click(const FormFields &in,
                  CalcOutput &out); // "Испаритель": evaporator, condenser, compressor
void Button3Click(const FormFields &in, CalcOutput &out); // "Конденсатор"
void Button4Click(const FormFields &in, CalcOutput &out); // "Компрессор"

} // namespace refcalc::unit
