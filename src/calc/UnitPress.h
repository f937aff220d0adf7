#pragma once
// The press scripts of the refrigeration-unit and heat-pump windows, one for both
// carriers: each reads the window's fields in the order the calculation converts them,
// runs the calculations and writes the results sheet. A field that does not convert
// throws ConversionError out of the press, leaving what was already written; the
// program's own checks show their box through out.message() and end the press.
#include "calc/CalcIO.h"
#include "calc/Carrier.h"
#include "calc/Compressor.h"
#include "calc/Condenser.h"
#include "calc/Cycle.h"
#include "calc/Evaporator.h"
#include "calc/FluidProps.h"
#include "calc/ResultSheet.h"
#include "calc/Warning.h"

#include <memory>
#include <optional>

namespace refcalc {

enum class UnitButton : std::uint8_t {
  Evaporator, // Button1 "Испаритель": evaporator, condenser, compressor
  Condenser,  // Button3 "Конденсатор"
  Compressor, // Button4 "Компрессор"
};

// What a press computed, as values: the sheet it wrote and the records it wrote it
// from. A record is empty when the press stopped before it; after a conversion error
// the records hold what was done until then.
struct PressRecord {
  ResultSheet sheet;
  std::optional<EvaporatorInputs> evaporatorInputs;
  std::optional<EvaporatorGeometry> evaporatorGeometry;
  std::optional<EvaporatorSearch> evaporatorSearch;
  std::optional<CondenserInputs> condenserInputs;
  std::optional<TCondenserAirSide> condenserAirSide;
  std::optional<CondenserSearch> condenserSearch;
  std::optional<CompressorRecord> compressor;
  // The temperatures of the cycle as far as the press converted them, °C.
  std::optional<double> boiling, condensing, discharge;
  // The validity warnings of the press, in the order the window lists them.
  std::vector<Warning> warnings;
  // The refrigerant the press took; null for the method's own R22.
  std::shared_ptr<const FluidProps> fluid;

  // The state points these temperatures give; the unknown ones are marked so. With the
  // compressor's record, the superheated vapour and subcooled liquid it holds (1a, 3a).
  CycleStatePoints cycle() const {
    CycleStatePoints c =
        partialCycleStatePoints(boiling, condensing, discharge, fluid ? *fluid : methodR22());
    if (compressor) {
      c.superheated = compressor->cycle.superheated;
      c.subcooled = compressor->cycle.subcooled;
    }
    return c;
  }
};

// Runs one button of a unit window. `record` may be null when only the output matters.
// The press's warnings go to out.warningsAdd() at its end, a conversion error's end too.
void pressUnitButton(UnitButton button, Carrier carrier, const FormFields &in, CalcOutput &out,
                     PressRecord *record = nullptr);

} // namespace refcalc
