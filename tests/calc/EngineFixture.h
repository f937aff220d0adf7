#pragma once
// A window's fields at their default texts plus a few changed ones, and a press that
// records what the calculation wrote.
#include "calc/CalcIO.h"
#include "base/Convert.h"
#include "calc/FieldDefaults.h"
#include "RowRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace refcalc::test {

// The engine's boxes for an exchanger too small for its duty.
inline constexpr const char *AreaEvaporator = "Увеличьте площадь испарителя !!!";
inline constexpr const char *CondenserNotCooling =
    "Увеличьте площадь конденсатора (фреон не остывает) !!!";
inline constexpr const char *CondenserNotCondensing =
    "Увеличьте площадь конденсатора (фреон не конденсируется) !!!";

using Overrides = std::vector<std::pair<std::string, std::string>>;
using Press = std::function<void(const FormFields &, CalcOutput &)>;

// The fresh window of that field table (the unit's or the heat pump's).
inline MapFields windowFields(std::span<const FieldDefault> defaults, const Overrides &changed,
                              double conductivity) {
  MapFields f = freshFields(defaults.data() == heatPumpFieldDefaults().data() ? WindowKind::HeatPump
                                                                              : WindowKind::Unit);
  f.evaporatorConductivity = conductivity;
  f.condenserConductivity = conductivity;
  for (const auto &[name, text] : changed)
    f.setText(name, text);
  return f;
}

inline MapFields unitFields(const Overrides &changed = {}, double conductivity = 200) {
  return windowFields(unitFieldDefaults(), changed, conductivity);
}

inline MapFields heatPumpFields(const Overrides &changed = {}, double conductivity = 200) {
  return windowFields(heatPumpFieldDefaults(), changed, conductivity);
}

// One press as the window runs it: a conversion error becomes a box. `before` is what
// the output held.
inline RowRecording press(const Press &button, const FormFields &fields,
                          const RecordingOutput &before = {}) {
  RowRecording out(before);
  runPress([&] { button(fields, out); }, out);
  return out;
}

inline std::string conversionBox(const std::string &text) {
  return "'" + text + "' is not a valid floating point value";
}

// Index of the first memo line starting with prefix at or after `from`; -1 if none.
inline long findLine(const Lines &lines, const std::string &prefix, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0)
      return static_cast<long>(i);
  return -1;
}

// The number after the prefix of the first line that has it.
inline double numberAfter(const Lines &lines, const std::string &prefix, std::size_t from = 0) {
  const long i = findLine(lines, prefix, from);
  if (i < 0) {
    ADD_FAILURE() << "no line starting with " << prefix;
    return 0;
  }
  return textToFloat(lines[static_cast<std::size_t>(i)].substr(prefix.size()));
}

inline int countLines(const Lines &lines, const std::string &prefix) {
  int n = 0;
  for (std::string_view l : lines)
    n += l.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// The value next to a caption (first occurrence at or after `from`).
inline std::string reportValue(const RecordingOutput &out, const std::string &caption,
                               std::size_t from = 0) {
  const long i = findLine(out.report.captions, caption, from);
  if (i < 0 || static_cast<std::size_t>(i) >= out.report.values.size()) {
    ADD_FAILURE() << "no report value for " << caption;
    return {};
  }
  return std::string(out.report.values[static_cast<std::size_t>(i)]);
}

// What a condenser writes from its Re line on: numbers within their tolerances, the rest as
// printed.
struct CondenserAirSide {
  double re, reTolerance;
  std::string finPitch;
  double pressureDrop, pressureDropTolerance;
  double alpha, alphaTolerance;
  double area, areaTolerance;
  std::string plates, pererazm, condensingShare;
};

inline void expectCondenserAirSide(const RowRecording &out, const CondenserAirSide &e) {
  const auto number = [&](RowId row) {
    const std::string line = out.line(row);
    return textToFloat(line.substr(std::string_view(sheetRowDefinition(row).memoPrefix).size()));
  };
  EXPECT_NEAR(number(RowId::CondenserReynolds), e.re, e.reTolerance);
  EXPECT_EQ(out.line(RowId::CondenserFinPitch), "Шаг ребра - " + e.finPitch);
  EXPECT_NEAR(number(RowId::CondenserPressureDrop), e.pressureDrop, e.pressureDropTolerance);
  EXPECT_NEAR(number(RowId::CondenserAlpha), e.alpha, e.alphaTolerance);
  EXPECT_NEAR(number(RowId::CondenserArea), e.area, e.areaTolerance);
  EXPECT_EQ(out.line(RowId::CondenserFins), "количество пластин - " + e.plates);
  EXPECT_EQ(out.line(RowId::CondenserDesuperheatingShare), "pererazm = " + e.pererazm);
  EXPECT_EQ(out.line(RowId::CondenserCondensingShare),
            "Доля теплообменника на конденсацию = " + e.condensingShare);
}

// Each text in each field of a window, on top of `base`, pressed on each button: the report
// keeps a value for every caption, however absurd the input.
inline void expectAlignedReports(std::span<const FieldDefault> defaults,
                                 std::initializer_list<Press> buttons, const Overrides &base,
                                 std::initializer_list<const char *> texts) {
  for (const FieldDefault &d : defaults) {
    for (const char *text : texts) {
      SCOPED_TRACE(std::string(d.component) + " = '" + text + "'");
      for (const Press &button : buttons) {
        Overrides changed = base;
        changed.emplace_back(d.component, text);
        const RecordingOutput out = press(button, windowFields(defaults, changed, 200));
        EXPECT_EQ(out.report.captions.size(), out.report.values.size());
      }
    }
  }
}

template <class T> std::vector<T> head(const std::vector<T> &v, std::size_t n) {
  return std::vector<T>(v.begin(), v.begin() + static_cast<long>(std::min(n, v.size())));
}
inline std::vector<std::string> head(const Lines &v, std::size_t n) { return head(v.strings(), n); }

// What a failed conversion leaves behind, for one field of a window, in a run that reaches
// every conversion: the evaporator completes, the condenser ends with its message, the
// compressor runs.
struct StopCase {
  const char *field;
  RowId memo;   // the complete run's lines stay up to this row's (None: none stays)
  RowId report; // its pairs stay up to this row's (None: the report is untouched)
  bool condenserMessageShown;
};

inline constexpr RowId None = RowId::Count;

// `lines` with the first `bad` in each replaced by `typed`.
inline std::vector<std::string> echoed(const Lines &recorded, const std::string &bad,
                                       const std::string &typed) {
  std::vector<std::string> lines = recorded.strings();
  for (std::string &l : lines)
    if (const auto at = l.find(bad); at != std::string::npos)
      l.replace(at, bad.size(), typed);
  return lines;
}

// Where a failed conversion of each field of the unit and heat pump windows stops (the
// heat pump window has all but the unit's Edit8 and Edit28), in the order the run converts
// them.
inline constexpr StopCase kFieldStops[] = {
    // Evaporator, before any output.
    {"Edit29", None, None, false},
    {"Edit35", None, None, false},
    {"Edit36", None, None, false},
    {"Edit39", None, None, false},
    {"Edit9", None, None, false},
    {"Edit1", None, None, false},
    {"Edit2", None, None, false},
    {"Edit5", None, None, false},
    {"Edit6", None, None, false},
    {"Edit7", None, None, false},
    {"Edit8", None, None, false},
    {"Edit3", None, None, false},
    {"Edit33", None, None, false},
    // The length, after the echo and the tube entry.
    {"Edit4", RowId::EvaporatorEntry, RowId::EvaporatorEntry, false},
    // In the first pass, after the air side.
    {"Edit27", RowId::EvaporatorFins, RowId::EvaporatorFins, false},
    // Condenser fields read before its first line.
    {"Edit32", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit37", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit38", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit40", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit21", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit34", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit25", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit26", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    {"Edit28", RowId::EvaporatorCircuits, RowId::EvaporatorCircuits, false},
    // The condenser's length after its echo and its tube entry.
    {"Edit24", RowId::CondenserEntry, RowId::CondenserEntry, false},
    // The discharge temperature after the condenser's air side.
    {"Edit23", RowId::CondenserFins, RowId::CondenserFins, false},
    // The efficiencies after the condenser's message, before the compressor's lines.
    {"Edit10", RowId::CondenserDesuperheatingShare, RowId::CondenserFins, true},
    {"Edit11", RowId::CondenserDesuperheatingShare, RowId::CondenserFins, true},
};

// Each field of `defaults` (its row of kFieldStops) given `bad` on top of `base` and
// pressed: the conversion's box, after the condenser's where the run reaches it, and the
// complete run's lines and pairs up to the stop, the field's echo showing `bad` where the
// complete run shows its default; a report written before stays when no pair is reached.
inline void expectStops(std::span<const FieldDefault> defaults, const Press &button,
                        const Overrides &base, const std::string &bad) {
  const auto full = press(button, windowFields(defaults, base, 200));
  ASSERT_EQ(full.messages, std::vector<std::string>{CondenserNotCooling});
  ASSERT_TRUE(full.lastPair(RowId::CompressorHeatingCoefficient)); // it reaches every field

  RecordingOutput before;
  before.report.captions = {"прежний"};
  before.report.values = {"отчет"};
  std::size_t fields = 0;
  for (const StopCase &c : kFieldStops) {
    SCOPED_TRACE(c.field);
    const auto field = std::find_if(defaults.begin(), defaults.end(), [&](const FieldDefault &f) {
      return std::string(f.component) == c.field;
    });
    if (field == defaults.end())
      continue; // a field of the other window
    ++fields;
    Overrides changed = base;
    changed.emplace_back(c.field, bad);
    const auto out = press(button, windowFields(defaults, changed, 200), before);
    std::vector<std::string> messages;
    if (c.condenserMessageShown)
      messages.push_back(CondenserNotCooling);
    messages.push_back(conversionBox(bad));
    EXPECT_EQ(out.messages, messages);
    const std::size_t lines =
        c.memo == None ? 0 : static_cast<std::size_t>(full.memoIndex(c.memo) + 1);
    EXPECT_EQ(echoed(out.memo, bad, field->text), head(full.memo, lines));
    if (c.report == None) {
      EXPECT_EQ(out.report.captions, before.report.captions);
      EXPECT_EQ(out.report.values, before.report.values);
    } else {
      const auto pairs = static_cast<std::size_t>(full.reportIndex(c.report) + 1);
      EXPECT_EQ(out.report.captions, head(full.report.captions, pairs));
      EXPECT_EQ(echoed(out.report.values, bad, field->text), head(full.report.values, pairs));
    }
  }
  EXPECT_EQ(fields, defaults.size()); // a row for every field of the window
}

} // namespace refcalc::test
