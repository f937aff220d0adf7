#include "heatpump/HeatPumpCalc.h"

#include "calc/Compressor.h"
#include "calc/Condenser.h"
#include "calc/Evaporator.h"

namespace refcalc::heatpump {

void Button1Click(const FormFields &in, CalcOutput &out) {
  if (!runEvaporator(in, out, Carrier::Water))
    return;
  runCondenser(in, out, Carrier::Water);
  runCompressor(in, out);
}

void Button3Click(const FormFields &in, CalcOutput &out) { runCondenser(in, out, Carrier::Water); }

// The compressor knows no outer side: the heat pump's differs only in its fields.
void Button4Click(const FormFields &in, CalcOutput &out) { runCompressor(in, out); }

} // namespace refcalc::heatpump
