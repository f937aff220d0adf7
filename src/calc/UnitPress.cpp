#include "calc/UnitPress.h"

#include "base/Convert.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "calc/PressMessages.h"
#include "calc/Warnings.h"
#include "calc/WindowDefinition.h"
#include "fluids/Fluid.h"

#include <array>
#include <cstring>
#include <string>

namespace refcalc {

namespace {

using Ev = EvaporatorInputs;
using Co = CondenserInputs;

// An edit field of a unit window: its binding (named by the field, or by the member of
// the inputs it fills) and, worked out when the press is compiled, its slot among the
// press's fields.
struct Field {
  static constexpr std::size_t kSlots = 48; // "Edit1" ... "Edit47"
  consteval Field(const FieldBinding &b)
      : name(b.component), slot(static_cast<std::uint32_t>(slotOf(name))), scale(b.scale) {}
  consteval Field(const char *n) : Field(unitBinding(n)) {}
  consteval Field(double EvaporatorInputs::*member) : Field(unitBinding(member)) {}
  consteval Field(double CondenserInputs::*member) : Field(unitBinding(member)) {}
  std::string_view name;
  std::uint32_t slot; // with the scale, the field stays as small as a name and a count
  Scale scale;

private:
  // Reaching the throw makes the constant evaluation fail, so "Edit48" is a build error: 48 is not
  // below kSlots. A higher field number needs kSlots raised, which also sizes the Reader's slots
  // and the per-thread memory.
  static consteval std::size_t slotOf(std::string_view name) {
    std::size_t k = 0;
    for (const char c : name.substr(4))
      k = k * 10 + static_cast<std::size_t>(c - '0');
    if (!name.starts_with("Edit") || name.size() < 5 || k >= kSlots)
      throw "not a field of a unit window"; // refused at compile time
    return k;
  }
};

// The window's field texts, each asked for once per press and converted once: the
// fields do not change while a press runs, and a conversion that fails ends it.
class Reader {
public:
  explicit Reader(const FormFields &in) : in_(in) {}
  std::string_view text(Field f) const {
    Slot &slot = slots_[f.slot];
    if (!slot.read) {
      slot.text = in_.textView(f.name, slot.scratch);
      slot.read = true;
    }
    return slot.text;
  }
  double number(Field f) const {
    Slot &slot = slots_[f.slot];
    if (!slot.converted) {
      // Asked again at its conversion: a source may note what it was last asked for.
      slot.text = in_.textView(f.name, slot.scratch);
      slot.read = true;
      try {
        slot.number = converted(f.slot, slot.text);
      } catch (ConversionError &e) {
        e.setField(std::string(f.name));
        throw;
      }
      slot.converted = true;
    }
    return slot.number;
  }
  // The number as its record holds it.
  double value(Field f) const { return scaled(f.scale, number(f)); }
  int item(const char *name) const { return in_.itemIndex(name); }
  const FormFields &fields() const { return in_; }

private:
  // The number of a field's text. Each thread remembers the last short text each field
  // converted: the cases of a batch leave most fields at their defaults, and the same text
  // always gives the same number. A text that does not convert throws, and is not kept.
  static double converted(std::size_t slot, std::string_view text) {
    struct Last {
      // A length no text can have, so a fresh entry does not match even an empty text.
      std::size_t size = kNone;
      char text[24] = {};
      double number = 0;
    };
    // Outlives the Reader, so later presses on the same thread profit from it, and being per
    // thread it needs no lock. Entries match on exact bytes: "5" and "5.0" are different texts.
    thread_local std::array<Last, Field::kSlots> last;
    Last &l = last[slot];
    if (l.size == text.size() && std::memcmp(l.text, text.data(), text.size()) == 0)
      return l.number;
    const double number = textToFloat(text);
    // A text of up to 24 bytes is kept. A longer one is converted afresh for each press and leaves
    // the entry as it was.
    if (text.size() <= sizeof l.text) {
      std::memcpy(l.text, text.data(), text.size());
      l.size = text.size();
      l.number = number;
    }
    return number;
  }
  static constexpr std::size_t kNone = ~std::size_t{0};

  struct Slot {
    bool read = false, converted = false;
    double number = 0;
    std::string_view text; // the source's own, or `scratch`
    std::string scratch;
  };
  const FormFields &in_;
  // Mutable because text() and number() are const yet fill the slots on first use.
  mutable std::array<Slot, Field::kSlots> slots_{};
};

// Joins the texts as typed, with no conversion: "1000", "500" and "800" give "1000*500*800".
std::string sizeText(const Reader &in, const Field &length, const Field &width,
                     const Field &height) {
  std::string size(in.text(length));
  size += '*';
  size += in.text(width);
  size += '*';
  size += in.text(height);
  return size;
}

// The press's scratch record when the caller wants none: the records are built anyway
// (they are what the sheet and the warnings are worked out from).
// Without a caller's record the rows are not kept: the writer notes the figures the
// warnings need as it writes.
struct Target {
  PressRecord local;
  PressRecord &record;
  bool given;
  Carrier carrier;
  const FluidProps &fluid;
  SheetWriter sheet;
  // What this press's exchangers reached, for the cycle's diagram.
  std::optional<double> reachedSuperheat, reachedSubcooling;
  // Whether this press's memo already named the fluid.
  bool named = false;
  Target(CalcOutput &out, PressRecord *r, Carrier c, const FluidProps &f)
      : record(r ? *r : local), given(r != nullptr), carrier(c), fluid(f),
        sheet(out, r ? &r->sheet : nullptr) {}
  // The box of a saturation temperature the fluid's equation cannot take; true when shown.
  bool stopped(double temperature, bool boiling) {
    const auto text = saturationStop(fluid, temperature, boiling);
    if (text)
      out().message(*text);
    return text.has_value();
  }
  CalcOutput &out() { return sheet.output(); }
  std::vector<Warning> &warnings() { return record.warnings; }
};

// Any fluid but the method's R22 is named on the memo's line before a section's first, once
// per press: the evaporator's press begins with it, a condenser or compressor pressed alone
// begins its own section with it.
void nameFluid(Target &t, bool inReport = false) {
  if (t.named || t.fluid.id() == MethodR22)
    return;
  CalcOutput::RowParts fluid;
  fluid.memo = true;
  fluid.report = inReport;
  fluid.memoPrefix = "Хладагент - ";
  fluid.caption = "Хладагент";
  fluid.memoValue = fluid.reportValue = t.fluid.id();
  t.out().rowAdd(fluid);
  t.named = true;
}

// A blend boils and condenses over a glide: the typed temperatures are the dew points, and
// the memo gives the bubble point of the same pressure beside them.
void glideLine(Target &t, const char *prefix, double dew) {
  const fluids::Fluid *f = t.fluid.fluid();
  if (!f || !f->info().blend)
    return;
  t.out().memoAdd(prefix + formatHundredths(t.fluid.bubbleTemperature(dew)));
}

// The warnings of the cycle's temperatures and of NAN or INF results come first and last;
// the stages' own ones stand between, in the order the stages ran.
void deliverWarnings(Target &t) {
  PressRecord &r = t.record;
  std::vector<Warning> list;
  cycleWarnings(r.boiling, r.condensing, r.discharge, list, t.fluid);
  appendWarnings(list, std::move(r.warnings));
  if (t.given)
    sheetWarnings(r.sheet, list); // a record kept from press to press holds its earlier rows
  else
    sheetWarnings(t.sheet.nonFinite(), list);
  r.warnings = std::move(list);
  if (!r.warnings.empty())
    t.out().warningsAdd(r.warnings);
}

bool evaporatorPress(const Reader &in, Target &t, Carrier carrier) {
  const bool air = carrier == Carrier::Air;
  CalcOutput &out = t.out();
  out.memoClear();
  EvaporatorInputs &x = t.record.evaporatorInputs.emplace();
  x.finPitch = in.value(&Ev::finPitch);
  x.outerDiameter = in.value(&Ev::outerDiameter);
  x.wall = in.value(&Ev::wall);
  x.tubePitch = in.value(&Ev::tubePitch);
  x.maxCircuits = in.value(&Ev::maxCircuits);
  x.flow = in.value(&Ev::flow);
  x.superheat = in.value(&Ev::superheat);
  x.width = in.value(&Ev::width);
  x.height = in.value(&Ev::height);
  x.streamTemperature = in.value(&Ev::streamTemperature);
  if (air)
    x.humidity = in.value(&Ev::humidity);
  x.capacity = in.value(&Ev::capacity);
  x.boiling = in.value(&Ev::boiling);
  t.record.boiling = x.boiling;
  if (t.stopped(x.boiling, true))
    return false;
  x.entry = in.item("ComboBox2");
  x.materialConductivity = in.fields().evaporatorMaterialConductivity();
  evaporatorInputWarnings(x, carrier, t.warnings());
  if (ambientBelowBoiling(x)) {
    out.message(AmbientBelowBoilingMessage);
    return false;
  }

  SheetWriter &s = t.sheet;
  out.reportClear();
  // The method's own R22 writes what it always wrote; any other fluid is named first.
  nameFluid(t, true);
  s.addText(RowId::EvaporatorCapacity, in.text(&Ev::capacity), x.capacity);
  s.addText(RowId::EvaporatorBlank, std::string());
  s.addText(RowId::EvaporatorHeading, std::string());
  s.addText(RowId::EvaporatorFlow, in.text(&Ev::flow), x.flow * 3600);
  s.addText(RowId::EvaporatorBoiling, in.text(&Ev::boiling), x.boiling);
  glideLine(t, "Начало кипения при том же давлении (С)- ", x.boiling);
  if (air)
    s.addText(RowId::EvaporatorHumidity, in.text(&Ev::humidity), x.humidity);
  s.addText(RowId::EvaporatorAmbient, in.text(&Ev::streamTemperature), x.streamTemperature);
  s.addText(RowId::EvaporatorSize, sizeText(in, &Ev::length, &Ev::width, &Ev::height));
  s.addText(RowId::EvaporatorTubeDiameter, in.text(&Ev::outerDiameter), x.outerDiameter * 1000);
  s.addText(RowId::EvaporatorWall, in.text(&Ev::wall), x.wall * 1000);
  s.addText(RowId::EvaporatorTubePitch, in.text(&Ev::tubePitch), x.tubePitch * 1000);
  s.add(RowId::EvaporatorEntry, x.entry);

  x.length = in.value(&Ev::length);
  const EvaporatorGeometry &g = t.record.evaporatorGeometry.emplace(evaporatorGeometry(x, carrier));
  evaporatorGeometryWarnings(x, g, carrier, t.warnings());
  s.add(RowId::EvaporatorReynolds, g.reynolds);
  s.add(RowId::EvaporatorFinPitch, g.reportedFinPitch * 1000);
  s.add(RowId::EvaporatorPressureDrop, g.pressureDrop);
  s.add(RowId::EvaporatorAlpha, g.alpha);
  s.add(RowId::EvaporatorArea, g.area);
  s.add(RowId::EvaporatorFins, g.fins);

  x.condenserAir = in.value(&Ev::condenserAir);
  t.record.condensing = condensingTemperature(x.condenserAir);
  if (t.stopped(*t.record.condensing, false))
    return false;
  const EvaporatorSearch &r =
      t.record.evaporatorSearch.emplace(searchEvaporatorCircuits(x, g, t.fluid));
  evaporatorSearchWarnings(x, g, r, carrier, t.warnings(), t.fluid);
  if (r.outcome != SearchOutcome::Done) {
    out.message(r.outcome == SearchOutcome::AreaTooSmall ? EvaporatorAreaMessage
                                                         : NoConvergenceMessage);
    return false;
  }
  s.add(RowId::EvaporatorLiquidAlpha, r.last.liquidAlpha);
  s.add(RowId::EvaporatorVapourAlpha, r.last.vapourAlpha);
  s.add(RowId::EvaporatorUsefulFlow, r.last.usefulFlow * 3600);
  s.add(RowId::EvaporatorFullFlow, r.last.fullFlow * 3600);
  s.add(RowId::EvaporatorSuperheat, r.savedSuperheat);
  t.reachedSuperheat = r.savedSuperheat;
  s.add(RowId::EvaporatorPathPressureDrop, r.pathPressureDrop / 100000);
  s.add(RowId::EvaporatorPathTemperatureDrop, r.pathTemperatureDrop);
  s.add(RowId::EvaporatorCircuits, r.circuits);
  return true;
}

void condenserPress(const Reader &in, Target &t, Carrier carrier) {
  const bool air = carrier == Carrier::Air;
  CondenserInputs &x = t.record.condenserInputs.emplace();
  x.finPitch = in.value(&Co::finPitch);
  x.outerDiameter = in.value(&Co::outerDiameter);
  x.wall = in.value(&Co::wall);
  x.tubePitch = in.value(&Co::tubePitch);
  x.maxCircuits = in.value(&Co::maxCircuits);
  x.flow = in.value(&Co::flow);
  x.subcoolingRequired = in.value(&Co::subcoolingRequired);
  x.depth = in.value(&Co::depth);
  x.height = in.value(&Co::height);
  x.airTemperature = in.value(&Co::airTemperature);
  if (air)
    x.humidity = in.value(&Co::humidity);
  x.capacity = in.value(&Co::capacity);
  const double tk = condensingTemperature(x.airTemperature);
  t.record.condensing = tk;
  condenserInputWarnings(x, carrier, t.warnings());
  if (t.stopped(tk, false))
    return;

  nameFluid(t);
  SheetWriter &s = t.sheet;
  s.addText(RowId::CondenserCapacity, in.text(&Co::capacity), x.capacity);
  s.addText(RowId::CondenserBlank, std::string());
  s.addText(RowId::CondenserHeading, std::string());
  s.addText(RowId::CondenserFlow, in.text(&Co::flow), x.flow * 3600);
  s.add(RowId::CondenserCondensing, tk);
  glideLine(t, "Конец конденсации при том же давлении (С)- ", tk);
  if (air)
    s.addText(RowId::CondenserHumidity, in.text(&Co::humidity), x.humidity);
  s.addText(RowId::CondenserAmbient, in.text(&Co::airTemperature), x.airTemperature);
  s.addText(RowId::CondenserSize, sizeText(in, &Co::length, &Co::depth, &Co::height));
  s.addText(RowId::CondenserTubeDiameter, in.text(&Co::outerDiameter), x.outerDiameter * 1000);
  s.addText(RowId::CondenserWall, in.text(&Co::wall), x.wall * 1000);
  s.addText(RowId::CondenserTubePitch, in.text(&Co::tubePitch), x.tubePitch * 1000);
  x.entry = in.item("ComboBox3");
  s.add(RowId::CondenserEntry, x.entry);

  x.length = in.value(&Co::length);
  const TCondenserAirSide &c = t.record.condenserAirSide.emplace(condenserAirSide(x, carrier));
  condenserAirSideWarnings(x, c, carrier, t.warnings());
  s.add(RowId::CondenserReynolds, c.reynolds);
  s.add(RowId::CondenserFinPitch, c.reportedFinPitch * 1000);
  s.add(RowId::CondenserPressureDrop, c.pressureDrop);
  s.add(RowId::CondenserAlpha, c.reportedAlpha);
  s.add(RowId::CondenserArea, c.reportedArea);
  s.add(RowId::CondenserFins, c.finCount);

  x.boiling = in.value(&Co::boiling);
  t.record.boiling = x.boiling;
  if (t.stopped(x.boiling, true))
    return;
  x.discharge = in.value(&Co::discharge);
  t.record.discharge = x.discharge;
  x.materialConductivity = in.fields().condenserMaterialConductivity();
  const CondenserSearch &r =
      t.record.condenserSearch.emplace(searchCondenserCircuits(x, c, t.fluid));
  condenserSearchWarnings(x, c, r, carrier, t.warnings(), t.fluid);
  for (const CondenserPass &p : r.passes) {
    s.add(RowId::CondenserDesuperheatingShare, p.desuperheatingShare);
    if (p.condensing)
      s.add(RowId::CondenserCondensingShare, p.share);
  }
  switch (r.outcome) {
  case CondenserOutcome::Done:
    break;
  case CondenserOutcome::NotCooling:
    t.out().message(CondenserNotCoolingMessage);
    return;
  case CondenserOutcome::NotCondensing:
    t.out().message(CondenserNotCondensingMessage);
    return;
  case CondenserOutcome::NoConvergence:
    t.out().message(NoConvergenceMessage);
    return;
  }
  s.add(RowId::CondenserHeatRejection, r.heatRejection);
  s.add(RowId::CondenserVapourAlpha, r.vapourAlpha);
  s.add(RowId::CondenserCondensingAlpha, r.condensingAlpha);
  s.add(RowId::CondenserLiquidAlpha, r.liquidAlpha);
  s.add(RowId::CondenserFullFlow, r.fullFlow * 3600);
  s.add(RowId::CondenserUsefulFlow, r.usefulFlow * 3600);
  s.add(RowId::CondenserSubcooling, r.subcooling);
  t.reachedSubcooling = r.subcooling;
  s.add(RowId::CondenserPathPressureDrop, r.pathPressureDrop / 100000);
  s.add(RowId::CondenserPathTemperatureDrop, r.pathTemperatureDrop);
  s.add(RowId::CondenserCircuits, r.circuits);
}

void compressorPress(const Reader &in, Target &t) {
  const double Q0 = in.value(&Ev::capacity);
  const double t0 = in.value(&Ev::boiling);
  t.record.boiling = t0;
  const double tk = condensingTemperature(in.value(&Ev::condenserAir));
  t.record.condensing = tk;
  if (t.stopped(t0, true) || t.stopped(tk, false))
    return;
  nameFluid(t);
  SheetWriter &s = t.sheet;
  // Known before the mass flow, so a fluid whose series does not end still shows them.
  const double p0 = t.fluid.satPressure(t0);
  const double pk = t.fluid.satPressure(tk);
  s.add(RowId::CompressorEvaporatingPressure, p0);
  s.add(RowId::CompressorCondensingPressure, pk);
  s.add(RowId::CompressorPressureRatio, pk / p0);
  const auto flow = compressorMassFlow(Q0, t0, tk, t.fluid);
  if (!flow) {
    t.out().message(NoConvergenceMessage);
    return;
  }
  // What the compressor's displacement must take in: the saturated vapour at t0.
  s.add(RowId::CompressorSuctionVolumeFlow, *flow * 3600 / t.fluid.vapourDensity(t0));
  const double etaC = in.value("Edit10");
  const double etaD = in.value("Edit11");
  compressorInputWarnings(Q0, etaC * 100, etaD * 100, t.warnings());
  CompressorRecord c;
  c.power = compressorPower(Q0, t0, tk, *flow, etaC, etaD, t.fluid);
  c.isentropic = isentropicCompression(Q0, t0, c.power, etaC, etaD, t.fluid);
  compressorPowerWarnings(c.power, c.isentropic, t.fluid, t.warnings());
  s.add(RowId::CompressorFullFlow, c.power.massFlow * 3600);
  s.add(RowId::CompressorPower, c.power.power);
  s.addText(RowId::CompressorBlank, std::string());
  s.addText(RowId::CompressorHeading, std::string());
  s.add(RowId::CompressorInputPower, c.power.inputPower);
  s.add(RowId::CompressorRefrigeratingCoefficient, c.power.refrigeratingCoefficient);

  const double td = in.value(&Co::discharge);
  t.record.discharge = td;
  c.heating = heatingOutput(c.power, tk, td, t.fluid);
  s.add(RowId::CompressorHeatingOutput, c.heating.heating);
  s.add(RowId::CompressorHeatingCoefficient, c.heating.heatingCoefficient);
  // A fluid through its equation also shows the isentropic compression: the method's power
  // is a difference of saturated vapours, zero or negative where h″ falls from t0 to tk.
  if (c.isentropic) {
    s.add(RowId::CompressorIsentropicPower, c.isentropic->power);
    s.add(RowId::CompressorIsentropicInputPower, c.isentropic->inputPower);
    s.add(RowId::CompressorIsentropicRefrigeratingCoefficient,
          c.isentropic->refrigeratingCoefficient);
    s.add(RowId::CompressorIsentropicDischargeTemperature, c.isentropic->t2s);
  }
  c.cycle = cycleStatePoints(t0, tk, td, t.fluid);
  addReachedStates(c.cycle, t.fluid, t.reachedSuperheat, t.reachedSubcooling);
  t.record.compressor = c;
  t.out().cycle(c.cycle);
}

} // namespace

void pressUnitButton(UnitButton button, Carrier carrier, const FormFields &fields, CalcOutput &out,
                     PressRecord *record) {
  const Reader in(fields);
  // The method's R22 needs nothing made; any other fluid is made for this press.
  std::shared_ptr<const FluidProps> fluid;
  if (const std::string id = fields.refrigerant(); id != MethodR22) {
    fluid = fluidProps(id);
    if (!fluid) {
      out.message("Хладагент \"" + id + "\" неизвестен !!! Выберите другой");
      return;
    }
  }
  if (record)
    record->fluid = fluid;
  Target t(out, record, carrier, fluid ? *fluid : methodR22());
  try {
    switch (button) {
    case UnitButton::Evaporator:
      // The condenser's own messages end only the condenser; its conversion errors end
      // the whole press.
      if (evaporatorPress(in, t, carrier)) {
        condenserPress(in, t, carrier);
        compressorPress(in, t);
      }
      break;
    case UnitButton::Condenser:
      condenserPress(in, t, carrier);
      break;
    case UnitButton::Compressor:
      compressorPress(in, t);
      break;
    }
  } catch (...) {
    deliverWarnings(t);
    throw;
  }
  deliverWarnings(t);
}

} // namespace refcalc
