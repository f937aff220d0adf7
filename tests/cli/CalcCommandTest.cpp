// runCalcCommand in the process: the hooks and what the executable cannot show.
#include "CalcRun.h"
#include "cli/CalcCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

using refcalc::test::Outcome;

Outcome calc(const std::string &caseText, std::vector<std::string> extra,
             const refcalc::CliHooks &base = {}) {
  return refcalc::test::runCalc(caseText, extra, base);
}

const char *const kUnitThenHeatGain = R"([
  {"window": "heatgain", "press": ["Button2"]},
  {"window": "unit", "press": ["Button4"]}
])";

TEST(CalcCommand, ReportPdfGetsTheLastCasesReportAfterThePresses) {
  std::vector<std::string> paths;
  refcalc::ReportColumns seen;
  refcalc::CliHooks hooks;
  hooks.writeReportPdf = [&](const refcalc::ReportColumns &report, const std::string &path,
                             std::string &) {
    seen = report;
    paths.push_back(path);
    return true;
  };
  const Outcome o = calc(kUnitThenHeatGain, {"--report-pdf", "/tmp/out.pdf"}, hooks);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  ASSERT_EQ(paths, std::vector<std::string>{"/tmp/out.pdf"});
  const json r = json::parse(o.out);
  EXPECT_EQ(json(seen.captions), r[1]["report"]["captions"]);
  EXPECT_EQ(json(seen.values), r[1]["report"]["values"]);
  EXPECT_EQ(seen.captions.size(), 6u); // one compressor section
}

TEST(CalcCommand, ReportPdfFailureIsNotSuccess) {
  refcalc::CliHooks hooks;
  hooks.writeReportPdf = [](const refcalc::ReportColumns &, const std::string &,
                            std::string &error) {
    error = "disk full";
    return false;
  };
  const Outcome o =
      calc(R"({"window": "unit", "press": ["Button4"]})", {"--report-pdf", "/tmp/x.pdf"}, hooks);
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(o.err, "refcalc calc: cannot write the report /tmp/x.pdf: disk full\n");
}

TEST(CalcCommand, ReportPdfWithoutPainterIsRefusedBeforeRunning) {
  const Outcome o = calc(R"({"window": "unit", "press": ["Button4"]})", {"--report-pdf", "a.pdf"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("--report-pdf"), std::string::npos);
}

TEST(CalcCommand, HelpPrintsTheUsageAndRunsNothing) {
  const Outcome o = calc("not even JSON", {"--help"});
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.out.rfind("usage: refcalc calc ", 0), 0u) << o.out;
  EXPECT_EQ(o.err, "");
}

// Texts that are no number are the press's own boxes, not malformed cases.
TEST(CalcCommand, NonNumericHiddenNumbersAreConversionErrors) {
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
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const json r = json::parse(o.out);
    EXPECT_EQ(r["messages"], json::array({c.box}));
    EXPECT_EQ(r["memo"], json::array());
  }
}

TEST(CalcCommand, LayerConductivityComesFromTheRowsMaterialNumber) {
  // Insulator.mat of the fixture: 0 Foam 0,05, 1 Brick 0,7. The selection of the
  // picker (ComboBox2) plays no part; the row's "мат" does.
  const auto wall = [](const char *material, const char *combo) {
    return std::string(R"({"window": "heatgain", "press": ["Button2"], "combos": {"ComboBox2": )") +
           combo + R"(}, "ListView1": [["Стена 2", "?", "100", "3000", "2500", "1", ")" + material +
           R"(", "0"]]})";
  };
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
  EXPECT_EQ(r[1], r[2]);
  EXPECT_NE(r[0], r[1]);
}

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
