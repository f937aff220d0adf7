#pragma once
// The refrigeration cycle's state points as the compressor calculation takes them.
// The diagram, the warnings and the headless export read this record; it holds no text.
#include <cmath>

namespace refcalc {

struct CycleStatePoint {
  double t = 0;         // °C
  double p = 0;         // bar absolute
  double h = 0;         // J/kg
  double quality = NAN; // vapour fraction; NaN where the state is not two-phase
};

// 1 evaporator outlet: saturated vapour at t0 (h0).
// 2 compressor discharge: td at pk (hd).
// 2' saturated vapour at tk (hk, the enthalpy the compressor power uses).
// 3 condenser outlet: saturated liquid at tk.
// 4 expansion-valve outlet: t0, p0, the enthalpy of 3, quality = the flash ratio.
struct CycleStatePoints {
  CycleStatePoint evaporatorOutlet; // 1
  CycleStatePoint discharge;        // 2
  CycleStatePoint condensingVapour; // 2'
  CycleStatePoint condenserOutlet;  // 3
  CycleStatePoint expansionOutlet;  // 4
};

// t0 boiling, tk condensing, td discharge temperature, all °C.
CycleStatePoints cycleStatePoints(double t0, double tk, double td);

} // namespace refcalc
