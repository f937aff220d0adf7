#pragma once
// The condenser calculation of the refrigeration unit (air side) and of the heat pump
// (water side): desuperheating, condensation and subcooling zones and the search of
// the circuit coefficient.
#include "calc/CalcIO.h"
#include "calc/Carrier.h"

#include <cstdint>

namespace refcalc {

// What the outer-side half hands to the refrigerant-side half.
struct TCondenserAirSide {
  double di = 0;         // tube inner diameter, m
  double wall = 0;       // wall thickness, m
  double depth = 0;      // block depth D, m
  double tubeLength = 0; // effective tube length Leff, m
  double gap = 0;        // half the clear gap between tubes, m
  std::int32_t tubeCount = 0;
  std::int32_t finCount = 0;
  double area = 0;               // outer heat-exchange area, m²
  double airConductance = 0;     // α·A, W/K
  double tk = 0;                 // condensing temperature, °C
  double ta = 0;                 // air (water) temperature, °C
  double capacity = 0;           // Q0, W
  double maxCircuits = 0;        // Kmax
  double subcoolingRequired = 0; // K
};

// Runs the whole condenser calculation, appending to the memo and the report. Its
// messages end it normally; a field that does not convert throws ConversionError.
void runCondenser(const FormFields &in, CalcOutput &out, Carrier carrier);

} // namespace refcalc
