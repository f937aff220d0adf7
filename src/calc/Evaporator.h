#pragma once
// The evaporator calculation of the refrigeration unit (air side) and of the heat
// pump (water side): inputs, tube bundle, outer side, refrigerant side and the search
// of the parallel-circuit coefficient.
#include "calc/CalcIO.h"
#include "calc/Carrier.h"

#include <cstdint>

namespace refcalc {

// The converted inputs of the evaporator window panel (SI units).
struct EvaporatorInputs {
  double finPitch = 0;             // s_f, m
  double outerDiameter = 0;        // d_o, m
  double wall = 0;                 // δ, m
  double tubePitch = 0;            // s, m
  double maxCircuits = 0;          // z_max
  double flow = 0;                 // V, m³/s
  double superheat = 0;            // required Δt_sh, K
  double width = 0;                // W, m (the air or water path)
  double height = 0;               // H, m
  double streamTemperature = 0;    // t_a, °C
  double humidity = 0;             // φ, % (air only)
  double capacity = 0;             // Q0, W
  double boiling = 0;              // t0, °C
  double length = 0;               // L, m
  int entry = 0;                   // 0 from one side, 1 from opposite sides
  double materialConductivity = 0; // λ_m, W/(m·K)
};

// The bundle and its outer side, worked out once and used by every pass.
struct EvaporatorGeometry {
  double innerDiameter = 0;     // d, m
  std::int32_t rows = 0;        // n_w
  std::int32_t tubesPerRow = 0; // n_h
  std::int32_t tubes = 0;       // n
  double tubeLength = 0;        // L_t, m
  std::int32_t fins = 0;        // N_f
  double area = 0;              // A, m²
  double gap = 0;               // h, m
  double channelDiameter = 0;   // d_e, m
  double velocity = 0;          // w_a, m/s
  double reynolds = 0;          // Re_a
  double nusselt = 0;           // Nu_a
  double alpha = 0;             // α_a, W/(m²·K)
  double conductance = 0;       // kA_a, W/K
  double pressureDrop = 0;      // Δp_a
  double reportedFinPitch = 0;  // m
};

// Runs the whole evaporator calculation. True when it reached its end, so the
// caller goes on with the condenser and the compressor; false when a message
// ended it. A field that does not convert throws ConversionError.
bool runEvaporator(const FormFields &in, CalcOutput &out, Carrier carrier);

} // namespace refcalc
