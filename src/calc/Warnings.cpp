#include "calc/Warnings.h"

#include "base/Format.h"
#include "calc/Exchanger.h"
#include "calc/WindowDefinition.h"
#include "props/Air.h"
#include "props/Validity.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace refcalc {

const char *warningCodeId(WarningCode code) {
  switch (code) {
  case WarningCode::BoilingRange:
    return "r22.boiling";
  case WarningCode::CondensingRange:
    return "r22.condensing";
  case WarningCode::DischargeRange:
    return "r22.discharge";
  case WarningCode::ShortTube:
    return "transfer.shortTube";
  case WarningCode::LongLaminar:
    return "transfer.longLaminar";
  case WarningCode::ReynoldsHigh:
    return "transfer.reynoldsHigh";
  case WarningCode::Humidity:
    return "input.humidity";
  case WarningCode::NotPositive:
    return "input.notPositive";
  case WarningCode::Efficiency:
    return "input.efficiency";
  case WarningCode::WallThick:
    return "input.wallThick";
  case WarningCode::NoGap:
    return "input.noGap";
  case WarningCode::TubeLength:
    return "input.tubeLength";
  case WarningCode::DischargeNotAbove:
    return "input.dischargeNotAbove";
  case WarningCode::BoilingNotBelow:
    return "input.boilingNotBelow";
  case WarningCode::NotFinite:
    return "result.notFinite";
  case WarningCode::SubcoolingBeyond:
    return "result.subcooling";
  case WarningCode::SuperheatBeyond:
    return "result.superheat";
  case WarningCode::CountBelowOne:
    return "result.countBelowOne";
  case WarningCode::NetAreaNotPositive:
    return "heatgain.netArea";
  case WarningCode::RoomNotColder:
    return "coldroom.roomNotColder";
  case WarningCode::DoorLargerThanWall:
    return "coldroom.doorLargerThanWall";
  case WarningCode::RunTime:
    return "coldroom.runTime";
  case WarningCode::GoodsColder:
    return "coldroom.goodsColder";
  case WarningCode::InsideTemperature:
    return "coldroom.insideTemperature";
  case WarningCode::WindowCountBelowOne:
    return "heatgain.windowCount";
  case WarningCode::LayerMaterial:
    return "heatgain.layerMaterial";
  case WarningCode::FluidBoiling:
    return "fluid.boiling";
  case WarningCode::FluidCondensing:
    return "fluid.condensing";
  case WarningCode::FluidDischarge:
    return "fluid.discharge";
  case WarningCode::PowerNotPositive:
    return "result.powerNotPositive";
  }
  return "unknown";
}

namespace {

bool holds(const std::vector<Warning> &list, const Warning &w) {
  for (const Warning &k : list)
    if (k.sameAs(w))
      return true;
  return false;
}

} // namespace

void appendWarnings(std::vector<Warning> &list, const std::vector<Warning> &more) {
  for (const Warning &w : more)
    if (!holds(list, w))
      list.push_back(w);
}

void appendWarnings(std::vector<Warning> &list, std::vector<Warning> &&more) {
  for (Warning &w : more)
    appendWarning(list, std::move(w));
  more.clear();
}

void appendWarning(std::vector<Warning> &list, Warning &&warning) {
  if (!holds(list, warning))
    list.push_back(std::move(warning));
}

void addWarning(std::vector<Warning> &out, WarningCode code, std::string quantity,
                std::string field, double value, std::string range, std::string text,
                std::string subject) {
  Warning w;
  w.code = code;
  w.quantity = std::move(quantity);
  w.field = std::move(field);
  w.value = value;
  w.range = std::move(range);
  w.text = std::move(text);
  w.subject = std::move(subject);
  appendWarning(out, std::move(w));
}

std::string joinedText(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces)
    size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces)
    text += piece;
  return text;
}

namespace {

// A figure in a sentence: two decimals at most, as the report prints them.
std::string shown(double v) {
  if (!std::isfinite(v))
    return formatGeneral(v);
  return std::fabs(v) >= 0.01 || v == 0 ? formatHundredths(v) : formatGeneral(v);
}

// The names are kept in lower case and capitalised at the head of a sentence (the
// first letter is always Cyrillic).
std::string capitalised(std::string name) {
  if (name.size() >= 2) {
    auto *b = reinterpret_cast<unsigned char *>(name.data());
    if (b[0] == 0xD0 && b[1] >= 0xB0 && b[1] <= 0xBF) {
      b[1] = static_cast<unsigned char>(b[1] - 0x20); // а...п
    } else if (b[0] == 0xD1 && b[1] >= 0x80 && b[1] <= 0x8F) {
      b[0] = 0xD0; // р...я
      b[1] = static_cast<unsigned char>(b[1] + 0x20);
    }
  }
  return name;
}

// A dimension, pitch, wall, flow or duty as typed: the field's binding gives its name,
// quantity, unit and the scale back from the record's value.
struct Positive {
  const FieldBinding &field;
  const char *name; // lower case
  double value;     // the record's
};

const char *fieldUnit(const FieldBinding &b) {
  const FieldDefinition *f = windowDefinition(WindowKind::Unit).field(b.component);
  return f ? f->unit : "";
}

void positiveWarnings(std::initializer_list<Positive> items, std::vector<Warning> &out) {
  for (const Positive &p : items) {
    const double typed = unscaled(p.field.scale, p.value);
    if (typed > 0 || std::isnan(typed))
      continue;
    const char *unit = fieldUnit(p.field);
    addWarning(out, WarningCode::NotPositive, p.field.quantity, p.field.component, typed,
               std::string("> 0 ") + unit,
               capitalised(p.name) + " " + shown(typed) + " " + unit +
                   ": значение должно быть больше нуля",
               p.name);
  }
}

void humidityWarning(const FieldBinding &field, const char *name, double phi,
                     std::vector<Warning> &out) {
  if (!(phi < 0 || phi > 100))
    return;
  addWarning(out, WarningCode::Humidity, field.quantity, field.component, phi, "0...100 %",
             capitalised(name) + " " + shown(phi) + " % вне пределов 0...100 %", name);
}

struct Tube {
  const char *where; // "испарителя"
  // outer diameter, wall, tube pitch, length
  const FieldBinding &diameter, &wall, &pitch, &length;
};

// The tube's wall, the gap between the tubes and the length left beside the bends.
void tubeWarnings(const Tube &t, double outerDiameter, double wall, double pitch,
                  std::vector<Warning> &out) {
  const std::string_view where = t.where;
  if (outerDiameter > 0 && wall > 0 && 2 * wall >= outerDiameter)
    addWarning(out, WarningCode::WallThick, t.wall.quantity, t.wall.component, wall * 1000,
               "< " + shown(outerDiameter * 500) + " мм",
               "Толщина стенки трубы " + std::string(where) + " " + shown(wall * 1000) +
                   " мм не меньше половины её диаметра " + shown(outerDiameter * 1000) + " мм",
               "толщина стенки трубы " + std::string(where));
  if (outerDiameter > 0 && pitch > 0 && pitch <= outerDiameter)
    addWarning(out, WarningCode::NoGap, t.pitch.quantity, t.pitch.component, pitch * 1000,
               "> " + shown(outerDiameter * 1000) + " мм",
               "Шаг труб " + std::string(where) + " " + shown(pitch * 1000) +
                   " мм не больше диаметра трубы " + shown(outerDiameter * 1000) +
                   " мм: между трубами не остаётся зазора для воздуха",
               "шаг труб " + std::string(where));
}

void lengthWarnings(const Tube &t, double length, std::vector<Warning> &out) {
  // The texts are built only for a length that warns.
  if (length > BendAllowance || std::isnan(length))
    return;
  const std::string where = t.where;
  positiveWarnings({{t.length, ("длина " + where).c_str(), length}}, out);
  const std::string allowance = shown(BendAllowanceMm) + " мм";
  if (length > 0 && length <= BendAllowance)
    addWarning(out, WarningCode::TubeLength, t.length.quantity, t.length.component, length * 1000,
               "> " + allowance,
               "Длина " + where + " " + shown(length * 1000) + " мм не больше " + allowance +
                   ", отводимых на гибы и трубные доски: на теплообмен трубы не остаётся",
               "длина " + where);
}

void countWarning(const char *quantity, const char *name, double count, std::vector<Warning> &out) {
  if (!(count < 1))
    return;
  addWarning(out, WarningCode::CountBelowOne, quantity, {}, count, "≥ 1",
             capitalised(name) + " " + shown(count) + " меньше единицы", name);
}

// One stream through its formula of InTubeNusselt: where that formula holds.
void transferWarnings(const char *quantity, const char *stream, double re, double pr, double d,
                      double length, bool inTube, std::vector<Warning> &out) {
  if (!std::isfinite(re) || !(re > 0))
    return; // a result that is no number, or no flow: other warnings say so
  const NusseltFormula formula = nusseltFormula(re);
  const double lengthRatio = length / d;
  if (inTube && formula != NusseltFormula::Laminar && lengthRatio > 0 &&
      lengthRatio < SettledFlowLength)
    addWarning(out, WarningCode::ShortTube, quantity, {}, lengthRatio, "L/d ≥ 50",
               capitalised(stream) + ": длина трубы " + shown(lengthRatio) +
                   " диаметра меньше 50, а формула теплоотдачи при Re = " + shown(re) +
                   " выведена для установившегося течения");
  const double peclet = re * pr * d / length;
  if (inTube && formula == NusseltFormula::Laminar && peclet > 0 && peclet < LaminarEntryPeclet)
    addWarning(out, WarningCode::LongLaminar, quantity, {}, peclet, "Re·Pr·d/L ≥ 20",
               capitalised(stream) + ": Re·Pr·d/L = " + shown(peclet) +
                   " меньше 20, ламинарная формула теплоотдачи здесь занижает теплоотдачу");
  if (re > TurbulentReynoldsMax)
    addWarning(out, WarningCode::ReynoldsHigh, quantity, {}, re, "Re ≤ 5000000",
               capitalised(stream) + ": Re = " + shown(re) +
                   " больше 5000000, до которого проверена формула теплоотдачи");
}

constexpr Tube EvaporatorTube{"испарителя", unitBinding(&Ev::outerDiameter), unitBinding(&Ev::wall),
                              unitBinding(&Ev::tubePitch), unitBinding(&Ev::length)};
constexpr Tube CondenserTube{"конденсатора", unitBinding(&Co::outerDiameter),
                             unitBinding(&Co::wall), unitBinding(&Co::tubePitch),
                             unitBinding(&Co::length)};

const char *streamWord(Carrier carrier) { return carrier == Carrier::Air ? "воздуха" : "воды"; }

} // namespace

void evaporatorInputWarnings(const EvaporatorInputs &x, Carrier carrier,
                             std::vector<Warning> &out) {
  const bool air = carrier == Carrier::Air;
  positiveWarnings(
      {{unitBinding(&Ev::capacity), "холодопроизводительность", x.capacity},
       {unitBinding(&Ev::flow),
        air ? "расход воздуха через испаритель" : "расход воды через испаритель", x.flow},
       {unitBinding(&Ev::width), "ширина испарителя", x.width},
       {unitBinding(&Ev::height), "высота испарителя", x.height},
       {unitBinding(&Ev::finPitch), "шаг ребра испарителя", x.finPitch},
       {unitBinding(&Ev::outerDiameter), "диаметр трубы испарителя", x.outerDiameter},
       {unitBinding(&Ev::wall), "толщина стенки трубы испарителя", x.wall},
       {unitBinding(&Ev::tubePitch), "шаг труб испарителя", x.tubePitch}},
      out);
  tubeWarnings(EvaporatorTube, x.outerDiameter, x.wall, x.tubePitch, out);
  if (air)
    humidityWarning(unitBinding(&Ev::humidity), "влажность воздуха у испарителя", x.humidity, out);
  if (x.boiling >= x.streamTemperature) {
    const std::string boiling = shown(x.boiling), stream = shown(x.streamTemperature);
    addWarning(out, WarningCode::BoilingNotBelow, "evaporator.boiling",
               unitBinding(&Ev::boiling).component, x.boiling, joinedText({"< ", stream, " °C"}),
               joinedText({"Температура кипения ", boiling, " °C не ниже температуры ",
                           streamWord(carrier), " у испарителя ", stream, " °C"}),
               "температура кипения");
  }
}

void evaporatorGeometryWarnings(const EvaporatorInputs &x, const EvaporatorGeometry &g,
                                Carrier carrier, std::vector<Warning> &out) {
  const bool air = carrier == Carrier::Air;
  lengthWarnings(EvaporatorTube, x.length, out);
  countWarning("evaporator.tubes", "число труб испарителя", g.tubes, out);
  countWarning("evaporator.fins", "число пластин испарителя", g.fins, out);
  // Between the fins the air meets a new tube every row: no length limit of a tube here.
  transferWarnings(air ? "evaporator.air" : "evaporator.water",
                   air ? "воздух в испарителе" : "вода в испарителе", g.reynolds, 0,
                   g.channelDiameter, x.width, false, out);
}

void evaporatorSearchWarnings(const EvaporatorInputs &x, const EvaporatorGeometry &g,
                              const EvaporatorSearch &s, Carrier carrier, std::vector<Warning> &out,
                              const FluidProps &f) {
  if (s.outcome != SearchOutcome::Done)
    return;
  const double t0 = x.boiling;
  const double p0 = f.satPressure(t0);
  const EvaporatorPass &p = s.last; // the pass the reported coefficients come from
  const double prL = f.liquidSpecificHeat(t0) * f.liquidViscosity(t0) / f.liquidConductivity(t0);
  const double prV =
      f.vapourSpecificHeat(t0, p0) * f.vapourViscosity(t0) / f.vapourConductivity(t0, p0);
  transferWarnings("evaporator.liquid", "кипящий фреон в испарителе", p.liquidReynolds, prL,
                   p.halfTubeDiameter, g.tubeLength, true, out);
  transferWarnings("evaporator.vapour", "пар фреона в испарителе", p.vapourReynolds, prV,
                   g.innerDiameter, g.tubeLength, true, out);
  const double difference = x.streamTemperature - t0;
  if (s.savedSuperheat > difference) {
    const std::string shownDifference = shown(difference);
    addWarning(out, WarningCode::SuperheatBeyond, "evaporator.superheat", {}, s.savedSuperheat,
               joinedText({"≤ ", shownDifference, " К"}),
               joinedText({"Перегрев ", shown(s.savedSuperheat), " К больше разности температур ",
                           streamWord(carrier), " и кипения ", shownDifference,
                           " К: пар не может стать теплее ", streamWord(carrier)}));
  }
  countWarning("evaporator.circuits", "коэффициент распараллеленности испарителя", s.circuits, out);
}

void condenserInputWarnings(const CondenserInputs &x, Carrier carrier, std::vector<Warning> &out) {
  const bool air = carrier == Carrier::Air;
  positiveWarnings(
      {{unitBinding(&Co::capacity), "холодопроизводительность", x.capacity},
       {unitBinding(&Co::flow),
        air ? "расход воздуха через конденсатор" : "расход воды через конденсатор", x.flow},
       {unitBinding(&Co::depth), "ширина конденсатора", x.depth},
       {unitBinding(&Co::height), "высота конденсатора", x.height},
       {unitBinding(&Co::finPitch), "шаг ребра конденсатора", x.finPitch},
       {unitBinding(&Co::outerDiameter), "диаметр трубы конденсатора", x.outerDiameter},
       {unitBinding(&Co::wall), "толщина стенки трубы конденсатора", x.wall},
       {unitBinding(&Co::tubePitch), "шаг труб конденсатора", x.tubePitch}},
      out);
  tubeWarnings(CondenserTube, x.outerDiameter, x.wall, x.tubePitch, out);
  if (air)
    humidityWarning(unitBinding(&Co::humidity), "влажность воздуха у конденсатора", x.humidity,
                    out);
}

void condenserAirSideWarnings(const CondenserInputs &x, const TCondenserAirSide &c, Carrier carrier,
                              std::vector<Warning> &out) {
  const bool air = carrier == Carrier::Air;
  lengthWarnings(CondenserTube, x.length, out);
  countWarning("condenser.tubes", "число труб конденсатора", c.tubeCount, out);
  countWarning("condenser.fins", "число пластин конденсатора", c.finCount, out);
  transferWarnings(air ? "condenser.air" : "condenser.water",
                   air ? "воздух в конденсаторе" : "вода в конденсаторе", c.reynolds, 0,
                   c.channelDiameter, x.depth, false, out);
}

void condenserSearchWarnings(const CondenserInputs &x, const TCondenserAirSide &c,
                             const CondenserSearch &r, Carrier carrier, std::vector<Warning> &out,
                             const FluidProps &f) {
  if (r.outcome != CondenserOutcome::Done || r.passes.empty())
    return;
  // The pass whose Reynolds numbers the reported drops and subcooling come from.
  const CondenserPass &p = r.passes.size() >= 2 ? r.passes[r.passes.size() - 2] : r.passes[0];
  const double tk = c.tk;
  const double pk = f.satPressure(tk);
  const double prG =
      f.vapourSpecificHeat(tk, pk) * f.vapourViscosity(tk) / f.vapourConductivity(tk, pk);
  const double prL = f.liquidSpecificHeat(tk) * f.liquidViscosity(tk) / f.liquidConductivity(tk);
  transferWarnings("condenser.vapour", "пар фреона в конденсаторе", p.vapourReynolds, prG, c.di,
                   c.tubeLength, true, out);
  transferWarnings("condenser.liquid", "жидкий фреон в конденсаторе", p.liquidReynolds, prL,
                   r.halfTubeDiameter, c.tubeLength, true, out);
  const double difference = c.tk - x.airTemperature;
  if (r.subcooling > difference) {
    const std::string shownDifference = shown(difference);
    addWarning(out, WarningCode::SubcoolingBeyond, "condenser.subcooling", {}, r.subcooling,
               joinedText({"≤ ", shownDifference, " К"}),
               joinedText({"Переохлаждение ", shown(r.subcooling),
                           " К больше разности температур конденсации и ", streamWord(carrier), " ",
                           shownDifference, " К: жидкость не может стать холоднее ",
                           streamWord(carrier)}));
  }
  countWarning("condenser.circuits", "коэффициент распараллеленности конденсатора", r.circuits,
               out);
}

void compressorInputWarnings(double capacity, double efficiency, double driveEfficiency,
                             std::vector<Warning> &out) {
  positiveWarnings({{unitBinding(&Co::capacity), "холодопроизводительность", capacity}}, out);
  const std::pair<const FieldBinding &, const char *> names[] = {
      {unitBinding("Edit10"), "КПД компрессора"}, {unitBinding("Edit11"), "КПД привода"}};
  const double values[] = {efficiency, driveEfficiency};
  for (int i = 0; i < 2; ++i) {
    const double eta = values[i];
    if (!(eta <= 0 || eta > 100))
      continue;
    addWarning(out, WarningCode::Efficiency, names[i].first.quantity, names[i].first.component, eta,
               "(0...100] %",
               std::string(names[i].second) + " " + shown(eta) + " % вне пределов (0...100] %",
               names[i].second);
  }
}

namespace {

// The fields of the cycle's typed temperatures.
constexpr const FieldBinding &kBoiling = unitBinding(&Ev::boiling);
constexpr const FieldBinding &kDischarge = unitBinding(&Co::discharge);

// The correlations' checked range.
void r22CycleWarnings(std::optional<double> t0, std::optional<double> tk, std::optional<double> td,
                      std::vector<Warning> &out) {
  const std::string saturation = "-40...+60 °C";
  if (t0 && !saturationChecked(*t0) && !std::isnan(*t0))
    addWarning(out, WarningCode::BoilingRange, kBoiling.quantity, kBoiling.component, *t0,
               saturation,
               "Температура кипения " + shown(*t0) + " °C вне диапазона проверки свойств R22 (" +
                   saturation + ")");
  if (tk && !saturationChecked(*tk) && !std::isnan(*tk))
    addWarning(out, WarningCode::CondensingRange, "cycle.condensing", {}, *tk, saturation,
               "Температура конденсации " + shown(*tk) +
                   " °C вне диапазона проверки свойств R22 (" + saturation + ")");
  if (td && *td > CheckedVapourMax)
    addWarning(out, WarningCode::DischargeRange, kDischarge.quantity, kDischarge.component, *td,
               "до +100 °C",
               "Температура фреона на выходе из компрессора " + shown(*td) +
                   " °C выше диапазона проверки свойств перегретого пара R22 (до +100 °C)");
}

// The same for a fluid through its equation, with the equation's range.
void fluidCycleWarnings(std::optional<double> t0, std::optional<double> tk,
                        std::optional<double> td, const FluidProps &f, std::vector<Warning> &out) {
  const FluidProps::Range r = *f.range();
  const auto inside = [&](double t) { return t > r.saturationMin && t < r.saturationMax; };
  const bool boilingOut = t0 && !inside(*t0) && !std::isnan(*t0);
  const bool condensingOut = tk && !inside(*tk) && !std::isnan(*tk);
  const bool dischargeOut = td && *td > r.vapourMax;
  if (!boilingOut && !condensingOut && !dischargeOut)
    return; // every press asks: the texts are made only for a warning
  const std::string name(f.id());
  const std::string saturation =
      formatTenths(r.saturationMin) + "..." + formatTenths(r.saturationMax) + " °C";
  if (boilingOut)
    addWarning(out, WarningCode::FluidBoiling, kBoiling.quantity, kBoiling.component, *t0,
               saturation,
               "Температура кипения " + shown(*t0) + " °C вне диапазона уравнения состояния " +
                   name + " (" + saturation + ")");
  if (condensingOut)
    addWarning(out, WarningCode::FluidCondensing, "cycle.condensing", {}, *tk, saturation,
               "Температура конденсации " + shown(*tk) + " °C вне диапазона уравнения состояния " +
                   name + " (" + saturation + ")");
  const std::string vapour = "до " + formatTenths(r.vapourMax) + " °C";
  if (dischargeOut)
    addWarning(out, WarningCode::FluidDischarge, kDischarge.quantity, kDischarge.component, *td,
               vapour,
               "Температура фреона на выходе из компрессора " + shown(*td) +
                   " °C выше диапазона уравнения состояния " + name + " (" + vapour + ")");
}

} // namespace

void compressorPowerWarnings(const CompressorPower &power,
                             const std::optional<IsentropicCompression> &isentropic,
                             const FluidProps &f, std::vector<Warning> &out) {
  if (!f.range() || power.power > 0 || std::isnan(power.power))
    return;
  std::string text = "Мощность компрессора " + shown(power.power) +
                     " Вт не больше нуля: энтальпия насыщенного пара " + std::string(f.id()) +
                     " при температуре конденсации не выше, чем при температуре кипения, и "
                     "разность этих энтальпий не дает работы сжатия";
  if (isentropic && std::isfinite(isentropic->inputPower))
    text += ". Работу сжатия дает мощность изоэнтропного сжатия с КПД - " +
            shown(isentropic->inputPower) + " Вт";
  addWarning(out, WarningCode::PowerNotPositive, "compressor.power", {}, power.power, "> 0 Вт",
             std::move(text));
}

void cycleWarnings(std::optional<double> t0, std::optional<double> tk, std::optional<double> td,
                   std::vector<Warning> &out, const FluidProps &f) {
  if (f.range())
    fluidCycleWarnings(t0, tk, td, f, out);
  else
    r22CycleWarnings(t0, tk, td, out);
  if (td && tk && *td <= *tk)
    addWarning(out, WarningCode::DischargeNotAbove, kDischarge.quantity, kDischarge.component, *td,
               "> " + shown(*tk) + " °C",
               "Температура фреона на выходе из компрессора " + shown(*td) +
                   " °C не выше температуры конденсации " + shown(*tk) + " °C",
               "температура на выходе из компрессора");
}

namespace {

// A row's name as the pane shows it: its memo prefix without the separator, or its caption
// (a row whose whole line the press words has no prefix to show).
std::string rowLabel(const SheetRowDefinition &d) {
  std::string label = d.memoPrefix && *d.memoPrefix ? d.memoPrefix : (d.caption ? d.caption : d.id);
  while (!label.empty() && (label.back() == ' ' || label.back() == '-' || label.back() == '='))
    label.pop_back();
  return label;
}

const char *sectionName(SheetSection s) {
  switch (s) {
  case SheetSection::Evaporator:
    return "испарителя";
  case SheetSection::Condenser:
    return "конденсатора";
  case SheetSection::Compressor:
    return "компрессора";
  case SheetSection::HeatGain:
    return "расчёта теплопотерь";
  case SheetSection::ColdRoom:
    return "нагрузки камеры";
  }
  return "";
}

const char *sectionPrefix(SheetSection s) {
  switch (s) {
  case SheetSection::Evaporator:
    return "evaporator.";
  case SheetSection::Condenser:
    return "condenser.";
  case SheetSection::Compressor:
    return "compressor.";
  case SheetSection::HeatGain:
    return "heatgain.";
  case SheetSection::ColdRoom:
    return "coldroom.";
  }
  return "";
}

bool isCause(WarningCode c) {
  switch (c) {
  case WarningCode::Humidity:
  case WarningCode::NotPositive:
  case WarningCode::Efficiency:
  case WarningCode::WallThick:
  case WarningCode::NoGap:
  case WarningCode::TubeLength:
  case WarningCode::DischargeNotAbove:
  case WarningCode::BoilingNotBelow:
  case WarningCode::CountBelowOne:
  case WarningCode::NetAreaNotPositive:
  case WarningCode::WindowCountBelowOne:
  case WarningCode::RoomNotColder:
  case WarningCode::DoorLargerThanWall:
  case WarningCode::RunTime:
    return true;
  default:
    return false;
  }
}

// The input warnings of a section, named: the likely causes of its NAN and INF.
std::string causesIn(SheetSection section, const std::vector<Warning> &out) {
  const std::string_view prefix = sectionPrefix(section);
  std::string causes;
  for (const Warning &w : out) {
    const bool ours = w.quantity == "capacity" || std::string_view(w.quantity).starts_with(prefix);
    if (!ours || !isCause(w.code) || w.subject.empty() ||
        causes.find(w.subject) != std::string::npos)
      continue;
    causes += causes.empty() ? "" : ", ";
    causes += w.subject;
  }
  return causes;
}

} // namespace

void sheetWarnings(const NonFiniteRows &rows, std::vector<Warning> &out) {
  if (!rows.any())
    return;
  for (const SheetSection section :
       {SheetSection::Evaporator, SheetSection::Condenser, SheetSection::Compressor,
        SheetSection::HeatGain, SheetSection::ColdRoom}) {
    const NonFiniteRows::Section &found = rows.section(section);
    if (!found.any)
      continue;
    const std::string causes = causesIn(section, out);
    const SheetRowDefinition &first = sheetRowDefinition(found.first);
    std::string text = std::string("Результаты ") + sectionName(section) +
                       " содержат NAN или INF: «" + rowLabel(first) + "»";
    if (found.rows.count() > 1)
      text += " и ещё " + std::to_string(found.rows.count() - 1);
    if (!causes.empty())
      text += "; вероятная причина: " + causes;
    addWarning(out, WarningCode::NotFinite, first.id, {}, found.firstValue, "конечное число",
               std::move(text));
  }
}

void sheetWarnings(const ResultSheet &sheet, std::vector<Warning> &out) {
  sheetWarnings(NonFiniteRows::of(sheet), out);
}

} // namespace refcalc
