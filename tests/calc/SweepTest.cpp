// Sweeps and searches: the values a range gives, the requests refused before running,
// points equal to single presses, the search's answer against its neighbours, cancel,
// and the CSV read back as numbers.
#include "EngineFixture.h"
#include "calc/PressMessages.h"
#include "study/Sweep.h"
#include "calc/UnitPress.h"
#include "fluids/Fluid.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace refcalc;
using namespace refcalc::sweep;

MapFields unitDefaults() { return test::windowFields(unitFieldDefaults(), {}, 200); }

Request lengthSweep(double from, double to, double step) {
  Request r;
  r.first = rangeAxis("Edit4", from, to, step);
  r.results = defaultResults(UnitButton::Evaporator);
  return r;
}

TEST(SweepAxis, RangesGiveTheValuesAsTheirFieldTexts) {
  struct Case {
    double from, to, step;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {600, 700, 50, {"600", "650", "700"}},
      {600, 690, 50, {"600", "650"}}, // the last value is not beyond `to`
      {1, 0, -0.25, {"1", "0,75", "0,5", "0,25", "0"}},
      {600, 600.3, 0.1, {"600", "600,1", "600,2", "600,3"}}, // 0,1 steps stay exact texts
      {5, 5, 1, {"5"}},
      {0.7, 0.8, 0.05, {"0,7", "0,75", "0,8"}},
  };
  for (const Case &c : cases) {
    const Axis a = rangeAxis("Edit4", c.from, c.to, c.step);
    std::vector<std::string> texts;
    for (double v : a.values)
      texts.push_back(fieldText(v));
    EXPECT_EQ(texts, c.texts) << c.from << " .. " << c.to << " by " << c.step;
  }
  const Axis p = pointsAxis("Edit4", 600, 700, 5);
  EXPECT_EQ(p.values, (std::vector<double>{600, 625, 650, 675, 700}));
  const Axis l = listAxis("Edit4", {"0,5", "0.75", " 3 "});
  EXPECT_EQ(l.values, (std::vector<double>{0.5, 0.75, 3}));
}

TEST(SweepAxis, BadRangesAreRefusedWithOneMessage) {
  struct Case {
    double from, to, step;
    const char *words;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {600, 700, 0, "нулю"},       {600, 700, -10, "знак шага"},
      {700, 600, 10, "знак шага"}, {0, 1'000'000, 1, "Слишком много точек"}, // 1 000 001 values
      {600, 700, nan, "нулю"},     {nan, 700, 1, "числами"},
  };
  for (const Case &c : cases) {
    try {
      rangeAxis("Edit4", c.from, c.to, c.step);
      ADD_FAILURE() << "accepted " << c.from << " .. " << c.to << " by " << c.step;
    } catch (const RequestError &e) {
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(rangeAxis("Edit4", 1, 1'000'000, 1).values.size(), kMaxPoints);
  EXPECT_THROW(pointsAxis("Edit4", 0, 1, 0), RequestError);
  EXPECT_THROW(pointsAxis("Edit4", 0, 1, 1'000'001), RequestError);
  EXPECT_THROW(listAxis("Edit4", {"1", "x"}), RequestError);
  EXPECT_THROW(listAxis("Edit4", {}), RequestError);
}

TEST(SweepFields, EveryNumberFieldWithItsPanelAndOwnCaption) {
  const auto unit = sweepFields(Carrier::Air);
  ASSERT_EQ(unit.size(), unitFieldDefaults().size());
  auto find = [](const std::vector<SweepField> &fields, const char *name) -> const SweepField * {
    for (const SweepField &f : fields)
      if (f.component == name)
        return &f;
    return nullptr;
  };
  struct Case {
    const char *component, *panel, *caption;
  };
  const Case cases[] = {
      {"Edit4", "Испаритель", "Габариты: длина, мм"},
      {"Edit5", "Испаритель", "Габариты: ширина, мм"},
      {"Edit6", "Испаритель", "Габариты: высота, мм"},
      {"Edit24", "Конденсатор", "Габариты: длина, мм"},
      {"Edit29", "Испаритель", "Шаг ребра, мм"},
      {"Edit32", "Конденсатор", "Шаг ребра, мм"},
      {"Edit11", "Компрессор", "КПД привода, %"},
  };
  for (const Case &c : cases) {
    const SweepField *f = find(unit, c.component);
    ASSERT_TRUE(f) << c.component;
    EXPECT_EQ(f->panel, c.panel) << c.component;
    EXPECT_EQ(f->caption, c.caption) << c.component;
  }
  // Panel and caption tell every field apart.
  std::set<std::string> seen;
  for (const SweepField &f : unit)
    EXPECT_TRUE(seen.insert(f.panel + f.caption).second) << f.component << " " << f.caption;
  const auto pump = sweepFields(Carrier::Water);
  EXPECT_EQ(pump.size(), heatPumpFieldDefaults().size());
  EXPECT_FALSE(find(pump, "Edit8"));
}

TEST(SweepRequest, RequestsThatCannotRunAreRefused) {
  struct Case {
    const char *what;
    std::function<void(Request &)> spoil;
  };
  const Case cases[] = {
      {"a field the window lacks", [](Request &r) { r.first.field = "Edit99"; }},
      {"a list, not a field", [](Request &r) { r.first.field = "ComboBox2"; }},
      {"humidity in the heat pump",
       [](Request &r) {
         r.carrier = Carrier::Water;
         r.first.field = "Edit8";
       }},
      {"the same field twice",
       [](Request &r) {
         r.second = Axis{"Edit4", {1}};
       }},
      {"a grid beyond the limit",
       [](Request &r) {
         r.first.values.assign(1001, 600);
         r.second = Axis{"Edit24", std::vector<double>(1000, 700)};
       }},
      {"a row the button never writes",
       [](Request &r) {
         r.button = UnitButton::Compressor;
         r.results = {RowId::EvaporatorArea};
       }},
      {"a heat-gain row", [](Request &r) { r.results = {RowId::HeatGainLoss}; }},
      {"a box the program never shows",
       [](Request &r) { r.forbiddenMessages = {"Увеличьте площадь"}; }},
      {"a bound on no field",
       [](Request &r) {
         r.requirements = {{RowId::EvaporatorSuperheat, Comparison::AtLeast, 0, "Edit99"}};
       }},
      {"a negative resolution",
       [](Request &r) {
         r.search = SearchMode::Smallest;
         r.resolution = -1;
       }},
  };
  for (const Case &c : cases) {
    Request r = lengthSweep(600, 700, 50);
    c.spoil(r);
    Control control;
    std::atomic<int> pressed{0};
    control.pointDone = [&](std::size_t, const Point &) { ++pressed; };
    EXPECT_THROW(run(r, unitDefaults(), control), RequestError) << c.what;
    EXPECT_EQ(pressed, 0) << c.what << ": ran before refusing";
  }
  Request ok = lengthSweep(600, 700, 50);
  ok.carrier = Carrier::Water;
  EXPECT_NO_THROW(checkRequest(ok));
}

TEST(Sweep, EachPointIsThePressOfThatValue) {
  const MapFields base = unitDefaults();
  for (const UnitButton button :
       {UnitButton::Evaporator, UnitButton::Condenser, UnitButton::Compressor}) {
    Request r;
    r.button = button;
    r.first = rangeAxis(button == UnitButton::Condenser ? "Edit24" : "Edit4", 560, 900, 20);
    r.second = Axis{"Edit3", {1500, 3000}};
    r.results = rowsOf(button);
    r.threads = 3;
    Control control;
    const Result result = run(r, base, control);
    ASSERT_EQ(result.points.size(), r.first.values.size() * 2);
    std::set<std::string> outcomes;
    for (std::size_t i = 0; i < result.points.size(); ++i) {
      const Point &p = result.points[i];
      ASSERT_TRUE(p.done);
      EXPECT_EQ(p.first, r.first.values[i / 2]);
      EXPECT_EQ(p.second, r.second->values[i % 2]);
      MapFields fields = base;
      fields.setText(r.first.field, fieldText(p.first));
      fields.setText("Edit3", fieldText(p.second));
      RecordingOutput out;
      PressRecord record;
      runPress([&] { pressUnitButton(button, Carrier::Air, fields, out, &record); }, out);
      EXPECT_EQ(p.messages, out.messages) << fieldText(p.first);
      for (std::size_t k = 0; k < r.results.size(); ++k) {
        const SheetRow *row = record.sheet.find(r.results[k]);
        if (row) {
          EXPECT_EQ(std::memcmp(&p.results[k], &row->value, sizeof(double)), 0)
              << sheetRowDefinition(r.results[k]).id << " at " << fieldText(p.first);
        } else {
          EXPECT_TRUE(std::isnan(p.results[k]));
        }
      }
      EXPECT_EQ(p.passes, out.messages.empty());
      outcomes.insert(out.messages.empty() ? "" : out.messages.front());
    }
    if (button == UnitButton::Evaporator) {
      EXPECT_GE(outcomes.size(), 2u) << "the range should cross from one outcome to another";
    }
  }
}

// The answer passes and one resolution step before it, toward the failing side, does not.
TEST(SweepSearch, TheAnswerPassesAndTheStepBeforeItFails) {
  struct Case {
    const char *what;
    SearchMode mode;
    double from, to, step, resolution;
    std::vector<std::string> forbidden;
    std::vector<Requirement> requirements;
  };
  const Case cases[] = {
      {"shortest evaporator without its area box",
       SearchMode::Smallest,
       500,
       1200,
       10,
       0,
       {EvaporatorAreaMessage},
       {}},
      {"shortest with superheat at least the asked",
       SearchMode::Smallest,
       500,
       1500,
       50,
       0.5,
       {EvaporatorAreaMessage},
       {{RowId::EvaporatorSuperheat, Comparison::AtLeast, 0, "Edit2"}}},
      {"longest with superheat at most 3 K",
       SearchMode::Largest,
       600,
       1000,
       50,
       0,
       {EvaporatorAreaMessage},
       {{RowId::EvaporatorSuperheat, Comparison::AtMost, 3, ""}}},
      {"a resolution too fine to scan",
       SearchMode::Smallest,
       500,
       1200,
       100,
       1e-6,
       {EvaporatorAreaMessage},
       {}},
  };
  const MapFields base = unitDefaults();
  for (const Case &c : cases) {
    Request r = lengthSweep(c.from, c.to, c.step);
    r.search = c.mode;
    r.resolution = c.resolution;
    r.forbiddenMessages = c.forbidden;
    r.requirements = c.requirements;
    Control control;
    const Result result = run(r, base, control);
    ASSERT_TRUE(result.found) << c.what;
    const double a = result.found->first;
    EXPECT_GT(a, c.from) << c.what << ": the answer should lie inside the range";
    EXPECT_LT(a, c.to) << c.what;
    EXPECT_TRUE(evaluate(r, base, a).passes) << c.what << " at " << fieldText(a);
    const double resolution = c.resolution > 0 ? c.resolution : c.step / 100;
    const double before = a + (c.mode == SearchMode::Smallest ? -resolution : resolution);
    EXPECT_FALSE(evaluate(r, base, before).passes) << c.what << " at " << fieldText(before);
    // No scanned value on the near side of the answer passes.
    for (const Point &p : result.points)
      if (c.mode == SearchMode::Smallest ? p.first < a : p.first > a) {
        EXPECT_FALSE(p.passes) << c.what << " at " << fieldText(p.first);
      }
  }
}

TEST(SweepSearch, NoPassingValueMeansNoAnswer) {
  Request r = lengthSweep(500, 600, 50);
  r.search = SearchMode::Smallest;
  r.forbiddenMessages = {EvaporatorAreaMessage};
  Control control;
  const Result result = run(r, unitDefaults(), control);
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.points.size(), 3u);
}

TEST(SweepSearch, TwoFieldsGiveTheSmallestFirstValueThenTheSmallestSecond) {
  Request r = lengthSweep(560, 900, 20);
  r.second = rangeAxis("Edit24", 600, 1200, 20);
  r.search = SearchMode::Smallest;
  Control control;
  const MapFields base = unitDefaults();
  const Result result = run(r, base, control);
  ASSERT_TRUE(result.found);
  const Point &f = *result.found;
  EXPECT_TRUE(evaluate(r, base, f.first, f.second).clean());
  for (const Point &p : result.points)
    if (p.first < f.first || (p.first == f.first && p.second < f.second)) {
      EXPECT_FALSE(p.passes) << fieldText(p.first) << ";" << fieldText(p.second);
    }
  EXPECT_EQ(answerText(r, f), fieldText(f.first) + ";" + fieldText(f.second));
}

TEST(SweepControl, CancelStopsHandingOutPointsAndKeepsThoseDone) {
  Request r = lengthSweep(500, 1499.999, 0.001); // a million points
  ASSERT_EQ(r.first.values.size(), kMaxPoints);
  r.threads = 4;
  Control control;
  std::atomic<std::size_t> finished{0};
  std::atomic<std::size_t> atCancel{0};
  control.pointDone = [&](std::size_t, const Point &) {
    if (++finished == 200) {
      control.cancel = true;
      atCancel = finished.load();
    }
  };
  const Result result = run(r, unitDefaults(), control);
  EXPECT_TRUE(result.cancelled);
  const std::size_t after = finished.load();
  // Each worker finishes at most the point it was pressing when the cancel came.
  EXPECT_LE(after, atCancel + r.threads);
  std::size_t done = 0;
  for (const Point &p : result.points)
    if (p.done) {
      ++done;
      EXPECT_FALSE(std::isnan(p.results[0])) << "a kept point lost its rows";
    }
  EXPECT_EQ(done, after);
  EXPECT_FALSE(result.found);
}

TEST(SweepControl, ProgressReachesTheTotal) {
  Request r = lengthSweep(500, 1500, 1);
  Control control;
  std::mutex m;
  std::size_t last = 0, total = 0;
  control.progress = [&](std::size_t done, std::size_t all) {
    const std::lock_guard lock(m);
    last = std::max(last, done);
    total = all;
  };
  run(r, unitDefaults(), control);
  EXPECT_EQ(total, 1001u);
  EXPECT_EQ(last, 1001u);
}

// Splits one CSV line, honouring quotes.
std::vector<std::string> cells(const std::string &line, char separator) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
        out.back() += line[++i];
      else if (c == '"')
        quoted = false;
      else
        out.back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

TEST(SweepCsv, BothStylesReadBackAsNumbers) {
  Request r;
  r.first = Axis{"Edit4", {0.5, 1234.5678}};
  r.second = Axis{"Edit24", {-2.25e-7}};
  r.results = {RowId::EvaporatorArea, RowId::EvaporatorSuperheat};
  std::vector<Point> points(3);
  points[0] = {0.5, -2.25e-7, {12.57735, 0.0864290729543336}, {}, true, true};
  points[1] = {1234.5678, -2.25e-7, {1e20, std::nan("")}, {"a; b, \"c\"", "d"}, true, false};
  points[2] = {9, 9, {1, 1}, {}, false, false}; // cancelled: not written
  struct Style {
    CsvStyle style;
    char separator;
    char decimal;
  };
  for (const Style s :
       {Style{CsvStyle::SemicolonComma, ';', ','}, Style{CsvStyle::CommaPoint, ',', '.'}}) {
    const std::string text = csvText(r, points, s.style);
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    std::size_t at = 3;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(cells(lines[0], s.separator),
              (std::vector<std::string>{"Edit4", "Edit24", "evaporator.area",
                                        "evaporator.superheat", "messages", "passes"}));
    for (std::size_t i = 0; i < 2; ++i) {
      const auto row = cells(lines[i + 1], s.separator);
      ASSERT_EQ(row.size(), 6u) << lines[i + 1];
      const double expected[] = {points[i].first, points[i].second, points[i].results[0],
                                 points[i].results[1]};
      for (std::size_t k = 0; k < 4; ++k) {
        if (std::isnan(expected[k])) {
          EXPECT_EQ(row[k], "");
          continue;
        }
        std::string number = row[k];
        EXPECT_EQ(number.find(s.decimal == ',' ? '.' : ','), std::string::npos) << number;
        for (char &c : number)
          if (c == ',')
            c = '.';
        char *end = nullptr;
        const double v = std::strtod(number.c_str(), &end);
        EXPECT_EQ(*end, '\0') << row[k];
        EXPECT_NEAR(v, expected[k], std::abs(expected[k]) * 1e-14) << row[k];
      }
      EXPECT_EQ(row[5], points[i].passes ? "1" : "0");
    }
    EXPECT_EQ(cells(lines[2], s.separator)[4], "a; b, \"c\" | d");
  }
}

} // namespace

namespace {

// Each fluid's points are that fluid's single presses, fluid outermost, on any number of
// threads; a search refines each fluid between its own neighbours, and cancelling keeps the
// points done.
TEST(SweepFluids, EachFluidItsOwnPressesAndItsOwnSearch) {
  const MapFields base = unitDefaults();
  Request r = lengthSweep(560, 900, 40);
  r.refrigerants = {"R22", "R134a", "R404A"};
  r.results = fluidComparisonResults(UnitButton::Evaporator);
  r.forbiddenMessages = {EvaporatorAreaMessage};
  r.search = SearchMode::Smallest;
  r.resolution = 1;
  Control one, many;
  r.threads = 1;
  const Result a = run(r, base, one);
  r.threads = 6;
  const Result b = run(r, base, many);
  const std::size_t perFluid = r.first.values.size();
  ASSERT_EQ(a.points.size(), perFluid * 3);
  EXPECT_FALSE(a.found); // a comparison answers per fluid
  ASSERT_EQ(a.foundByFluid.size(), 3u);
  ASSERT_EQ(b.foundByFluid.size(), 3u);
  std::set<double> answers;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    const Point &p = a.points[i];
    EXPECT_EQ(p.fluid, i / perFluid);
    EXPECT_EQ(p.first, r.first.values[i % perFluid]);
    const Point single = evaluate(r, base, p.first, 0, p.fluid);
    EXPECT_EQ(p.messages, single.messages);
    EXPECT_EQ(p.messages, b.points[i].messages);
    for (std::size_t k = 0; k < p.results.size(); ++k) {
      const bool same = p.results[k] == single.results[k] ||
                        (std::isnan(p.results[k]) && std::isnan(single.results[k]));
      EXPECT_TRUE(same) << r.refrigerants[p.fluid] << " " << p.first << " column " << k;
    }
  }
  for (std::size_t f = 0; f < 3; ++f) {
    SCOPED_TRACE(r.refrigerants[f]);
    ASSERT_TRUE(a.foundByFluid[f]);
    ASSERT_TRUE(b.foundByFluid[f]);
    const Point &found = *a.foundByFluid[f];
    EXPECT_EQ(found.fluid, f);
    EXPECT_EQ(found.first, b.foundByFluid[f]->first);
    EXPECT_TRUE(found.passes);
    // One resolution step shorter fails for this fluid.
    EXPECT_FALSE(evaluate(r, base, found.first - 1, 0, f).passes) << found.first;
    answers.insert(found.first);
  }
  EXPECT_GT(answers.size(), 1u);
  for (const Point &p : a.refinement)
    EXPECT_LT(p.fluid, 3u);
  const std::vector<std::string> lines = fluidAnswerLines(r, a);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "R134a;" + fieldText(a.foundByFluid[1]->first));

  // Cancelled before it starts: nothing done, no answers.
  Control cancelled;
  cancelled.cancel = true;
  const Result none = run(r, base, cancelled);
  EXPECT_TRUE(none.cancelled);
  EXPECT_TRUE(
      std::none_of(none.points.begin(), none.points.end(), [](const Point &p) { return p.done; }));
  EXPECT_EQ(fluidAnswerLines(r, none)[0], "R22;нет решения");
}

// The fluids alone: one point per fluid at the window's own fields; no search without a
// field, no fluid list for the cold room, no unknown or repeated fluid.
TEST(SweepFluids, AloneAndRefused) {
  const MapFields base = unitDefaults();
  Request r;
  r.refrigerants = {"R22-EOS", "R290"};
  r.results = fluidComparisonResults(UnitButton::Compressor);
  r.button = UnitButton::Compressor;
  Control control;
  const Result alone = run(r, base, control);
  ASSERT_EQ(alone.points.size(), 2u);
  EXPECT_NE(alone.points[0].results, alone.points[1].results);
  EXPECT_EQ(alone.points[1].fluid, 1u);
  const std::string csv = csvText(r, alone.points, CsvStyle::SemicolonComma);
  EXPECT_NE(csv.find("\r\nR290;"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("Edit"), std::string::npos) << csv; // no field column

  const std::pair<std::vector<std::string>, const char *> refused[] = {
      {{"R22", "R12"}, "R12"}, {{"R22", "R22"}, "дважды"}, {{"R22", ""}, "пустое"}};
  for (const auto &[fluids, words] : refused) {
    Request bad = r;
    bad.refrigerants = fluids;
    try {
      checkRequest(bad);
      ADD_FAILURE() << words;
    } catch (const RequestError &e) {
      EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
    }
  }
  Request search = r;
  search.search = SearchMode::Smallest;
  EXPECT_THROW(checkRequest(search), RequestError);
}

} // namespace

namespace {

// The figures a comparison adds, against the property engine by hand: p0 and pk the dew
// pressures at t0 and tk, their ratio, and the suction volume flow the full mass flow over
// the density of the dew vapour at t0; none of them writes a memo line or a report pair.
TEST(SweepFluids, TheComparisonsFiguresFromTheEngine) {
  for (const char *id : {"R134a", "R404A", "R407C", "R290"}) {
    SCOPED_TRACE(id);
    MapFields fields = unitDefaults();
    fields.refrigerantId = id;
    RecordingOutput out;
    PressRecord record;
    pressUnitButton(UnitButton::Compressor, Carrier::Air, fields, out, &record);
    ASSERT_TRUE(record.compressor.has_value());
    ASSERT_TRUE(record.boiling && record.condensing);
    const fluids::Fluid *f = fluids::find(id);
    ASSERT_NE(f, nullptr);
    const fluids::State dew0 = f->TQ(*record.boiling + 273.15, 1);
    const fluids::State dewK = f->TQ(*record.condensing + 273.15, 1);
    auto row = [&](RowId r) {
      const SheetRow *written = record.sheet.find(r);
      EXPECT_NE(written, nullptr) << sheetRowDefinition(r).id;
      return written ? written->value : NAN;
    };
    const double p0 = row(RowId::CompressorEvaporatingPressure);
    const double pk = row(RowId::CompressorCondensingPressure);
    EXPECT_NEAR(p0, dew0.p / 1e5, 1e-5 * p0);
    EXPECT_NEAR(pk, dewK.p / 1e5, 1e-5 * pk);
    EXPECT_DOUBLE_EQ(row(RowId::CompressorPressureRatio), pk / p0);
    const double massFlow = row(RowId::CompressorFullFlow); // kg/h
    EXPECT_NEAR(row(RowId::CompressorSuctionVolumeFlow), massFlow / dew0.rho,
                1e-5 * massFlow / dew0.rho);
    for (RowId r : {RowId::CompressorEvaporatingPressure, RowId::CompressorCondensingPressure,
                    RowId::CompressorPressureRatio, RowId::CompressorSuctionVolumeFlow}) {
      const SheetRowDefinition &d = sheetRowDefinition(r);
      EXPECT_EQ(d.memoPrefix, nullptr);
      EXPECT_EQ(d.caption, nullptr);
      EXPECT_NE(sheetOnlyName(r), nullptr);
    }
  }
}

} // namespace

namespace {

// A comparison shows the isentropic compression of each fluid through its equation beside
// the method's power; the method's R22 has none, and its cells stay empty.
TEST(SweepFluids, TheIsentropicFiguresOfEachFluidAndNoneOfTheMethodsR22) {
  const MapFields base = unitDefaults();
  Request r;
  r.refrigerants = {"R22", "R134a", "R410A"};
  r.results = fluidComparisonResults(UnitButton::Compressor);
  r.button = UnitButton::Compressor;
  Control control;
  const Result result = run(r, base, control);
  ASSERT_EQ(result.points.size(), 3u);
  const RowId isentropic[] = {RowId::CompressorIsentropicInputPower,
                              RowId::CompressorIsentropicRefrigeratingCoefficient};
  const std::string csv = csvText(r, result.points, CsvStyle::SemicolonComma);
  std::vector<std::string> lines;
  for (std::size_t at = 3, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(csv.substr(at, end - at)); // after the byte-order mark
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::string> header = cells(lines[0], ';');
  for (const RowId row : isentropic) {
    const std::string id = sheetRowDefinition(row).id;
    SCOPED_TRACE(id);
    const auto column = std::find(r.results.begin(), r.results.end(), row);
    ASSERT_NE(column, r.results.end());
    const auto k = static_cast<std::size_t>(column - r.results.begin());
    const auto cell = std::find(header.begin(), header.end(), id);
    ASSERT_NE(cell, header.end());
    const auto c = static_cast<std::size_t>(cell - header.begin());
    EXPECT_EQ(cells(lines[1], ';')[c], ""); // R22
    for (std::size_t f = 1; f < 3; ++f) {
      MapFields fields = base;
      fields.refrigerantId = r.refrigerants[f];
      RecordingOutput out;
      PressRecord record;
      pressUnitButton(UnitButton::Compressor, Carrier::Air, fields, out, &record);
      const SheetRow *written = record.sheet.find(row);
      ASSERT_NE(written, nullptr) << r.refrigerants[f];
      EXPECT_EQ(result.points[f].results[k], written->value) << r.refrigerants[f];
      EXPECT_FALSE(cells(lines[1 + f], ';')[c].empty()) << r.refrigerants[f];
    }
  }
}

} // namespace
