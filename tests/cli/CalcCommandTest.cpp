// runCalcCommand in the process: the hooks and what the executable cannot show.
#include "CalcRun.h"
#include "calc/ResultSheet.h"
#include "cli/CalcCommand.h"
#include "fluids/Fluid.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

using refcalc::test::Outcome;

// Runs the command through the shared runCalc, which puts the fixture books before `extra` and a
// final "-" after it, so the case is read from `caseText`. The in, out and err of `base` are
// overwritten there; only its other hooks, such as the painters, reach the command. Called without
// `base`, the command runs with no painter set by the test.
Outcome calc(const std::string &caseText, std::vector<std::string> extra,
             const refcalc::CliHooks &base = {}) {
  return refcalc::test::runCalc(caseText, extra, base);
}

// The unit case must stay last: the tests read its report as r[1], while the heat-gain case before
// it writes none.
const char *const kUnitThenHeatGain = R"([
  {"window": "heatgain", "press": ["Button2"]},
  {"window": "unit", "press": ["Button4"]}
])";

TEST(CalcCommand, ReportPdfGetsTheLastCasesReportAfterThePresses) {
  std::vector<std::string> paths;
  refcalc::ReportColumns seen;
  refcalc::CliHooks hooks;
  // The hook stands in for the painter and only records what it is given, so nothing is written at
  // the path named on the command line.
  hooks.writeReportPdf = [&](const refcalc::ReportColumns &report, const std::string &path,
                             std::string &) {
    seen = report;
    paths.push_back(path);
    return true;
  };
  const Outcome o = calc(kUnitThenHeatGain, {"--report-pdf", "/tmp/out.pdf"}, hooks);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  // Comparing the whole list checks the number of calls too: one call for the batch, not one for
  // each case.
  ASSERT_EQ(paths, std::vector<std::string>{"/tmp/out.pdf"});
  const json r = json::parse(o.out);
  // The painter and the JSON output must carry the same columns, so the report in the hook is held
  // against the last case's entry in the printed results.
  EXPECT_EQ(json(seen.captions), r[1]["report"]["captions"]);
  EXPECT_EQ(json(seen.values), r[1]["report"]["values"]);
  EXPECT_EQ(seen.captions.size(), 6u); // one compressor section
}

// A cold-room case prints its load report (heading, the rows, the chart's shares), not the
// unit's page; a batch ending with a unit case prints the unit's.
TEST(CalcCommand, ReportPdfOfAColdRoomCaseIsTheLoadReport) {
  int unitPages = 0;
  std::vector<refcalc::coldroom::LoadReport> loadPages;
  refcalc::CliHooks hooks;
  hooks.writeReportPdf = [&](const refcalc::ReportColumns &, const std::string &, std::string &) {
    ++unitPages;
    return true;
  };
  hooks.writeLoadReportPdf = [&](const refcalc::coldroom::LoadReport &report, const std::string &,
                                 std::string &) {
    loadPages.push_back(report);
    return true;
  };
  // The shipped books: the load reads its product from Products.mat.
  const char *const kColdRoom = R"({"window": "coldroom", "press": ["Button1"]})";
  const Outcome o =
      calc(kColdRoom, {"--data-dir", SHIPPED_DATA_DIR, "--report-pdf", "/tmp/out.pdf"}, hooks);
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(unitPages, 0);
  ASSERT_EQ(loadPages.size(), 1u);
  const json r = json::parse(o.out);
  EXPECT_EQ(loadPages[0].heading, r["memo"][0]);
  EXPECT_EQ(json(loadPages[0].captions), r["report"]["captions"]);
  EXPECT_EQ(json(loadPages[0].values), r["report"]["values"]);
  EXPECT_EQ(loadPages[0].shares.size(), 7u);

  const std::string batch =
      std::string("[") + kColdRoom + R"(, {"window": "unit", "press": ["Button4"]}])";
  const Outcome b =
      calc(batch, {"--data-dir", SHIPPED_DATA_DIR, "--report-pdf", "/tmp/out.pdf"}, hooks);
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(unitPages, 1);
  EXPECT_EQ(loadPages.size(), 1u);

  // A box before anything is written: no page of the load either.
  const Outcome bad =
      calc(R"({"window": "coldroom", "press": ["Button1"], "fields": {"Edit1": "x"}})",
           {"--data-dir", SHIPPED_DATA_DIR, "--report-pdf", "/tmp/out.pdf"}, hooks);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(loadPages.size(), 1u);
}

// A press that writes no report (the heat-gain window has none; a press stopped at its
// first field) would make an empty page: it is refused like a diagram without a cycle.
TEST(CalcCommand, ReportPdfOfNoReportIsRefused) {
  // `batch` picks both the wording expected in the message and whether results are expected on the
  // output.
  const struct {
    const char *name, *caseText;
    bool batch;
  } cases[] = {
      {"a heat-gain case", R"({"window": "heatgain", "press": ["Button2"]})", false},
      {"a press stopped at its first field",
       R"({"window": "unit", "press": ["Button1"], "fields": {"Edit3": "abc"}})", false},
      {"a batch whose last case is heat gain",
       R"([{"window": "unit", "press": ["Button4"]}, {"window": "heatgain", "press": ["Button2"]}])",
       true},
  };
  for (const auto &c : cases) {
    int painted = 0;
    refcalc::CliHooks hooks;
    hooks.writeReportPdf = [&](const refcalc::ReportColumns &, const std::string &, std::string &) {
      ++painted;
      return true;
    };
    const Outcome o = calc(c.caseText, {"--report-pdf", "/tmp/none.pdf"}, hooks);
    // Exit code 2 marks a request that is refused; a painter that was called and failed gives 1,
    // as in ReportPdfFailureIsNotSuccess.
    EXPECT_EQ(o.exitCode, 2) << c.name;
    EXPECT_EQ(painted, 0) << c.name;
    EXPECT_EQ(o.err, std::string("refcalc calc: --report-pdf: the last press of the ") +
                         (c.batch ? "last case" : "case") + " wrote no report\n")
        << c.name;
    if (c.batch) // the results are out, the good report of the first case with them
      EXPECT_EQ(json::parse(o.out).size(), 2u) << c.name;
    else
      EXPECT_EQ(o.out, "") << c.name;
  }
}

TEST(CalcCommand, ReportPdfFailureIsNotSuccess) {
  refcalc::CliHooks hooks;
  hooks.writeReportPdf = [](const refcalc::ReportColumns &, const std::string &,
                            std::string &error) {
    // The text left in `error` must come out at the end of the command's message, after the path.
    error = "disk full";
    return false;
  };
  const Outcome o =
      calc(R"({"window": "unit", "press": ["Button4"]})", {"--report-pdf", "/tmp/x.pdf"}, hooks);
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(o.err, "refcalc calc: cannot write the report /tmp/x.pdf: disk full\n");
}

TEST(CalcCommand, ReportPdfWithoutPainterIsRefusedBeforeRunning) {
  // No hooks are passed here, so there is no writeReportPdf to call. The empty output shows that
  // the refusal comes without any results being printed, although the case itself is good.
  const Outcome o = calc(R"({"window": "unit", "press": ["Button4"]})", {"--report-pdf", "a.pdf"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("--report-pdf"), std::string::npos);
}

TEST(CalcCommand, HelpPrintsTheUsageAndRunsNothing) {
  // The input would fail as a case, so exit code 0 and an empty error stream show that --help wins
  // before the text is parsed.
  const Outcome o = calc("not even JSON", {"--help"});
  EXPECT_EQ(o.exitCode, 0);
  // rfind with position 0 can match only at the very start, so this is a "begins with" check; the
  // rest of the usage text is left free.
  EXPECT_EQ(o.out.rfind("usage: refcalc calc ", 0), 0u) << o.out;
  EXPECT_EQ(o.err, "");
}

// Texts that are no number are the press's own boxes, not malformed cases.
TEST(CalcCommand, NonNumericHiddenNumbersAreConversionErrors) {
  // Each row spoils one cell that has to be a whole number. "0,5" is refused as well: a decimal
  // fraction is no integer.
  const struct {
    const char *caseText;
    const char *box;
  } cases[] = {
      {R"({"window": "heatgain", "press": ["Button2"],
           "ListView1": [["Стена 1", "Foam", "100", "1500", "2400", "x", "0", "0"]]})",
       "'x' is not a valid integer value"},
      {R"({"window": "heatgain", "press": ["Button2"],
           "ListView2": [["Стена 1", "Стекло", "4", "1000", "1000", "0", "0,5", "1", "0,9", "0"]]})",
       "'0,5' is not a valid integer value"},
      {R"({"window": "heatgain", "press": ["Button2"],
           "ListView2": [["Стена 1", "Стекло", "4", "1000", "1000", "0", "0", "два", "0,9", "0"]]})",
       "'два' is not a valid integer value"},
  };
  for (const auto &c : cases) {
    const Outcome o = calc(c.caseText, {});
    // A failed conversion is a result of the press, reported in "messages", so the command itself
    // still succeeds.
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const json r = json::parse(o.out);
    // The whole array is compared: exactly one message, and no memo line written before the press
    // stopped.
    EXPECT_EQ(r["messages"], json::array({c.box}));
    EXPECT_EQ(r["memo"], json::array());
  }
}

TEST(CalcCommand, LayerConductivityComesFromTheRowsMaterialNumber) {
  // Insulator.mat of the fixture: 0 Foam 0,05, 1 Brick 0,7. The selection of the
  // picker (ComboBox2) plays no part; the row's "мат" does.
  const auto wall = [](const char *material, const char *combo) {
    // `material` lands in the seventh cell of the row and `combo` in ComboBox2, so each can be
    // varied while the other stays put.
    return std::string(R"({"window": "heatgain", "press": ["Button2"], "combos": {"ComboBox2": )") +
           combo + R"(}, "ListView1": [["Стена 2", "?", "100", "3000", "2500", "1", ")" + material +
           R"(", "0"]]})";
  };
  // The first two runs differ only in the picker and must agree; the last two differ only in the
  // row's material and must not.
  const json foam = json::parse(calc(wall("0", "1"), {}).out);
  const json foamToo = json::parse(calc(wall("0", "0"), {}).out);
  const json brick = json::parse(calc(wall("1", "0"), {}).out);
  EXPECT_EQ(foam, foamToo);
  EXPECT_NE(foam, brick);
  // Foam gives the worked example: walls ≈ 90,72581.
  EXPECT_EQ(foam["memo"][4].get<std::string>().rfind("потери через стены90,7258", 0), 0u);
}

TEST(CalcCommand, EachCaseStartsFresh) {
  // The second case does not see the first one's memo, report or texts.
  const Outcome o = calc(R"([
    {"window": "unit", "press": ["Button4"], "fields": {"Edit3": "1000"}},
    {"window": "unit", "press": ["Button4"]},
    {"window": "unit", "press": ["Button4"]}
  ])",
                         {});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  const json r = json::parse(o.out);
  EXPECT_EQ(r[1]["memo"].size(), 6u);
  // Equality of the two identical cases would prove little if Edit3 had no effect, so the next
  // check makes sure that the first case really gives another result.
  EXPECT_EQ(r[1], r[2]);
  EXPECT_NE(r[0], r[1]);
}

// There is no time limit in the test: a loop that does not end would show as a test that never
// finishes. The four cases share one batch, so each must also leave the run able to go on to the
// next.
TEST(CalcCommand, HugeAndEmptyTextsNeverHang) {
  const Outcome o = calc(R"([
    {"window": "unit", "press": ["Button1"], "fields": {"Edit9": "1E15"},
     "conductivity": {"EvaporatorMaterialConductivity": 200, "CondenserMaterialConductivity": 200}},
    {"window": "unit", "press": ["Button1", "Button3", "Button4"], "fields": {"Edit3": ""}},
    {"window": "heatpump", "press": ["Button1", "Button3", "Button4"], "fields": {"Edit29": "0"}},
    {"window": "heatgain", "press": ["Button2"], "fields": {"Edit13": "1E308", "Edit14": "1E308"}}
  ])",
                         {});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  const json r = json::parse(o.out);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[1]["messages"][0], "'' is not a valid floating point value");
}

} // namespace

namespace {

// One entry is added to both lists at each call of the hook, so paths[i] and cycles[i] belong
// together.
struct DiagramCall {
  std::vector<std::string> paths;
  std::vector<refcalc::CycleStatePoints> cycles;
};

refcalc::CliHooks diagramHooks(DiagramCall &call, bool succeed = true) {
  refcalc::CliHooks hooks;
  hooks.writeDiagram = [&call, succeed](const refcalc::CycleStatePoints &c, const std::string &path,
                                        std::string &error) {
    call.paths.push_back(path);
    call.cycles.push_back(c);
    if (!succeed)
      error = "Unable to write to " + path;
    return succeed;
  };
  hooks.writeTsDiagram = [&call](const refcalc::CycleStatePoints &c, const std::string &path,
                                 std::string &) {
    call.paths.push_back("T-s " + path);
    call.cycles.push_back(c);
    return true;
  };
  return hooks;
}

} // namespace

TEST(CalcCommand, DiagramGetsTheCycleOfTheLastCasesLastPress) {
  DiagramCall call;
  const char *batch = R"([
    {"window": "unit", "press": ["Button4"], "fields": {"Edit33": "-10"}},
    {"window": "heatpump", "press": ["Button3", "Button4"]}
  ])";
  const Outcome o = calc(batch, {"--diagram", "/tmp/d.svg"}, diagramHooks(call));
  EXPECT_EQ(o.exitCode, 0) << o.err;
  // This has to be an ASSERT: with no call recorded, cycles[0] below would read past the end of an
  // empty list.
  ASSERT_EQ(call.paths, std::vector<std::string>{"/tmp/d.svg"});
  // The heat pump's water at 15 °C condenses at 30 °C; it boils at the default 5 °C.
  EXPECT_EQ(call.cycles[0].condenserOutlet.t, 30);
  EXPECT_EQ(call.cycles[0].evaporatorOutlet.t, 5);
  EXPECT_EQ(call.cycles[0].discharge.t, 85);
  EXPECT_TRUE(json::parse(o.out).is_array());
}

// Any fluid's cycle goes to both views, named by its fluid, with the states the
// exchangers reached when the press sized them; the method's R22 names none and has none.
TEST(CalcCommand, DiagramOfAnyFluid) {
  struct Case {
    const char *caseText, *fluid;
    bool reached;
  };
  const Case cases[] = {
      {R"({"window": "unit", "press": ["Button1"], "refrigerant": "R407C",
          "fields": {"Edit3": "2000"}, "conductivity": {"EvaporatorMaterialConductivity": 200,
                           "CondenserMaterialConductivity": 200}})",
       "R407C", true},
      {R"({"window": "unit", "press": ["Button4"], "refrigerant": "R134a"})", "R134a", false},
      {R"([{"window": "unit", "press": ["Button4"]},
           {"window": "heatpump", "press": ["Button4"], "refrigerant": "R22-EOS"}])",
       "R22-EOS", false},
      {R"({"window": "unit", "press": ["Button1"], "fields": {"Edit3": "2000"},
          "conductivity": {"EvaporatorMaterialConductivity": 200,
                           "CondenserMaterialConductivity": 200}})",
       "", false},
  };
  for (const Case &k : cases) {
    DiagramCall call;
    const Outcome o = calc(k.caseText, {"--diagram", "/tmp/d.png", "--diagram-ts", "/tmp/t.svg"},
                           diagramHooks(call));
    ASSERT_EQ(o.exitCode, 0) << k.fluid << ": " << o.err;
    ASSERT_EQ(call.paths, (std::vector<std::string>{"/tmp/d.png", "T-s /tmp/t.svg"})) << k.fluid;
    const refcalc::CycleStatePoints &c = call.cycles[0];
    EXPECT_EQ(c.refrigerant, k.fluid);
    EXPECT_EQ(c.superheated.has_value(), k.reached) << k.fluid;
    EXPECT_EQ(c.subcooled.has_value(), k.reached) << k.fluid;
    if (k.reached) {
      // On the boiling and the condensing pressure, beyond 1 and short of 3.
      EXPECT_EQ(c.superheated->p, c.evaporatorOutlet.p);
      EXPECT_GT(c.superheated->t, c.evaporatorOutlet.t);
      EXPECT_GT(c.superheated->h, c.evaporatorOutlet.h);
      EXPECT_EQ(c.subcooled->p, c.condenserOutlet.p);
      EXPECT_LT(c.subcooled->h, c.condenserOutlet.h);
    }
  }
}

TEST(CalcCommand, DiagramRefusals) {
  struct Case {
    const char *name, *caseText;
    std::vector<std::string> args;
    const char *errorPart;
  };
  const Case cases[] = {
      // The last press stops before the compressor: it has no cycle, even though an
      // earlier press had one.
      {"last press without compressor",
       R"({"window": "unit", "press": ["Button4", "Button3"]})",
       {"--diagram", "d.png"},
       "did not reach the compressor"},
      {"bad discharge field",
       R"({"window": "unit", "press": ["Button4"], "fields": {"Edit23": "abc"}})",
       {"--diagram", "d.png"},
       "did not reach the compressor"},
      {"heat-gain case",
       R"({"window": "heatgain", "press": ["Button2"]})",
       {"--diagram", "d.pdf"},
       "did not reach the compressor"},
      {"unknown picture kind",
       R"({"window": "unit", "press": ["Button4"]})",
       {"--diagram", "d.jpg"},
       "--diagram d.jpg"},
      // The T-s view takes the same cycle and refuses the same.
      {"T-s without compressor",
       R"({"window": "unit", "press": ["Button3"], "refrigerant": "R134a"})",
       {"--diagram-ts", "t.png"},
       "--diagram-ts: the last press"},
      {"T-s picture kind",
       R"({"window": "unit", "press": ["Button4"]})",
       {"--diagram-ts", "t.gif"},
       "--diagram-ts t.gif ends in none"},
      {"T-s twice",
       R"({"window": "unit", "press": ["Button4"]})",
       {"--diagram-ts", "t.png", "--diagram-ts", "u.png"},
       "--diagram-ts is given twice"},
      {"both views into one file",
       R"({"window": "unit", "press": ["Button4"]})",
       {"--diagram", "/tmp/same-view.png", "--diagram-ts", "/tmp/same-view.png"},
       "--diagram and --diagram-ts name the same file"},
      // The case name "-" that follows is taken as the picture's name, and refused as one.
      {"no value", R"({"window": "unit", "press": ["Button4"]})", {"--diagram"}, "ends in none"},
  };
  for (const Case &k : cases) {
    DiagramCall call;
    const Outcome o = calc(k.caseText, k.args, diagramHooks(call));
    EXPECT_EQ(o.exitCode, 2) << k.name;
    EXPECT_EQ(o.out, "") << k.name;
    EXPECT_NE(o.err.find(k.errorPart), std::string::npos) << k.name << ": " << o.err;
    EXPECT_TRUE(call.paths.empty()) << k.name;
  }
}

TEST(CalcCommand, DiagramWriteFailureIsNotSuccess) {
  DiagramCall call;
  const Outcome o = calc(R"({"window": "unit", "press": ["Button4"]})", {"--diagram", "/x/d.svg"},
                         diagramHooks(call, false));
  EXPECT_EQ(o.exitCode, 1);
  // The path appears twice because the command names it once and the hook's own error text names
  // it again.
  EXPECT_EQ(o.err,
            "refcalc calc: cannot write the diagram /x/d.svg: Unable to write to /x/d.svg\n");
}

TEST(CalcCommand, DiagramWithoutPainterIsRefusedBeforeRunning) {
  const Outcome o = calc(R"({"window": "unit", "press": ["Button4"]})", {"--diagram", "a.svg"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("--diagram needs the windowed build"), std::string::npos);
}

// A book over the size cap is the data folder's trouble, not a bug of the program: the
// run stops with the book's own message, for one case and for a batch alike.
TEST(CalcCommand, OversizedBookStopsWithItsOwnMessage) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("refcalc_bigbook_" + std::to_string(getpid()));
  // A folder left by an earlier process with the same id must go first, since fs::copy without an
  // overwrite option fails on files that already exist.
  fs::remove_all(dir);
  // The test enlarges a book, so it works on a copy and leaves the fixture shared with the other
  // tests as it is.
  fs::copy(CLI_BOOKS_DIR, dir, fs::copy_options::recursive);
  const fs::path book = dir / "materials.mat";
  fs::resize_file(book, 65ull * 1024 * 1024); // sparse: no 65 MB written
  for (const std::string &caseText :
       {std::string(R"({"window": "unit", "press": ["Button4"]})"),
        std::string(R"([{"window": "unit", "press": ["Button4"]}, {"window": "unit"}])")}) {
    // The streams and arguments are set up by hand because runCalc always names the fixture
    // folder, and this run needs the copy.
    std::istringstream in(caseText);
    std::ostringstream out, err;
    refcalc::CliHooks hooks;
    hooks.in = &in;
    hooks.out = &out;
    hooks.err = &err;
    std::vector<std::string> args = {"calc", "--data-dir", dir.string(), "--jobs", "1", "-"};
    std::vector<char *> argv;
    // argv points into the strings of `args`, so `args` must not be changed between here and the
    // call.
    for (auto &a : args)
      argv.push_back(a.data());
    const int rc = refcalc::runCalcCommand(static_cast<int>(argv.size()), argv.data(), hooks);
    EXPECT_EQ(rc, 1) << caseText;
    // The whole error text is compared, so the batch of two cases must give the message once, not
    // once for each case.
    EXPECT_EQ(err.str(), "refcalc calc: Файл " + book.string() +
                             " слишком велик (больше 64 МБ) и не прочитан\n")
        << caseText;
  }
  // The checks in the loop are EXPECTs, which carry on after a failure, so the large copy is
  // removed even when one of them fails.
  fs::remove_all(dir);
}

namespace {

std::string fileText(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

double rowFigure(const json &value) {
  if (value.is_number())
    return value.get<double>();
  const std::string text = value.get<std::string>();
  if (text == "NAN")
    return NAN;
  if (text == "INF" || text == "-INF")
    return text[0] == '-' ? -INFINITY : INFINITY;
  ADD_FAILURE() << "a figure that is neither a number nor NAN or INF: " << value;
  return 0;
}

std::vector<std::string> pointNames(const json &cycle) {
  std::vector<std::string> names;
  for (const json &p : cycle)
    names.push_back(p.at("point").get<std::string>());
  return names;
}

} // namespace

// With --rows each result gets its rows by identity and the cycle: every row's figure
// gives back its memo line and its report pair as they were written, the rest of the
// result stays the same bytes, and the cycle is the one the diagram would be painted from.
TEST(CalcCommand, RowsGiveEachResultByIdentity) {
  using refcalc::RowId;
  const std::string examples = REFCALC_EXAMPLES_DIR;
  const std::vector<std::string> fullChain = {"1", "2", "2'", "3", "4"};
  const struct {
    std::string name, caseText;
    std::vector<std::string> points; // of the last press
    bool compressor = true;          // the last press reached it: a diagram is painted
  } cases[] = {
      {"cold room", fileText(examples + "/cold-room-minus10.json"), fullChain},
      {"air conditioner", fileText(examples + "/air-conditioner-plus5.json"), fullChain},
      {"heat pump", fileText(examples + "/water-heat-pump.json"), fullChain},
      {"heat gain", fileText(examples + "/office-heat-gain.json"), {}},
      {"defaults: the evaporator's area box, no discharge",
       R"({"window": "unit", "press": ["Button1"]})",
       {"1", "2'", "3", "4"}},
      {"compressor stopped at Edit23",
       R"({"window": "unit", "press": ["Button4"], "fields": {"Edit23": "8S"}})",
       {"1", "2'", "3", "4"}},
      {"NAN figures", R"({"window": "unit", "press": ["Button4"], "fields": {"Edit3": "0"}})",
       fullChain},
      {"condenser after the chain: rows kept with the memo",
       R"({"window": "unit", "press": ["Button1", "Button3"], "fields": {"Edit4": "1200"}})",
       fullChain, false},
      {"no press", R"({"window": "heatpump", "press": []})", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The examples name the shipped books' materials.
    const Outcome plain = calc(c.caseText, {"--data-dir", SHIPPED_DATA_DIR});
    const Outcome rows = calc(c.caseText, {"--data-dir", SHIPPED_DATA_DIR, "--rows"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(rows.exitCode, 0) << rows.err;
    ASSERT_GT(plain.out.size(), 2u);
    EXPECT_EQ(rows.out.substr(0, plain.out.size() - 2), plain.out.substr(0, plain.out.size() - 2));
    const json r = json::parse(rows.out);
    const json p = json::parse(plain.out);
    json without = r;
    without.erase("rows");
    without.erase("cycle");
    EXPECT_EQ(without, p);

    const auto memo = r.at("memo").get<std::vector<std::string>>();
    const auto captions = r.at("report").at("captions").get<std::vector<std::string>>();
    const auto values = r.at("report").at("values").get<std::vector<std::string>>();
    int previous = -1;
    // As written: the plain json sorts its keys.
    const nlohmann::ordered_json inOrder = nlohmann::ordered_json::parse(rows.out);
    for (const auto &[id, row] : inOrder.at("rows").items()) {
      SCOPED_TRACE(id);
      const refcalc::SheetRowDefinition *d = refcalc::findSheetRow(id);
      ASSERT_NE(d, nullptr);
      EXPECT_GT(static_cast<int>(d->row), previous) << "rows in sheet order";
      previous = static_cast<int>(d->row);
      EXPECT_EQ(row.at("unit"), std::string(refcalc::internationalUnit(*d)));
      refcalc::SheetRow written{d->row, row.contains("value") ? rowFigure(row.at("value")) : NAN,
                                row.value("text", std::string())};
      if (d->memoPrefix) {
        EXPECT_NE(std::find(memo.begin(), memo.end(), refcalc::memoLine(written)), memo.end())
            << refcalc::memoLine(written);
      }
      if (d->caption) {
        bool found = false;
        for (std::size_t i = 0; i < captions.size() && i < values.size(); ++i)
          found =
              found || (captions[i] == d->caption && values[i] == refcalc::reportValue(written));
        EXPECT_TRUE(found) << d->caption << " " << refcalc::reportValue(written);
      }
    }
    // A press that wrote lines wrote rows.
    if (!memo.empty()) {
      EXPECT_FALSE(r.at("rows").empty());
    }
    EXPECT_EQ(pointNames(r.at("cycle")), c.points);
    if (!c.compressor) { // the condenser's press clears nothing: the chain's rows stay
      EXPECT_TRUE(r.at("rows").contains("evaporator.superheat"));
    }

    if (c.points == fullChain && c.compressor) {
      DiagramCall call;
      const Outcome painted =
          calc(c.caseText, {"--data-dir", SHIPPED_DATA_DIR, "--rows", "--diagram", "/tmp/d.svg"},
               diagramHooks(call));
      ASSERT_EQ(painted.exitCode, 0) << painted.err;
      EXPECT_EQ(painted.out, rows.out) << "the kept record writes the same rows";
      ASSERT_EQ(call.cycles.size(), 1u);
      const refcalc::CycleStatePoints &k = call.cycles[0];
      const refcalc::CycleStatePoint *points[] = {&k.evaporatorOutlet, &k.discharge,
                                                  &k.condensingVapour, &k.condenserOutlet,
                                                  &k.expansionOutlet};
      for (std::size_t i = 0; i < 5; ++i) {
        const json &point = r.at("cycle").at(i);
        EXPECT_EQ(point.at("t").get<double>(), points[i]->t) << i;
        EXPECT_EQ(point.at("p").get<double>(), points[i]->p) << i;
        EXPECT_DOUBLE_EQ(point.at("h").get<double>() * 1000, points[i]->h) << i;
        EXPECT_EQ(point.contains("x"), !std::isnan(points[i]->quality)) << i;
        if (point.contains("x")) {
          EXPECT_EQ(point.at("x").get<double>(), points[i]->quality) << i;
        }
      }
    }
  }
  // A batch: each result its own rows, in JSON Lines as well.
  const Outcome batch = calc(kUnitThenHeatGain, {"--rows"});
  ASSERT_EQ(batch.exitCode, 0) << batch.err;
  const json b = json::parse(batch.out);
  EXPECT_TRUE(b[0].at("rows").contains("heatgain.loss"));
  EXPECT_FALSE(b[1].at("rows").contains("heatgain.loss"));
  EXPECT_TRUE(b[1].at("rows").contains("compressor.power"));
  EXPECT_EQ(b[1].at("rows").at("compressor.power").at("unit"), "W");
}

namespace {

// The result names any fluid but the method's R22, and the scanned and the strict reader
// of a case agree on it.
TEST(CalcCommand, TheResultNamesTheCasesRefrigerant) {
  const struct {
    const char *caseText;
    const char *named; // null: no key
  } cases[] = {
      {R"({"window": "unit", "press": ["Button4"]})", nullptr},
      {R"({"window": "unit", "press": ["Button4"], "refrigerant": "R22"})", nullptr},
      {R"({"window": "unit", "press": ["Button4"], "refrigerant": "R22-EOS"})", "R22-EOS"},
      {R"({"window": "heatpump", "press": ["Button4"], "refrigerant": "R290"})", "R290"},
      // "materials" sends a case to the strict reader.
      {R"({"window": "unit", "press": ["Button4"], "refrigerant": "R134a", "materials": {}})",
       "R134a"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.caseText);
    const Outcome o = calc(c.caseText, {});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const json r = json::parse(o.out);
    if (c.named) {
      EXPECT_EQ(o.out.rfind("{\"refrigerant\":", 0), 0u) << "named first";
      EXPECT_EQ(r["refrigerant"], c.named);
    } else {
      EXPECT_FALSE(r.contains("refrigerant"));
    }
  }
  // The same duty through R22's equation and through R134a's: other figures.
  const json a = json::parse(
      calc(R"({"window": "unit", "press": ["Button4"], "refrigerant": "R22-EOS"})", {}).out);
  const json b = json::parse(
      calc(R"({"window": "unit", "press": ["Button4"], "refrigerant": "R134a"})", {}).out);
  EXPECT_NE(a["memo"], b["memo"]);
}

// --rows gives the cycle in the fluid's own states: point 1 is R134a's saturated vapour.
TEST(CalcCommand, RowsGiveTheCycleInTheFluidsStates) {
  const Outcome o = calc(
      R"({"window": "unit", "press": ["Button4"], "refrigerant": "R134a", "fields": {"Edit33": "-5"}})",
      {"--rows"});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  const json r = json::parse(o.out);
  const refcalc::fluids::Fluid *f = refcalc::fluids::find("R134a");
  ASSERT_NE(f, nullptr);
  const refcalc::fluids::Saturation s = f->saturationT(-5 + 273.15);
  const json &point1 = r.at("cycle").at(0);
  EXPECT_EQ(point1.at("point"), "1");
  EXPECT_NEAR(point1.at("h").get<double>(), s.hV / 1000, 1e-9);
  EXPECT_NEAR(point1.at("p").get<double>(), s.pdew / 1e5, 1e-9);
}

// A fluid's chain gives the two states its exchangers reached, 1a and 3a, in the order of
// the diagram's table: the vapour at t0 + the superheat on p0, the liquid at the bubble point
// of pk less the subcooling, both from the engine; a press that sized no exchanger has none.
TEST(CalcCommand, RowsGiveTheReachedStatesOfAFluidsChain) {
  const std::string examples = REFCALC_EXAMPLES_DIR;
  const std::vector<std::string> reached = {"1", "1a", "2", "2'", "3", "3a", "4"};
  const struct {
    std::string name, caseText, fluid;
    std::vector<std::string> points;
  } cases[] = {
      {"R134a cooler", fileText(examples + "/r134a-cooler-0.json"), "R134a", reached},
      {"R290 cooler", fileText(examples + "/r290-small-cooler-minus10.json"), "R290", reached},
      {"R404A cold store", fileText(examples + "/r404a-cold-store-minus25.json"), "R404A", reached},
      {"R410A air conditioner", fileText(examples + "/r410a-air-conditioner-plus7.json"), "R410A",
       reached},
      {"R744 low-temperature unit", fileText(examples + "/r744-low-temperature-minus35.json"),
       "R744", reached},
      {"compressor alone",
       R"({"window": "unit", "press": ["Button4"], "refrigerant": "R134a"})",
       "R134a",
       {"1", "2", "2'", "3", "4"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = calc(c.caseText, {"--data-dir", SHIPPED_DATA_DIR, "--rows"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const json r = json::parse(o.out);
    const json &cycle = r.at("cycle");
    ASSERT_EQ(pointNames(cycle), c.points);
    if (c.points != reached)
      continue;
    const refcalc::fluids::Fluid *f = refcalc::fluids::find(c.fluid);
    ASSERT_NE(f, nullptr);
    const json &rows = r.at("rows");
    const double superheat = rows.at("evaporator.superheat").at("value").get<double>();
    const double subcooling = rows.at("condenser.subcooling").at("value").get<double>();
    const json &p1 = cycle.at(0), &p1a = cycle.at(1), &p3 = cycle.at(4), &p3a = cycle.at(5);
    const double p0 = p1.at("p").get<double>(), pk = p3.at("p").get<double>();
    EXPECT_EQ(p1a.at("p").get<double>(), p0);
    EXPECT_EQ(p3a.at("p").get<double>(), pk);
    EXPECT_NEAR(p1a.at("t").get<double>(), p1.at("t").get<double>() + superheat, 1e-9);
    const double bubble = f->saturationP(pk * 1e5).Tbubble - 273.15;
    EXPECT_NEAR(p3a.at("t").get<double>(), bubble - subcooling, 1e-6);
    const double h1a = f->TP(p1a.at("t").get<double>() + 273.15, p0 * 1e5).h;
    const double h3a = f->TP(p3a.at("t").get<double>() + 273.15, pk * 1e5).h;
    EXPECT_NEAR(p1a.at("h").get<double>(), h1a / 1000, 1e-9);
    EXPECT_NEAR(p3a.at("h").get<double>(), h3a / 1000, 1e-9);
    EXPECT_FALSE(p1a.contains("x"));
    EXPECT_FALSE(p3a.contains("x"));
    EXPECT_GT(p1a.at("h").get<double>(), p1.at("h").get<double>());
    EXPECT_LT(p3a.at("h").get<double>(), p3.at("h").get<double>());
  }
}

TEST(CalcCommand, AnUnknownRefrigerantIsABadCase) {
  const Outcome o = calc(R"({"window": "unit", "press": ["Button4"], "refrigerant": "R12"})", {});
  EXPECT_NE(o.exitCode, 0);
  EXPECT_NE(o.err.find("unknown refrigerant \"R12\""), std::string::npos) << o.err;
}

} // namespace
