#pragma once
// The condenser calculation of the refrigeration unit (air side) and of the heat pump
// (water side): the air side, then the desuperheating, condensation and subcooling
// zones and the search of the circuit coefficient. Numbers in, records out.
#include "calc/Carrier.h"
#include "calc/FluidProps.h"

#include <cstdint>
#include <vector>

namespace refcalc {

// The converted inputs of the condenser panel (SI units) and what the refrigerant
// side reads besides.
struct CondenserInputs {
  double finPitch = 0;             // s_f, m
  double outerDiameter = 0;        // m
  double wall = 0;                 // δw, m
  double tubePitch = 0;            // s, m
  double maxCircuits = 0;          // Kmax
  double flow = 0;                 // V, m³/s
  double subcoolingRequired = 0;   // ΔTreq, K
  double depth = 0;                // D, m
  double height = 0;               // H, m
  double airTemperature = 0;       // ta, °C (water in the heat pump)
  double humidity = 0;             // % (air only)
  double capacity = 0;             // Q0, W
  int entry = 0;                   // 0 from one side, 1 from opposite sides
  double length = 0;               // L, m
  double boiling = 0;              // t0, °C
  double discharge = 0;            // td, °C
  double materialConductivity = 0; // W/(m·K)
};

// The condensing temperature: 15 K above the air.
inline double condensingTemperature(double airTemperature) { return airTemperature + 15; }

// What the outer-side half hands to the refrigerant-side half, and its results; the
// refrigerant side reads the inputs themselves besides.
struct TCondenserAirSide {
  double di = 0;         // tube inner diameter, m
  double tubeLength = 0; // effective tube length Leff, m
  double gap = 0;        // half the clear gap between tubes, m
  std::int32_t rows = 0;
  std::int32_t tubesPerRow = 0;
  std::int32_t tubeCount = 0;
  std::int32_t finCount = 0;
  double area = 0;            // outer heat-exchange area, m²
  double airConductance = 0;  // α·A, W/K
  double tk = 0;              // condensing temperature, °C
  double velocity = 0;        // m/s
  double channelDiameter = 0; // m
  double reynolds = 0;
  double alpha = 0;            // W/(m²·K)
  double pressureDrop = 0;     // Pa
  double reportedArea = 0;     // m², 0 when the outer side transfers nothing
  double reportedAlpha = 0;    // W/(m²·K), likewise
  double reportedFinPitch = 0; // m, likewise
};

TCondenserAirSide condenserAirSide(const CondenserInputs &x, Carrier carrier);

// One pass of the circuit search at coefficient K.
struct CondenserPass {
  double circuits = 0;            // K
  double desuperheatingShare = 0; // s1
  double condensingShare = 0;     // s2
  double share = 0;               // s = s1 + s2
  double subcooling = 0;          // ΔTsub, K
  double vapourReynolds = 0;      // Reg
  double liquidReynolds = 0;      // Rel
  bool condensing = false;        // the pass got to the condensation zone
};

// How a condenser search ended.
enum class CondenserOutcome : std::uint8_t {
  Done,
  NotCooling,    // the first pass needs more than the whole exchanger to desuperheat
  NotCondensing, // ... to desuperheat and condense
  NoConvergence, // the mass-flow series or the search cannot end
};

struct CondenserSearch {
  CondenserOutcome outcome = CondenserOutcome::Done;
  std::vector<CondenserPass> passes; // every pass that ran, in order
  double usefulFlow = 0;             // m0, kg/s
  double fullFlow = 0;               // m, kg/s
  double condensingPressure = 0;     // pk, bar
  double vapourVelocity = 0;         // wg, m/s
  double liquidVelocity = 0;         // wl, m/s
  double halfTubeDiameter = 0;       // dh, m
  double vapourAlpha = 0;            // αg, W/(m²·K)
  double condensingAlpha = 0;        // αc, W/(m²·K)
  double liquidAlpha = 0;            // αl, W/(m²·K)
  double heatRejection = 0;          // Qc, W
  double subcooling = 0;             // of the reported pass, K
  double circuits = 0;               // the reported coefficient K
  double pathPressureDrop = 0;       // Pa
  double pathTemperatureDrop = 0;    // K
};

CondenserSearch searchCondenserCircuits(const CondenserInputs &x, const TCondenserAirSide &c,
                                        const FluidProps &f = methodR22());

} // namespace refcalc
