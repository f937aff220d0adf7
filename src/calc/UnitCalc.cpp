#include "calc/UnitCalc.h"

#include "calc/Compressor.h"
#include "calc/Condenser.h"
#include "calc/Evaporator.h"

namespace refcalc::unit {

void Button1Click(const FormFields &in, CalcOutput &out) {
  if (!runEvaporator(in, out, Carrier::Air))
    return;
  // The condenser's own messages end only the condenser; its conversion errors end
  // the whole press.
  runCondenser(in, out, Carrier::Air);
  runCompressor(in, out);
}

void Button3Click(const FormFields &in, CalcOutput &out) { runCondenser(in, out, Carrier::Air); }

void Button4Click(const FormFields &in, CalcOutput &out) { runCompressor(in, out); }

} // namespace refcalc::unit
