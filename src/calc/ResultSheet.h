#pragma once
// The results sheet: one row per reported quantity. A row knows its memo prefix and
// format, its report caption and format, its unit and a stable identifier, so writing a
// row writes its memo line and its report pair together, and the features that read
// results (warnings, sweeps, the diagram) pick rows by identifier instead of parsing text.
#include "calc/CalcIO.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace refcalc {

enum class SheetSection : std::uint8_t { Evaporator, Condenser, Compressor, HeatGain, ColdRoom };

// How a row's value becomes text in the memo or the report.
enum class SheetFormat : std::uint8_t {
  None,             // the row writes nothing there
  Text,             // the row's text as it stands (an echoed field, a blank line)
  General,          // formatGeneral
  Hundredths,       // formatHundredths
  Tenths,           // formatTenths
  TenthsKeepingInf, // formatTenthsKeepingInf
  Integer,          // formatInteger of the whole value
  Entry, // 0 "с одной стороны", 1 "с разных сторон", anything else nothing
  EntryShort, // 0 "с одной стороны", 1 "с разных"
  // The whole line as the press words it from its figures (a load with its share of the
  // total). Never a user's text: the JSON output copies it unlooked at.
  Worded,
};

// Every row any press writes. The order is that of the sheet table, not of a press.
enum class RowId : std::uint8_t {
  EvaporatorCapacity,
  EvaporatorBlank,
  EvaporatorHeading,
  EvaporatorFlow,
  EvaporatorBoiling,
  EvaporatorHumidity,
  EvaporatorAmbient,
  EvaporatorSize,
  EvaporatorTubeDiameter,
  EvaporatorWall,
  EvaporatorTubePitch,
  EvaporatorEntry,
  EvaporatorReynolds,
  EvaporatorFinPitch,
  EvaporatorPressureDrop,
  EvaporatorAlpha,
  EvaporatorArea,
  EvaporatorFins,
  EvaporatorLiquidAlpha,
  EvaporatorVapourAlpha,
  EvaporatorUsefulFlow,
  EvaporatorFullFlow,
  EvaporatorSuperheat,
  EvaporatorPathPressureDrop,
  EvaporatorPathTemperatureDrop,
  EvaporatorCircuits,

  CondenserCapacity,
  CondenserBlank,
  CondenserHeading,
  CondenserFlow,
  CondenserCondensing,
  CondenserHumidity,
  CondenserAmbient,
  CondenserSize,
  CondenserTubeDiameter,
  CondenserWall,
  CondenserTubePitch,
  CondenserEntry,
  CondenserReynolds,
  CondenserFinPitch,
  CondenserPressureDrop,
  CondenserAlpha,
  CondenserArea,
  CondenserFins,
  CondenserDesuperheatingShare,
  CondenserCondensingShare,
  CondenserHeatRejection,
  CondenserVapourAlpha,
  CondenserCondensingAlpha,
  CondenserLiquidAlpha,
  CondenserFullFlow,
  CondenserUsefulFlow,
  CondenserSubcooling,
  CondenserPathPressureDrop,
  CondenserPathTemperatureDrop,
  CondenserCircuits,

  CompressorFullFlow,
  CompressorPower,
  CompressorBlank,
  CompressorHeading,
  CompressorInputPower,
  CompressorRefrigeratingCoefficient,
  CompressorHeatingOutput,
  CompressorHeatingCoefficient,
  // Figures for comparing fluids: sheet rows only, no memo line or report pair.
  CompressorEvaporatingPressure,
  CompressorCondensingPressure,
  CompressorPressureRatio,
  CompressorSuctionVolumeFlow,
  // The isentropic compression of a fluid through its equation: memo lines, and report pairs
  // but for Ps (the report gives powers with their efficiencies).
  CompressorIsentropicPower,
  CompressorIsentropicInputPower,
  CompressorIsentropicRefrigeratingCoefficient,
  CompressorIsentropicDischargeTemperature,

  HeatGainResistance,
  HeatGainLoss,
  HeatGainLossWithInfiltration,
  HeatGainWindowLoss,
  HeatGainWallLoss,
  HeatGainDoorLoss,

  ColdRoomTransmission,
  ColdRoomProduct,
  ColdRoomRespiration,
  ColdRoomInfiltration,
  ColdRoomInternal,
  ColdRoomEquipment,
  ColdRoomSafety,
  ColdRoomTotal,
  ColdRoomRequired,

  Count
};

// What a row is, whatever its value.
struct SheetRowDefinition {
  RowId row;
  const char *id; // "evaporator.reynolds": section and quantity, never changes
  SheetSection section;
  const char *memoPrefix; // "Re воздух - "
  SheetFormat memoFormat;
  const char *caption; // "Re воздух"
  SheetFormat reportFormat;
  const char *unit; // "Вт", "м²", "кг/ч", "°C" ...; "" for a number without unit
};

// The definition of every row, in RowId order.
std::span<const SheetRowDefinition> sheetRowDefinitions();
const SheetRowDefinition &sheetRowDefinition(RowId row);
// How a list of results names a row that has neither a memo line nor a report pair ("Степень
// повышения давления"); null for every other row.
const char *sheetOnlyName(RowId row);
// The row with that identifier, or null.
const SheetRowDefinition *findSheetRow(std::string_view id);
// A row's unit in international symbols, for the results read by programs: "K" for "К",
// "W/(m²·K)" for "Вт/(м²·К)"; "" for a count or a number without unit.
std::string_view internationalUnit(const SheetRowDefinition &row);

// One written row: its definition, its value in the row's unit and, for a Text or a
// Worded row, the text (an echoed field keeps the text as typed; its value is NaN when the
// press does not convert that text).
struct SheetRow {
  RowId row;
  double value = 0;
  std::string text;
  const SheetRowDefinition &definition() const { return sheetRowDefinition(row); }
};

// The rows of one or more presses, in the order they were written.
class ResultSheet {
public:
  std::vector<SheetRow> rows;
  // The last row written with that identity, or null.
  const SheetRow *find(RowId row) const;
  const SheetRow *find(std::string_view id) const;
};

// The written rows whose figure is NAN or INF (rows printed as numbers only), by
// section: what the results' warnings are made from, kept without keeping the rows.
class NonFiniteRows {
public:
  struct Section {
    bool any = false;
    RowId first = RowId::Count; // the first such row written, and its figure
    double firstValue = 0;
    std::bitset<static_cast<std::size_t>(RowId::Count)> rows; // each such identity once
  };
  // A row as it is written.
  void note(RowId row, double value);
  bool any() const { return any_; }
  const Section &section(SheetSection s) const { return sections_[static_cast<std::size_t>(s)]; }
  static NonFiniteRows of(const ResultSheet &sheet);

private:
  std::array<Section, 5> sections_;
  bool any_ = false;
};

// Writes rows to an output as a press produces them, keeping them in a sheet.
class SheetWriter {
public:
  // `sheet` may be null: the rows then only go to `out`.
  SheetWriter(CalcOutput &out, ResultSheet *sheet) : out_(out), sheet_(sheet) {}
  void add(RowId row, double value);
  void addText(RowId row, std::string_view text, double value);
  void addText(RowId row, std::string_view text);
  CalcOutput &output() { return out_; }
  // The rows this writer wrote with a NAN or INF figure.
  const NonFiniteRows &nonFinite() const { return nonFinite_; }

private:
  void write(RowId row, double value, std::string_view text);
  CalcOutput &out_;
  ResultSheet *sheet_;
  NonFiniteRows nonFinite_;
};

// The memo line and the report value of a row as the sheet writes them.
std::string memoLine(const SheetRow &row);
std::string reportValue(const SheetRow &row);

} // namespace refcalc
