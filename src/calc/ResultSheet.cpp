#include "calc/ResultSheet.h"

#include "base/Format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace refcalc {

namespace {

using F = SheetFormat;
using S = SheetSection;
constexpr F None = F::None;

constexpr std::array<SheetRowDefinition, static_cast<std::size_t>(RowId::Count)> kRows{{
    // Evaporator.
    {RowId::EvaporatorCapacity, "evaporator.capacity", S::Evaporator,
     "Холодопроизводительность (Вт) - ", F::Text, "Холодопроизводительность (Вт)", F::Text, "Вт"},
    {RowId::EvaporatorBlank, "evaporator.blank", S::Evaporator, nullptr, None, "", F::Text, ""},
    {RowId::EvaporatorHeading, "evaporator.heading", S::Evaporator, nullptr, None, "Испаритель",
     F::Text, ""},
    {RowId::EvaporatorFlow, "evaporator.flow", S::Evaporator,
     "Производительность по воздуху (м^3/ч) - ", F::Text, "Производительность по воздуху (м^3/ч)",
     F::Text, "м³/ч"},
    {RowId::EvaporatorBoiling, "evaporator.boiling", S::Evaporator, "Температура кипения (С)- ",
     F::Text, "Температура кипения (С)", F::Text, "°C"},
    {RowId::EvaporatorHumidity, "evaporator.humidity", S::Evaporator, "Влажность воздуха (%)- ",
     F::Text, "Влажность воздуха (%)", F::Text, "%"},
    {RowId::EvaporatorAmbient, "evaporator.ambient", S::Evaporator, "Температура окружающая (С)- ",
     F::Text, "Температура окружающая (С)", F::Text, "°C"},
    {RowId::EvaporatorSize, "evaporator.size", S::Evaporator, "Габариты испарителя (Д*Ш*В, мм) - ",
     F::Text, "Габариты испарителя (Д*Ш*В, мм)", F::Text, "мм"},
    {RowId::EvaporatorTubeDiameter, "evaporator.tubeDiameter", S::Evaporator, nullptr, None,
     "Диаметр трубы (мм)", F::Text, "мм"},
    {RowId::EvaporatorWall, "evaporator.wall", S::Evaporator, nullptr, None, "Толщина стенки (мм)",
     F::Text, "мм"},
    {RowId::EvaporatorTubePitch, "evaporator.tubePitch", S::Evaporator, nullptr, None,
     "Шаг труб (мм)", F::Text, "мм"},
    {RowId::EvaporatorEntry, "evaporator.entry", S::Evaporator, "Завод труб - ", F::Entry,
     "Завод труб", F::Entry, ""},
    {RowId::EvaporatorReynolds, "evaporator.reynolds", S::Evaporator, "Re воздух - ", F::General,
     "Re воздух", F::Hundredths, ""},
    {RowId::EvaporatorFinPitch, "evaporator.finPitch", S::Evaporator, "Шаг ребра - ", F::Tenths,
     "Шаг ребра (мм)", F::Tenths, "мм"},
    {RowId::EvaporatorPressureDrop, "evaporator.pressureDrop", S::Evaporator, "падение давления - ",
     F::Hundredths, "Падение давления (Па)", F::Hundredths, "Па"},
    {RowId::EvaporatorAlpha, "evaporator.alpha", S::Evaporator, "коэф. теплоотдачи - ",
     F::Hundredths, "Коэф. теплоотдачи по воздуху (Вт/м*К)", F::Hundredths, "Вт/(м²·К)"},
    {RowId::EvaporatorArea, "evaporator.area", S::Evaporator, "площадь теплообмена - ",
     F::Hundredths, "Площадь теплообмена (м^2)", F::Hundredths, "м²"},
    {RowId::EvaporatorFins, "evaporator.fins", S::Evaporator, "количество пластин - ", F::Integer,
     "Количество пластин", F::Integer, "шт."},
    {RowId::EvaporatorLiquidAlpha, "evaporator.liquidAlpha", S::Evaporator, "alp_f - ",
     F::Hundredths, "Теплоотдача по фреону (жидкий)", F::Hundredths, "Вт/(м²·К)"},
    {RowId::EvaporatorVapourAlpha, "evaporator.vapourAlpha", S::Evaporator, "alp_fa - ",
     F::Hundredths, "Теплоотдача по фреону (газ)", F::Hundredths, "Вт/(м²·К)"},
    {RowId::EvaporatorUsefulFlow, "evaporator.usefulFlow", S::Evaporator,
     "Полезный массовый расход фреона - ", F::Hundredths, "Полезный массовый расход фреона (кг/ч)",
     F::Hundredths, "кг/ч"},
    {RowId::EvaporatorFullFlow, "evaporator.fullFlow", S::Evaporator,
     "Полный массовый расход фреона - ", F::Hundredths, "Полный массовый расход фреона (кг/ч)",
     F::Hundredths, "кг/ч"},
    {RowId::EvaporatorSuperheat, "evaporator.superheat", S::Evaporator, "перегрев - ", F::General,
     nullptr, None, "К"},
    {RowId::EvaporatorPathPressureDrop, "evaporator.pathPressureDrop", S::Evaporator,
     "падение давления по жидкому тракту - ", F::Hundredths,
     "Падение давления по жидкому тракту (бар)", F::Hundredths, "бар"},
    {RowId::EvaporatorPathTemperatureDrop, "evaporator.pathTemperatureDrop", S::Evaporator,
     "падение температуры по жидкому тракту - ", F::Hundredths,
     "Падение температуры по жидкому тракту (С)", F::Hundredths, "К"},
    {RowId::EvaporatorCircuits, "evaporator.circuits", S::Evaporator,
     "коэффиц. распараллеленности - ", F::General, "Макс. коэффиц. распараллеленности", F::General,
     ""},

    // Condenser.
    {RowId::CondenserCapacity, "condenser.capacity", S::Condenser,
     "Холодопроизводительность (Вт) - ", F::Text, nullptr, None, "Вт"},
    {RowId::CondenserBlank, "condenser.blank", S::Condenser, nullptr, None, "", F::Text, ""},
    {RowId::CondenserHeading, "condenser.heading", S::Condenser, nullptr, None, "Конденсатор",
     F::Text, ""},
    {RowId::CondenserFlow, "condenser.flow", S::Condenser,
     "Производительность по воздуху (м^3/ч) - ", F::Text, "Производительность по воздуху (м^3/ч)",
     F::Text, "м³/ч"},
    {RowId::CondenserCondensing, "condenser.condensing", S::Condenser,
     "Температура конденсации (С)- ", F::General, "Температура конденсации (С)", F::General, "°C"},
    {RowId::CondenserHumidity, "condenser.humidity", S::Condenser, "Влажность воздуха (%)- ",
     F::Text, "Влажность воздуха (%)", F::Text, "%"},
    {RowId::CondenserAmbient, "condenser.ambient", S::Condenser, "Температура окружающая (С)- ",
     F::Text, "Температура окружающая (С)", F::Text, "°C"},
    {RowId::CondenserSize, "condenser.size", S::Condenser, "Габариты конденсатора (Д*Ш*В, мм) - ",
     F::Text, "Габариты конденсатора (Д*Ш*В, мм)", F::Text, "мм"},
    {RowId::CondenserTubeDiameter, "condenser.tubeDiameter", S::Condenser, nullptr, None,
     "Диаметр трубы (мм)", F::Text, "мм"},
    {RowId::CondenserWall, "condenser.wall", S::Condenser, nullptr, None, "Толщина стенки (мм)",
     F::Text, "мм"},
    {RowId::CondenserTubePitch, "condenser.tubePitch", S::Condenser, nullptr, None, "Шаг труб (мм)",
     F::Text, "мм"},
    {RowId::CondenserEntry, "condenser.entry", S::Condenser, "Заход труб - ", F::Entry,
     "Заход труб", F::EntryShort, ""},
    {RowId::CondenserReynolds, "condenser.reynolds", S::Condenser, "Re воздух - ", F::General,
     "Re воздух", F::Hundredths, ""},
    {RowId::CondenserFinPitch, "condenser.finPitch", S::Condenser, "Шаг ребра - ", F::Tenths,
     "Шаг ребра (мм)", F::Tenths, "мм"},
    {RowId::CondenserPressureDrop, "condenser.pressureDrop", S::Condenser, "падение давления - ",
     F::General, "падение давления (Па)", F::Hundredths, "Па"},
    {RowId::CondenserAlpha, "condenser.alpha", S::Condenser, "коэф. теплоотдачи - ", F::General,
     "коэф. теплоотдачи (Вт/м^2*К)", F::Hundredths, "Вт/(м²·К)"},
    {RowId::CondenserArea, "condenser.area", S::Condenser, "площадь теплообмена - ", F::General,
     "площадь теплообмена (м^2)", F::Hundredths, "м²"},
    {RowId::CondenserFins, "condenser.fins", S::Condenser, "количество пластин - ", F::Integer,
     "количество пластин", F::Integer, "шт."},
    {RowId::CondenserDesuperheatingShare, "condenser.desuperheatingShare", S::Condenser,
     "pererazm = ", F::Hundredths, nullptr, None, ""},
    {RowId::CondenserCondensingShare, "condenser.condensingShare", S::Condenser,
     "Доля теплообменника на конденсацию = ", F::Hundredths, nullptr, None, ""},
    {RowId::CondenserHeatRejection, "condenser.heatRejection", S::Condenser, "Сброс тепла - ",
     F::General, nullptr, None, "Вт"},
    {RowId::CondenserVapourAlpha, "condenser.vapourAlpha", S::Condenser, nullptr, None,
     "Теплоотдача по фреону (газ) (Вт/м^2*К)", F::Hundredths, "Вт/(м²·К)"},
    {RowId::CondenserCondensingAlpha, "condenser.condensingAlpha", S::Condenser, "alp_f - ",
     F::General, "Теплоотдача по фреону (конденсация) (Вт/м^2*К)", F::Hundredths, "Вт/(м²·К)"},
    {RowId::CondenserLiquidAlpha, "condenser.liquidAlpha", S::Condenser, "alp_fa - ", F::General,
     nullptr, None, "Вт/(м²·К)"},
    {RowId::CondenserFullFlow, "condenser.fullFlow", S::Condenser, "массовый расход фреона - ",
     F::General, nullptr, None, "кг/ч"},
    {RowId::CondenserUsefulFlow, "condenser.usefulFlow", S::Condenser, "массовый расход фреона - ",
     F::General, nullptr, None, "кг/ч"},
    {RowId::CondenserSubcooling, "condenser.subcooling", S::Condenser, "переохлаждение - ",
     F::General, "переохлаждение (С)", F::Hundredths, "К"},
    {RowId::CondenserPathPressureDrop, "condenser.pathPressureDrop", S::Condenser,
     "падение давления по жидкому тракту - ", F::Hundredths,
     "падение давления по жидкому тракту (бар)", F::Hundredths, "бар"},
    {RowId::CondenserPathTemperatureDrop, "condenser.pathTemperatureDrop", S::Condenser,
     "падение температуры по жидкому тракту - ", F::Hundredths,
     "Падение температуры по жидкому тракту (С)", F::Hundredths, "К"},
    {RowId::CondenserCircuits, "condenser.circuits", S::Condenser, "коэффиц. распараллеленности - ",
     F::General, "Макс. коэффиц. распараллеленности", F::Hundredths, ""},

    // Compressor.
    {RowId::CompressorFullFlow, "compressor.fullFlow", S::Compressor, "Полный массовый расход - ",
     F::General, nullptr, None, "кг/ч"},
    {RowId::CompressorPower, "compressor.power", S::Compressor, "Мощность компрессора - ",
     F::General, nullptr, None, "Вт"},
    {RowId::CompressorBlank, "compressor.blank", S::Compressor, nullptr, None, "", F::Text, ""},
    {RowId::CompressorHeading, "compressor.heading", S::Compressor, nullptr, None, "Компрессор",
     F::Text, ""},
    // The memo's "c" is a Latin letter.
    {RowId::CompressorInputPower, "compressor.inputPower", S::Compressor,
     "Мощность компрессора c КПД - ", F::General, "Мощность компрессора", F::Hundredths, "Вт"},
    {RowId::CompressorRefrigeratingCoefficient, "compressor.refrigeratingCoefficient",
     S::Compressor, "Холодильный коэффициент компрессора - ", F::Hundredths,
     "Холодильный коэффициент компрессора", F::Hundredths, ""},
    {RowId::CompressorHeatingOutput, "compressor.heatingOutput", S::Compressor,
     "Тепловая мощность (Вт) - ", F::Hundredths, "Тепловая мощность (Вт)", F::Hundredths, "Вт"},
    {RowId::CompressorHeatingCoefficient, "compressor.heatingCoefficient", S::Compressor,
     "Теплотворный коэффициент компрессора - ", F::Hundredths,
     "Теплотворный коэффициент компрессора", F::Hundredths, ""},
    {RowId::CompressorEvaporatingPressure, "compressor.evaporatingPressure", S::Compressor, nullptr,
     None, nullptr, None, "бар"},
    {RowId::CompressorCondensingPressure, "compressor.condensingPressure", S::Compressor, nullptr,
     None, nullptr, None, "бар"},
    {RowId::CompressorPressureRatio, "compressor.pressureRatio", S::Compressor, nullptr, None,
     nullptr, None, ""},
    {RowId::CompressorSuctionVolumeFlow, "compressor.suctionVolumeFlow", S::Compressor, nullptr,
     None, nullptr, None, "м³/ч"},
    {RowId::CompressorIsentropicPower, "compressor.isentropicPower", S::Compressor,
     "Мощность изоэнтропного сжатия - ", F::General, nullptr, None, "Вт"},
    {RowId::CompressorIsentropicInputPower, "compressor.isentropicInputPower", S::Compressor,
     "Мощность изоэнтропного сжатия с КПД - ", F::General, "Мощность изоэнтропного сжатия с КПД",
     F::Hundredths, "Вт"},
    {RowId::CompressorIsentropicRefrigeratingCoefficient,
     "compressor.isentropicRefrigeratingCoefficient", S::Compressor,
     "Холодильный коэффициент изоэнтропного сжатия - ", F::Hundredths,
     "Холодильный коэффициент изоэнтропного сжатия", F::Hundredths, ""},
    {RowId::CompressorIsentropicDischargeTemperature, "compressor.isentropicDischargeTemperature",
     S::Compressor, "Температура конца изоэнтропного сжатия (С)- ", F::Hundredths,
     "Температура конца изоэнтропного сжатия (С)", F::Hundredths, "°C"},

    // Heat gain (the memo of its results window; no report).
    {RowId::HeatGainResistance, "heatgain.resistance", S::HeatGain,
     "полное термическое сопротивление", F::General, nullptr, None, "К/Вт"},
    {RowId::HeatGainLoss, "heatgain.loss", S::HeatGain, "полные потери ", F::General, nullptr, None,
     "Вт"},
    {RowId::HeatGainLossWithInfiltration, "heatgain.lossWithInfiltration", S::HeatGain,
     "полные потери с учетом инфильтрации", F::General, nullptr, None, "Вт"},
    {RowId::HeatGainWindowLoss, "heatgain.windowLoss", S::HeatGain, "потери через окна", F::General,
     nullptr, None, "Вт"},
    {RowId::HeatGainWallLoss, "heatgain.wallLoss", S::HeatGain, "потери через стены", F::General,
     nullptr, None, "Вт"},
    {RowId::HeatGainDoorLoss, "heatgain.doorLoss", S::HeatGain, "потери через двери", F::General,
     nullptr, None, "Вт"},

    // Cold-room load: each memo line is worded by the press, with the load's share of the
    // total; the report shows the figure alone.
    {RowId::ColdRoomTransmission, "coldroom.transmission", S::ColdRoom, "", F::Worded,
     "Теплоприток через ограждения (Вт)", F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomProduct, "coldroom.product", S::ColdRoom, "", F::Worded,
     "Теплоприток от продукта (Вт)", F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomRespiration, "coldroom.respiration", S::ColdRoom, "", F::Worded,
     "Дыхание продукта (Вт)", F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomInfiltration, "coldroom.infiltration", S::ColdRoom, "", F::Worded,
     "Инфильтрация через дверь (Вт)", F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomInternal, "coldroom.internal", S::ColdRoom, "", F::Worded,
     "Люди, освещение, двигатели (Вт)", F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomEquipment, "coldroom.equipment", S::ColdRoom, "", F::Worded,
     "Вентиляторы и оттайка (Вт)", F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomSafety, "coldroom.safety", S::ColdRoom, "", F::Worded, "Запас (Вт)",
     F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomTotal, "coldroom.total", S::ColdRoom, "", F::Worded, "Суммарная нагрузка (Вт)",
     F::TenthsKeepingInf, "Вт"},
    {RowId::ColdRoomRequired, "coldroom.required", S::ColdRoom, "", F::Worded,
     "Требуемая холодопроизводительность (Вт)", F::TenthsKeepingInf, "Вт"},
}};

constexpr bool rowsInOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (static_cast<std::size_t>(kRows[i].row) != i)
      return false;
  return true;
}
static_assert(rowsInOrder(), "the sheet table follows RowId");

// Each unit the sheet shows and its international symbol.
constexpr std::pair<std::string_view, std::string_view> kUnitSymbols[] = {
    {"", ""},       {"Вт", "W"},      {"°C", "°C"},     {"%", "%"},
    {"мм", "mm"},   {"м³/ч", "m³/h"}, {"Па", "Pa"},     {"Вт/(м²·К)", "W/(m²·K)"},
    {"м²", "m²"},   {"шт.", ""},      {"кг/ч", "kg/h"}, {"К", "K"},
    {"бар", "bar"}, {"К/Вт", "K/W"},
};

constexpr const std::string_view *unitSymbol(std::string_view unit) {
  for (const auto &[shown, symbol] : kUnitSymbols)
    if (shown == unit)
      return &symbol;
  return nullptr;
}

constexpr bool everyUnitHasItsSymbol() {
  for (const SheetRowDefinition &d : kRows)
    if (unitSymbol(d.unit) == nullptr)
      return false;
  return true;
}
static_assert(everyUnitHasItsSymbol(), "a new unit of the sheet gets its symbol above");

// The prefixes and captions with their lengths, measured once.
struct RowTexts {
  std::string_view prefix, caption;
};

constexpr std::array<RowTexts, kRows.size()> rowTexts() {
  std::array<RowTexts, kRows.size()> t{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].memoPrefix)
      t[i].prefix = kRows[i].memoPrefix;
    if (kRows[i].caption)
      t[i].caption = kRows[i].caption;
  }
  return t;
}

constexpr std::array<RowTexts, kRows.size()> kTexts = rowTexts();

bool numericFormat(SheetFormat f) { return f != F::None && f != F::Text; }

std::string_view entryText(double value, bool shortForm) {
  if (value == 0)
    return "с одной стороны";
  if (value == 1)
    return shortForm ? "с разных" : "с разных сторон";
  return {};
}

// A row's value as `format` shows it: a number written in `room` (kFormattedRoom bytes),
// a field's text or an entry's as they stand.
[[gnu::always_inline]] inline std::string_view formatted(char *room, SheetFormat format,
                                                         double value, std::string_view text) {
  switch (format) {
  case F::None:
    return {};
  case F::Text:
  case F::Worded:
    return text;
  case F::General:
    return {room, static_cast<std::size_t>(writeGeneral(room, value) - room)};
  case F::Hundredths:
    return {room, static_cast<std::size_t>(writeHundredths(room, value) - room)};
  case F::Tenths:
    return {room, static_cast<std::size_t>(writeTenths(room, value) - room)};
  case F::TenthsKeepingInf:
    return {room, static_cast<std::size_t>(writeTenthsKeepingInf(room, value) - room)};
  case F::Integer:
    return {room, static_cast<std::size_t>(std::to_chars(room, room + 16, truncToInt32(value)).ptr -
                                           room)};
  case F::Entry:
  case F::EntryShort:
    return entryText(value, format == F::EntryShort);
  }
  return {};
}

void appendFormatted(std::string &out, SheetFormat format, double value, std::string_view text) {
  char room[kFormattedRoom];
  out += formatted(room, format, value, text);
}

// A tube-entry row exists only for an entry the list offers.
bool writes(const SheetRowDefinition &d, double value) {
  if (d.memoFormat == F::Entry || d.reportFormat == F::Entry || d.reportFormat == F::EntryShort)
    return value == 0 || value == 1; // as entryText gives a text
  return true;
}

} // namespace

std::span<const SheetRowDefinition> sheetRowDefinitions() { return kRows; }

const SheetRowDefinition &sheetRowDefinition(RowId row) {
  return kRows[static_cast<std::size_t>(row)];
}

const char *sheetOnlyName(RowId row) {
  switch (row) {
  case RowId::CompressorEvaporatingPressure:
    return "Давление кипения (бар)";
  case RowId::CompressorCondensingPressure:
    return "Давление конденсации (бар)";
  case RowId::CompressorPressureRatio:
    return "Степень повышения давления";
  case RowId::CompressorSuctionVolumeFlow:
    return "Объемный расход на всасывании (м^3/ч)";
  default:
    return nullptr;
  }
}

const SheetRowDefinition *findSheetRow(std::string_view id) {
  for (const SheetRowDefinition &d : kRows)
    if (id == d.id)
      return &d;
  return nullptr;
}

std::string_view internationalUnit(const SheetRowDefinition &row) {
  const std::string_view *symbol = unitSymbol(row.unit);
  return symbol ? *symbol : std::string_view();
}

const SheetRow *ResultSheet::find(RowId row) const {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (it->row == row)
      return &*it;
  return nullptr;
}

const SheetRow *ResultSheet::find(std::string_view id) const {
  const SheetRowDefinition *d = findSheetRow(id);
  return d ? find(d->row) : nullptr;
}

std::string memoLine(const SheetRow &row) {
  const SheetRowDefinition &d = row.definition();
  std::string line;
  if (!d.memoPrefix)
    return line;
  line = d.memoPrefix;
  appendFormatted(line, d.memoFormat, row.value, row.text);
  return line;
}

std::string reportValue(const SheetRow &row) {
  std::string value;
  appendFormatted(value, row.definition().reportFormat, row.value, row.text);
  return value;
}

void NonFiniteRows::note(RowId row, double value) {
  if (std::isfinite(value))
    return;
  const SheetRowDefinition &d = sheetRowDefinition(row);
  if (!numericFormat(d.memoFormat) && !numericFormat(d.reportFormat))
    return;
  Section &s = sections_[static_cast<std::size_t>(d.section)];
  if (!s.any) {
    s.any = true;
    s.first = row;
    s.firstValue = value;
  }
  s.rows.set(static_cast<std::size_t>(row));
  any_ = true;
}

NonFiniteRows NonFiniteRows::of(const ResultSheet &sheet) {
  NonFiniteRows n;
  for (const SheetRow &row : sheet.rows)
    n.note(row.row, row.value);
  return n;
}

void SheetWriter::write(RowId row, double value, std::string_view text) {
  const SheetRowDefinition &d = sheetRowDefinition(row);
  const RowTexts &t = kTexts[static_cast<std::size_t>(row)];
  // The values are written in place and handed over as views; a value printed alike in
  // the memo and the report is formatted once.
  char memoRoom[kFormattedRoom], reportRoom[kFormattedRoom];
  CalcOutput::RowParts parts;
  parts.row = row;
  parts.value = value;
  parts.memo = d.memoPrefix != nullptr;
  parts.report = d.caption != nullptr;
  if (parts.memo) {
    parts.memoPrefix = t.prefix;
    parts.memoValue = formatted(memoRoom, d.memoFormat, value, text);
  }
  if (parts.report) {
    parts.caption = t.caption;
    parts.reportValue = parts.memo && d.reportFormat == d.memoFormat
                            ? parts.memoValue
                            : formatted(reportRoom, d.reportFormat, value, text);
  }
  out_.rowAdd(parts);
}

void SheetWriter::add(RowId row, double value) {
  if (!writes(sheetRowDefinition(row), value))
    return;
  write(row, value, {});
  nonFinite_.note(row, value);
  if (sheet_)
    sheet_->rows.push_back({row, value, std::string()});
}

void SheetWriter::addText(RowId row, std::string_view text, double value) {
  if (writes(sheetRowDefinition(row), value))
    write(row, value, text);
  nonFinite_.note(row, value);
  if (sheet_)
    sheet_->rows.push_back({row, value, std::string(text)});
}

void SheetWriter::addText(RowId row, std::string_view text) { addText(row, text, NAN); }

} // namespace refcalc
