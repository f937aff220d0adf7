#include "study/Sweep.h"

#include "base/Convert.h"
#include "calc/WindowDefinition.h"
#include "base/Format.h"
#include "calc/FluidProps.h"
#include "calc/PressMessages.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace refcalc::sweep {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Above this many refinement points the refinement halves the interval instead.
constexpr long long kMaxRefinementScan = 100'000;

// The window's fields with one or two of them holding other texts.
class PointFields : public FormFields {
public:
  PointFields(const FormFields &base, const std::string &field1, std::string text1,
              const std::string *field2, std::string text2, const std::string *refrigerant)
      : base_(base), field1_(field1), text1_(std::move(text1)), field2_(field2),
        text2_(std::move(text2)), refrigerant_(refrigerant) {}

  std::string text(const std::string &component) const override {
    if (component == field1_)
      return text1_;
    if (field2_ && component == *field2_)
      return text2_;
    return base_.text(component);
  }
  int itemIndex(const std::string &component) const override { return base_.itemIndex(component); }
  double evaporatorMaterialConductivity() const override {
    return base_.evaporatorMaterialConductivity();
  }
  double condenserMaterialConductivity() const override {
    return base_.condenserMaterialConductivity();
  }
  std::string refrigerant() const override {
    return refrigerant_ ? *refrigerant_ : base_.refrigerant();
  }

private:
  const FormFields &base_;
  const std::string &field1_;
  std::string text1_;
  const std::string *field2_;
  std::string text2_;
  const std::string *refrigerant_;
};

// Only the boxes matter to a sweep; the rows come from the press record.
class MessageOutput : public CalcOutput {
public:
  std::vector<std::string> messages;
  void memoClear() override {}
  void memoAdd(std::string_view) override {}
  void reportClear() override {}
  void rowAdd(const RowParts &) override {}
  void message(std::string text) override { messages.push_back(std::move(text)); }
};

const WindowDefinition &windowOf(Carrier carrier) {
  return windowDefinition(carrier == Carrier::Water ? WindowKind::HeatPump : WindowKind::Unit);
}

bool isWindowField(const Request &request, const std::string &name) {
  const WindowDefinition &window =
      request.coldRoom() ? windowDefinition(WindowKind::ColdRoom) : windowOf(request.carrier);
  return window.field(name) != nullptr;
}

const char *panelCaption(Panel panel) {
  switch (panel) {
  case Panel::Evaporator:
    return "Испаритель";
  case Panel::Condenser:
    return "Конденсатор";
  case Panel::Compressor:
    return "Компрессор";
  default:
    return "";
  }
}

// The sections of the sheet a button writes.
bool buttonWrites(UnitButton button, SheetSection section) {
  switch (button) {
  case UnitButton::Evaporator:
    return section != SheetSection::HeatGain && section != SheetSection::ColdRoom;
  case UnitButton::Condenser:
    return section == SheetSection::Condenser;
  case UnitButton::Compressor:
    return section == SheetSection::Compressor;
  }
  return false;
}

const char *buttonCaption(UnitButton button) {
  switch (button) {
  case UnitButton::Evaporator:
    return "Испаритель";
  case UnitButton::Condenser:
    return "Конденсатор";
  case UnitButton::Compressor:
    return "Компрессор";
  }
  return "";
}

// The value a field text stands for, the text being what the press will read.
double asTyped(double value) {
  const auto typed = tryTextToFloat(fieldText(value));
  return typed ? *typed : value;
}

bool meets(const Requirement &r, const PressRecord &record, const FormFields &fields) {
  const SheetRow *row = record.sheet.find(r.row);
  if (!row || !std::isfinite(row->value))
    return false;
  double bound = r.bound;
  if (!r.boundField.empty()) {
    const auto value = tryTextToFloat(fields.text(r.boundField));
    if (!value)
      return false;
    bound = *value;
  }
  return r.comparison == Comparison::AtLeast ? row->value >= bound : row->value <= bound;
}

bool passes(const Request &request, const Point &p, const PressRecord &record,
            const FormFields &fields) {
  if (request.forbiddenMessages.empty()) {
    if (!p.messages.empty())
      return false;
  } else {
    for (const std::string &m : p.messages)
      if (std::find(request.forbiddenMessages.begin(), request.forbiddenMessages.end(), m) !=
          request.forbiddenMessages.end())
        return false;
  }
  return std::all_of(request.requirements.begin(), request.requirements.end(),
                     [&](const Requirement &r) { return meets(r, record, fields); });
}

unsigned threadCount(const Request &request, std::size_t count) {
  unsigned n = request.threads ? request.threads : std::thread::hardware_concurrency();
  if (n == 0)
    n = 1;
  return static_cast<unsigned>(std::min<std::size_t>(n, std::max<std::size_t>(count, 1)));
}

// Runs compute(i) for every i below `count` on the workers, handing out small chunks so
// that slow and fast points even out; stops handing out once cancelled. Progress counts
// from `doneBefore` of `total`.
template <class Compute>
void runParallel(const Request &request, std::size_t count, Control &control,
                 std::size_t doneBefore, std::size_t total, Compute compute) {
  if (count == 0)
    return;
  const unsigned workers = threadCount(request, count);
  const std::size_t chunk =
      std::clamp<std::size_t>(count / (static_cast<std::size_t>(workers) * 16), 1, 64);
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::exception_ptr failure;
  std::mutex failureMutex;

  auto work = [&] {
    try {
      for (;;) {
        if (control.cancel.load(std::memory_order_relaxed))
          return;
        const std::size_t begin = next.fetch_add(chunk);
        if (begin >= count)
          return;
        const std::size_t end = std::min(count, begin + chunk);
        for (std::size_t i = begin; i < end; ++i) {
          // Checked per point: a slow press keeps a cancel waiting for one point only.
          if (control.cancel.load(std::memory_order_relaxed))
            return;
          compute(i);
        }
        const std::size_t finished = done.fetch_add(end - begin) + (end - begin);
        if (control.progress)
          control.progress(doneBefore + finished, total);
      }
    } catch (...) {
      const std::lock_guard lock(failureMutex);
      if (!failure)
        failure = std::current_exception();
      control.cancel = true;
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(workers - 1);
  for (unsigned t = 1; t < workers; ++t)
    threads.emplace_back(work);
  work();
  for (std::thread &t : threads)
    t.join();
  if (failure)
    std::rethrow_exception(failure);
}

// The scan's step of an axis: the smallest gap between neighbouring values.
double smallestGap(const std::vector<double> &sorted) {
  double gap = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i] > sorted[i - 1])
      gap = std::min(gap, sorted[i] - sorted[i - 1]);
  return gap;
}

} // namespace

std::optional<double> parseNumber(std::string_view text) {
  std::string typed(text);
  std::replace(typed.begin(), typed.end(), '.', ',');
  const auto value = tryTextToFloat(typed);
  if (!value || !std::isfinite(*value))
    return std::nullopt;
  return value;
}

std::string fieldText(double value) { return formatGeneral(value); }

Axis rangeAxis(std::string field, double from, double to, double step) {
  if (!std::isfinite(from) || !std::isfinite(to))
    throw RequestError("Границы диапазона должны быть числами");
  if (!std::isfinite(step) || step == 0)
    throw RequestError("Шаг не может быть равен нулю");
  const double span = (to - from) / step;
  if (span < 0)
    throw RequestError("С таким шагом от " + fieldText(from) + " не дойти до " + fieldText(to) +
                       ": знак шага не тот");
  // A last value a rounding error short of `to` still counts.
  const double intervals = std::floor(span + 1e-9);
  if (!(intervals + 1 <= static_cast<double>(kMaxPoints)))
    throw RequestError("Слишком много точек (больше " + formatInteger(kMaxPoints) +
                       "): увеличьте шаг");
  const long long n = roundToInt64(intervals) + 1;
  Axis axis{std::move(field), {}};
  axis.values.reserve(static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i)
    axis.values.push_back(asTyped(from + static_cast<double>(i) * step));
  return axis;
}

Axis pointsAxis(std::string field, double from, double to, long long count) {
  if (!std::isfinite(from) || !std::isfinite(to))
    throw RequestError("Границы диапазона должны быть числами");
  if (count < 1)
    throw RequestError("Число точек должно быть не меньше 1");
  if (count > static_cast<long long>(kMaxPoints))
    throw RequestError("Слишком много точек (больше " + formatInteger(kMaxPoints) + ")");
  Axis axis{std::move(field), {}};
  axis.values.reserve(static_cast<std::size_t>(count));
  const double step = count > 1 ? (to - from) / static_cast<double>(count - 1) : 0;
  for (long long i = 0; i < count; ++i)
    axis.values.push_back(
        asTyped(i + 1 == count && count > 1 ? to : from + static_cast<double>(i) * step));
  return axis;
}

Axis listAxis(std::string field, const std::vector<std::string> &texts) {
  if (texts.empty())
    throw RequestError("Список значений пуст");
  if (texts.size() > kMaxPoints)
    throw RequestError("Слишком много точек (больше " + formatInteger(kMaxPoints) + ")");
  Axis axis{std::move(field), {}};
  for (const std::string &t : texts) {
    const auto value = parseNumber(t);
    if (!value)
      throw RequestError("'" + t + "' — не число");
    axis.values.push_back(asTyped(*value));
  }
  return axis;
}

std::vector<SweepField> sweepFields(Carrier carrier) {
  static constexpr const char *kDimensions[] = {"длина", "ширина", "высота"};
  std::vector<SweepField> fields;
  std::string rowCaption;
  int sharing = 0; // fields before this one on the same captioned row
  for (const FieldDefinition &f : windowOf(carrier).fields) {
    SweepField entry{f.component, panelCaption(f.panel), {}};
    if (f.caption) {
      rowCaption = f.caption;
      sharing = 0;
    } else {
      ++sharing;
    }
    // Only the size rows ("Габариты, Д*Ш*В") hold more than one field.
    const bool size = rowCaption.find("Д*Ш*В") != std::string::npos;
    const bool shared = !f.caption || size;
    if (size && sharing < 3) {
      entry.caption = std::string("Габариты: ") + kDimensions[sharing];
      if (f.unit && *f.unit)
        entry.caption += std::string(", ") + f.unit;
    } else if (shared) {
      entry.caption = rowCaption + " (" + std::to_string(sharing + 1) + ")";
    } else {
      entry.caption = rowCaption;
    }
    fields.push_back(std::move(entry));
  }
  return fields;
}

std::vector<RowId> rowsOf(UnitButton button) {
  std::vector<RowId> rows;
  for (const SheetRowDefinition &d : sheetRowDefinitions()) {
    const bool quantity = d.memoPrefix || (d.caption && *d.caption) || sheetOnlyName(d.row);
    if (quantity && d.row != RowId::EvaporatorHeading && d.row != RowId::CondenserHeading &&
        d.row != RowId::CompressorHeading && buttonWrites(button, d.section))
      rows.push_back(d.row);
  }
  return rows;
}

std::vector<RowId> defaultResults(UnitButton button) {
  switch (button) {
  case UnitButton::Evaporator:
    return {RowId::EvaporatorArea,       RowId::EvaporatorCircuits,
            RowId::EvaporatorSuperheat,  RowId::CondenserSubcooling,
            RowId::CompressorInputPower, RowId::CompressorRefrigeratingCoefficient};
  case UnitButton::Condenser:
    return {RowId::CondenserArea, RowId::CondenserCircuits, RowId::CondenserSubcooling};
  case UnitButton::Compressor:
    return {RowId::CompressorInputPower, RowId::CompressorRefrigeratingCoefficient,
            RowId::CompressorHeatingOutput};
  }
  return {};
}

std::vector<RowId> fluidComparisonResults(UnitButton button) {
  // The isentropic Pes and εs are a fluid's through its equation; empty for the method's R22.
  const std::vector<RowId> compressor = {
      RowId::CompressorEvaporatingPressure,  RowId::CompressorCondensingPressure,
      RowId::CompressorPressureRatio,        RowId::CompressorFullFlow,
      RowId::CompressorSuctionVolumeFlow,    RowId::CompressorPower,
      RowId::CompressorInputPower,           RowId::CompressorRefrigeratingCoefficient,
      RowId::CompressorIsentropicInputPower, RowId::CompressorIsentropicRefrigeratingCoefficient};
  switch (button) {
  case UnitButton::Evaporator: {
    std::vector<RowId> rows = compressor;
    rows.insert(rows.end(),
                {RowId::CondenserHeatRejection, RowId::EvaporatorArea, RowId::EvaporatorCircuits,
                 RowId::CondenserArea, RowId::CondenserCircuits, RowId::EvaporatorSuperheat,
                 RowId::CondenserSubcooling});
    return rows;
  }
  case UnitButton::Condenser:
    return {RowId::CondenserHeatRejection, RowId::CondenserArea, RowId::CondenserCircuits,
            RowId::CondenserSubcooling};
  case UnitButton::Compressor: {
    std::vector<RowId> rows = compressor;
    rows.push_back(RowId::CompressorHeatingOutput);
    return rows;
  }
  }
  return {};
}

std::vector<RowId> coldRoomResults() { return {RowId::ColdRoomTotal, RowId::ColdRoomRequired}; }

std::string rowCaption(RowId row) {
  const SheetRowDefinition &d = sheetRowDefinition(row);
  if (const char *name = sheetOnlyName(row))
    return name;
  if (d.caption && *d.caption)
    return d.caption;
  std::string text = d.memoPrefix ? d.memoPrefix : d.id;
  while (!text.empty() && (text.back() == ' ' || text.back() == '-' || text.back() == '='))
    text.pop_back();
  return text;
}

const char *sectionCaption(SheetSection section) {
  switch (section) {
  case SheetSection::Evaporator:
    return "Испаритель";
  case SheetSection::Condenser:
    return "Конденсатор";
  case SheetSection::Compressor:
    return "Компрессор";
  case SheetSection::HeatGain:
    return "Теплопритоки";
  case SheetSection::ColdRoom:
    return "Нагрузка камеры";
  }
  return "";
}

std::vector<std::string> knownMessages() {
  return {EvaporatorAreaMessage, CondenserNotCoolingMessage, CondenserNotCondensingMessage,
          NoConvergenceMessage, AmbientBelowBoilingMessage};
}

void checkRequest(const Request &request) {
  auto checkField = [&](const std::string &name) {
    if (!isWindowField(request, name))
      throw RequestError("У окна нет числового поля " + name);
  };
  if (request.coldRoom() && !request.refrigerants.empty())
    throw RequestError("Расчет нагрузки камеры не зависит от хладагента");
  if (!request.refrigerants.empty()) {
    for (std::size_t i = 0; i < request.refrigerants.size(); ++i) {
      const std::string &id = request.refrigerants[i];
      if (id.empty())
        throw RequestError("В списке хладагентов пустое имя");
      if (!knownRefrigerant(id))
        throw RequestError("Хладагент \"" + id + "\" неизвестен");
      const auto before = request.refrigerants.begin() + static_cast<std::ptrdiff_t>(i);
      if (std::find(request.refrigerants.begin(), before, id) != before)
        throw RequestError("Хладагент " + id + " назван в списке дважды");
    }
    if (request.refrigerants.size() > kMaxPoints)
      throw RequestError("Слишком много точек (больше " + formatInteger(kMaxPoints) + ")");
  }
  // Fluids alone: one point each, no field changes.
  const bool fluidsAlone = request.first.field.empty() && !request.refrigerants.empty();
  if (fluidsAlone) {
    if (request.second)
      throw RequestError("Второе поле задано без первого");
    if (request.search != SearchMode::None)
      throw RequestError("Для подбора нужно изменяемое поле");
  } else {
    checkField(request.first.field);
  }
  if (request.first.values.empty() && !fluidsAlone)
    throw RequestError("Нет значений для поля " + request.first.field);
  std::size_t points = fluidsAlone ? 1 : request.first.values.size();
  if (!request.refrigerants.empty()) {
    if (points > kMaxPoints / request.refrigerants.size())
      throw RequestError("Слишком много точек (больше " + formatInteger(kMaxPoints) + ")");
    points *= request.refrigerants.size();
  }
  if (request.second) {
    checkField(request.second->field);
    if (request.second->field == request.first.field)
      throw RequestError("Второе поле совпадает с первым");
    if (request.second->values.empty())
      throw RequestError("Нет значений для поля " + request.second->field);
    if (request.second->values.size() > kMaxPoints / points)
      throw RequestError("Слишком много точек (больше " + formatInteger(kMaxPoints) + ")");
    points *= request.second->values.size();
  }
  auto checkRow = [&](RowId row) {
    const SheetRowDefinition &d = sheetRowDefinition(row);
    if (request.coldRoom()) {
      if (d.section != SheetSection::ColdRoom)
        throw RequestError(std::string("Расчет нагрузки камеры не пишет строку ") + d.id);
      return;
    }
    if (!buttonWrites(request.button, d.section))
      throw RequestError(std::string("Кнопка \"") + buttonCaption(request.button) +
                         "\" не пишет строку " + d.id);
  };
  for (RowId row : request.results)
    checkRow(row);
  for (const Requirement &r : request.requirements) {
    checkRow(r.row);
    if (!r.boundField.empty())
      checkField(r.boundField);
    else if (!std::isfinite(r.bound))
      throw RequestError(std::string("Граница для ") + sheetRowDefinition(r.row).id +
                         " должна быть числом");
  }
  const auto known = knownMessages();
  for (const std::string &m : request.forbiddenMessages)
    if (std::find(known.begin(), known.end(), m) == known.end())
      throw RequestError("Такого сообщения программа не выдает: " + m);
  if (request.search != SearchMode::None &&
      (!std::isfinite(request.resolution) || request.resolution < 0))
    throw RequestError("Точность подбора должна быть положительным числом");
}

MapFields snapshotFields(const FormFields &window, Carrier carrier) {
  MapFields copy;
  for (const FieldDefinition &f : windowOf(carrier).fields)
    copy.setText(f.component, window.text(f.component));
  for (const char *list : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
    copy.setItem(list, window.itemIndex(list));
  copy.evaporatorConductivity = window.evaporatorMaterialConductivity();
  copy.condenserConductivity = window.condenserMaterialConductivity();
  copy.refrigerantId = window.refrigerant();
  return copy;
}

Point evaluate(const Request &request, const FormFields &base, double first, double second,
               std::size_t fluid) {
  const bool fluids = !request.refrigerants.empty();
  const PointFields fields(base, request.first.field, fieldText(first),
                           request.second ? &request.second->field : nullptr,
                           request.second ? fieldText(second) : std::string(),
                           fluids ? &request.refrigerants.at(fluid) : nullptr);
  MessageOutput out;
  PressRecord record;
  runPress(
      [&] {
        if (request.coldRoom())
          coldroom::pressColdRoom(fields, request.coldRoomProduct, out, &record.sheet);
        else
          pressUnitButton(request.button, request.carrier, fields, out, &record);
      },
      out);
  Point p;
  p.fluid = fluid;
  p.first = first;
  p.second = second;
  p.results.reserve(request.results.size());
  for (RowId row : request.results) {
    const SheetRow *r = record.sheet.find(row);
    p.results.push_back(r ? r->value : kNaN);
  }
  p.messages = std::move(out.messages);
  p.done = true;
  p.passes = passes(request, p, record, fields);
  return p;
}

namespace {

// A two-field search's answer among one fluid's points: the passing pair with the smallest
// (largest) first value, ties to the smallest second value.
std::optional<Point> gridAnswer(const Request &request, const Point *begin, const Point *end) {
  const bool smallest = request.search == SearchMode::Smallest;
  const Point *best = nullptr;
  for (const Point *p = begin; p != end; ++p) {
    if (!p->passes)
      continue;
    if (!best || (smallest ? p->first < best->first : p->first > best->first) ||
        (p->first == best->first && p->second < best->second))
      best = p;
  }
  return best ? std::optional<Point>(*best) : std::nullopt;
}

// A one-field search among one fluid's scan points: the first passing one in the search's
// direction, refined between it and the failing neighbour before it. The refinement's
// points are added to result.refinement; false when cancelled.
bool lineSearch(const Request &request, const FormFields &base, Control &control,
                const Point *begin, const Point *end, std::size_t fluid, std::size_t doneBefore,
                Result &result, std::optional<Point> &found) {
  const bool smallest = request.search == SearchMode::Smallest;
  std::vector<const Point *> byValue;
  for (const Point *p = begin; p != end; ++p)
    byValue.push_back(p);
  std::stable_sort(byValue.begin(), byValue.end(), [&](const Point *a, const Point *b) {
    return smallest ? a->first < b->first : a->first > b->first;
  });
  std::size_t at = 0;
  while (at < byValue.size() && !byValue[at]->passes)
    ++at;
  if (at == byValue.size())
    return true;
  found = *byValue[at];
  if (at == 0)
    return true; // passes at the range's end: nothing before it to refine into

  std::vector<double> sorted = request.first.values;
  std::sort(sorted.begin(), sorted.end());
  const double resolution = request.resolution > 0 ? request.resolution : smallestGap(sorted) / 100;
  const double failing = byValue[at - 1]->first;
  const double passing = byValue[at]->first;
  const double gap = std::abs(passing - failing);
  if (!(resolution > 0) || !(resolution < gap))
    return true;
  const double direction = smallest ? 1 : -1; // from the failing value toward the passing one
  // Whole steps of the resolution from the failing value; a gap a rounding error short of
  // a multiple counts as the multiple.
  const double steps = std::ceil(gap / resolution - 1e-9);
  const long long inner = roundToInt64(steps) - 1; // points strictly between
  auto valueAt = [&](long long k) {
    return asTyped(failing + direction * static_cast<double>(k) * resolution);
  };

  if (inner <= kMaxRefinementScan) {
    // Every step between them: the first passing one has a failing one just before it,
    // whatever the model does in between.
    std::vector<Point> refinement(static_cast<std::size_t>(inner));
    runParallel(request, refinement.size(), control, doneBefore, doneBefore + refinement.size(),
                [&](std::size_t i) {
                  refinement[i] =
                      evaluate(request, base, valueAt(static_cast<long long>(i) + 1), 0, fluid);
                });
    const bool cancelled = control.cancel;
    if (!cancelled)
      for (const Point &p : refinement)
        if (p.passes) {
          found = p;
          break;
        }
    result.refinement.insert(result.refinement.end(), std::make_move_iterator(refinement.begin()),
                             std::make_move_iterator(refinement.end()));
    return !cancelled;
  }
  // Too fine to scan: halve, keeping a failing value below and a passing one above.
  long long lo = 0, hi = inner + 1;
  Point best = *found;
  while (hi - lo > 1) {
    if (control.cancel)
      return false;
    const long long mid = lo + (hi - lo) / 2;
    Point p = evaluate(request, base, valueAt(mid), 0, fluid);
    result.refinement.push_back(p);
    if (p.passes) {
      hi = mid;
      best = std::move(p);
    } else {
      lo = mid;
    }
  }
  found = std::move(best);
  return true;
}

} // namespace

Result run(const Request &request, const FormFields &base, Control &control) {
  checkRequest(request);
  Result result;
  const std::vector<double> none{0.0};
  const bool fluidsAlone = request.first.field.empty() && !request.refrigerants.empty();
  const std::vector<double> &v1 = fluidsAlone ? none : request.first.values;
  const std::vector<double> &v2 = request.second ? request.second->values : none;
  const std::size_t perFluid = v1.size() * v2.size();
  const std::size_t fluids = std::max<std::size_t>(request.refrigerants.size(), 1);
  const std::size_t count = perFluid * fluids;
  result.points.resize(count);

  runParallel(request, count, control, 0, count, [&](std::size_t i) {
    Point &p = result.points[i];
    const std::size_t k = i % perFluid;
    p = evaluate(request, base, v1[k / v2.size()], v2[k % v2.size()], i / perFluid);
    if (control.pointDone)
      control.pointDone(i, p);
  });
  if (control.cancel) {
    result.cancelled = true;
    return result;
  }
  if (request.search == SearchMode::None)
    return result;

  std::vector<std::optional<Point>> answers(fluids);
  for (std::size_t f = 0; f < fluids && !result.cancelled; ++f) {
    const Point *begin = result.points.data() + f * perFluid;
    const Point *end = begin + perFluid;
    if (request.second)
      answers[f] = gridAnswer(request, begin, end);
    else if (!lineSearch(request, base, control, begin, end, f, count + result.refinement.size(),
                         result, answers[f]))
      result.cancelled = true; // the answers so far are the scan's, unrefined
  }
  if (request.refrigerants.empty())
    result.found = std::move(answers.front());
  else
    result.foundByFluid = std::move(answers);
  return result;
}

std::string csvNumber(double value, CsvStyle style) {
  if (std::isnan(value))
    return std::string();
  std::string text = formatGeneral(value);
  if (style == CsvStyle::CommaPoint)
    std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

namespace {

void appendCell(std::string &line, const std::string &cell, char separator) {
  // A cell with the separator, a quote or a line break is quoted, its quotes doubled.
  if (cell.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) {
    line += cell;
    return;
  }
  line += '"';
  for (char c : cell) {
    if (c == '"')
      line += '"';
    line += c;
  }
  line += '"';
}

} // namespace

std::string csvText(const Request &request, const std::vector<Point> &points, CsvStyle style,
                    const std::vector<std::string> &header) {
  const char separator = style == CsvStyle::SemicolonComma ? ';' : ',';
  std::vector<std::string> names = header;
  const bool fluids = !request.refrigerants.empty();
  const bool field = !request.first.field.empty() || !fluids;
  if (names.empty()) {
    if (fluids)
      names.push_back("refrigerant");
    if (field)
      names.push_back(request.first.field);
    if (request.second)
      names.push_back(request.second->field);
    for (RowId row : request.results)
      names.push_back(sheetRowDefinition(row).id);
    names.push_back("messages");
    names.push_back("passes");
  }
  // UTF-8 with a byte-order mark, so a spreadsheet reads the Cyrillic boxes.
  std::string text = "\xEF\xBB\xBF";
  auto endLine = [&](std::string &line) {
    text += line;
    text += "\r\n";
    line.clear();
  };
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i)
      line += separator;
    appendCell(line, names[i], separator);
  }
  endLine(line);
  for (const Point &p : points) {
    if (!p.done)
      continue;
    // Every cell after the first goes with a separator before it.
    bool firstCell = true;
    auto cell = [&](const std::string &text, bool quoted) {
      if (!firstCell)
        line += separator;
      firstCell = false;
      if (quoted)
        appendCell(line, text, separator);
      else
        line += text;
    };
    if (fluids)
      cell(request.refrigerants.at(p.fluid), true);
    if (field)
      cell(csvNumber(p.first, style), false);
    if (request.second)
      cell(csvNumber(p.second, style), false);
    for (double v : p.results)
      cell(csvNumber(v, style), false);
    std::string messages;
    for (std::size_t i = 0; i < p.messages.size(); ++i) {
      if (i)
        messages += " | ";
      messages += p.messages[i];
    }
    cell(messages, true);
    line += separator;
    line += p.passes ? '1' : '0';
    endLine(line);
  }
  return text;
}

std::vector<std::string> fluidAnswerLines(const Request &request, const Result &result) {
  std::vector<std::string> lines;
  for (std::size_t f = 0; f < request.refrigerants.size(); ++f) {
    std::string line = request.refrigerants[f] + ';';
    const auto &found = f < result.foundByFluid.size() ? result.foundByFluid[f] : std::nullopt;
    line += found ? answerText(request, *found) : std::string("нет решения");
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string answerText(const Request &request, const Point &found) {
  std::string text = fieldText(found.first);
  if (request.second) {
    text += ';';
    text += fieldText(found.second);
  }
  return text;
}

} // namespace refcalc::sweep
