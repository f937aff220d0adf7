#pragma once
// The unit window's default panels as the calculations take them (SI units), shared by
// the record tests and the chain benchmark.
#include "calc/Condenser.h"
#include "calc/Evaporator.h"

namespace refcalc::test {

inline EvaporatorInputs defaultEvaporator() {
  EvaporatorInputs x;
  x.finPitch = 0.003;
  x.outerDiameter = 0.010;
  x.wall = 0.00075;
  x.tubePitch = 0.030;
  x.maxCircuits = 4;
  x.flow = 300.0 / 3600;
  x.superheat = 5;
  x.width = 0.180;
  x.height = 0.300;
  x.length = 0.590;
  x.streamTemperature = 30;
  x.humidity = 70;
  x.capacity = 3000;
  x.boiling = 5;
  x.entry = 0;
  x.materialConductivity = 200;
  x.condenserAir = 40;
  return x;
}

inline CondenserInputs defaultCondenser() {
  CondenserInputs x;
  x.finPitch = 0.003;
  x.outerDiameter = 0.010;
  x.wall = 0.00075;
  x.tubePitch = 0.030;
  x.maxCircuits = 4;
  x.flow = 1200.0 / 3600;
  x.subcoolingRequired = 5;
  x.depth = 0.180;
  x.height = 0.300;
  x.length = 0.670;
  x.airTemperature = 40;
  x.humidity = 70;
  x.capacity = 3000;
  x.boiling = 5;
  x.discharge = 85;
  x.materialConductivity = 200;
  return x;
}

} // namespace refcalc::test
