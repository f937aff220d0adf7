#pragma once
// The validity warnings of the unit and heat-pump presses, worked out from the records
// each stage of a press produces. A stage's warnings are taken as soon as the stage has
// its values, so a press that a bad field ends still warns about what it got to.
#include "calc/Carrier.h"
#include "calc/Compressor.h"
#include "calc/Condenser.h"
#include "calc/Evaporator.h"
#include "calc/ResultSheet.h"
#include "calc/Warning.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refcalc {

// The pieces of a warning's sentence as one text, made once at its full length.
std::string joinedText(std::initializer_list<std::string_view> pieces);

// Appends one warning unless `out` holds it already.
void addWarning(std::vector<Warning> &out, WarningCode code, std::string quantity,
                std::string field, double value, std::string range, std::string text,
                std::string subject = {});

// After the evaporator's first conversions (everything but the length and the
// condenser's air), before the temperature check.
void evaporatorInputWarnings(const EvaporatorInputs &x, Carrier carrier, std::vector<Warning> &out);
// After the bundle: the length and what the geometry makes of the inputs.
void evaporatorGeometryWarnings(const EvaporatorInputs &x, const EvaporatorGeometry &g,
                                Carrier carrier, std::vector<Warning> &out);
// After a search that reached its results.
void evaporatorSearchWarnings(const EvaporatorInputs &x, const EvaporatorGeometry &g,
                              const EvaporatorSearch &s, Carrier carrier, std::vector<Warning> &out,
                              const FluidProps &f = methodR22());

void condenserInputWarnings(const CondenserInputs &x, Carrier carrier, std::vector<Warning> &out);
void condenserAirSideWarnings(const CondenserInputs &x, const TCondenserAirSide &c, Carrier carrier,
                              std::vector<Warning> &out);
void condenserSearchWarnings(const CondenserInputs &x, const TCondenserAirSide &c,
                             const CondenserSearch &r, Carrier carrier, std::vector<Warning> &out,
                             const FluidProps &f = methodR22());

// The capacity and the two efficiencies as the compressor reads them (efficiencies in %).
void compressorInputWarnings(double capacity, double efficiency, double driveEfficiency,
                             std::vector<Warning> &out);

// A fluid through its equation whose saturated vapour at tk holds no more enthalpy than
// at t0 (R32, R744 over part of their range): the method's power (h2′ − h1)·m is then no
// work at all; the warning points at the isentropic figure instead. The correlations' R22
// is left as the method has it.
void compressorPowerWarnings(const CompressorPower &power,
                             const std::optional<IsentropicCompression> &isentropic,
                             const FluidProps &f, std::vector<Warning> &out);

// The cycle's temperatures as far as the press converted them (°C): the refrigerant fits'
// checked range (for a fluid through its equation: the equation's range), and a discharge
// not above the condensing temperature.
void cycleWarnings(std::optional<double> t0, std::optional<double> tk, std::optional<double> td,
                   std::vector<Warning> &out, const FluidProps &f = methodR22());

// NAN or INF among the figures of the sheet: one warning per section, naming the
// quantities of the input warnings already in `out` as the likely cause.
void sheetWarnings(const ResultSheet &sheet, std::vector<Warning> &out);
// The same from the rows a writer noted as it wrote them.
void sheetWarnings(const NonFiniteRows &rows, std::vector<Warning> &out);

} // namespace refcalc
