// Golden cases through the real `refcalc calc` executable.
#include "ShellFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kExe = REFCALC_EXE;
const std::string kCases = CLI_CASES_DIR;
const std::string kBooks = CLI_BOOKS_DIR;
const std::string kExamples = REFCALC_EXAMPLES_DIR;
const std::string kShippedBooks = REFCALC_DATA_DIR;

using refcalc::test::shellQuoted;
using refcalc::test::slurp;

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

class Golden : public ::testing::Test {
protected:
  fs::path dir;

  void SetUp() override {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The pid keeps runs of other builds on this machine out of this folder.
    dir = fs::path(::testing::TempDir()) /
          ("refcalc_cli_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome run(const std::vector<std::string> &args, const std::string &stdinPath = "/dev/null") {
    std::vector<std::string> all = {"calc"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(all, " <" + shellQuoted(stdinPath));
  }

  // The program with `args` as they are; `redirect` sets up standard input, `env` what
  // goes before the command (env -u ...).
  Outcome runProgram(const std::vector<std::string> &args, const std::string &redirect,
                     const std::string &env = "") {
    std::string cmd = env + shellQuoted(kExe);
    for (const auto &a : args)
      cmd += " " + shellQuoted(a);
    const fs::path out = dir / "stdout", err = dir / "stderr";
    cmd += redirect + " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string());
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }

  // A successful run: exit 0, nothing on standard error, one JSON document and a newline.
  json runOk(const std::vector<std::string> &args, const std::string &stdinPath = "/dev/null") {
    const Outcome r = run(args, stdinPath);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(!r.out.empty() && r.out.back() == '\n');
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "compact, one line";
    return json::parse(r.out);
  }

  std::string writeCase(const std::string &text) {
    const fs::path p = dir / "case.json";
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
};

std::string casePath(const std::string &name) { return kCases + "/" + name; }
json expected(const std::string &name) { return json::parse(slurp(casePath(name))); }

std::vector<std::string> memoOf(const json &result) {
  return result.at("memo").get<std::vector<std::string>>();
}

bool hasLine(const std::vector<std::string> &memo, const std::string &line) {
  return std::find(memo.begin(), memo.end(), line) != memo.end();
}

bool hasPrefix(const std::vector<std::string> &memo, const std::string &prefix) {
  return std::any_of(memo.begin(), memo.end(),
                     [&](const std::string &l) { return l.rfind(prefix, 0) == 0; });
}

// The program itself, without any window toolkit: a search and its check by `calc`.
TEST_F(Golden, SweepSearchAndItsAnswerThroughTheProgram) {
  const std::string unit = writeCase(R"({"window": "unit"})");
  const Outcome found =
      runProgram({"sweep", "--data-dir", kBooks,   "--field", "Edit4",    "--from",     "500",
                  "--to",  "1200",       "--step", "20",      "--field2", "Edit24",     "--from2",
                  "600",   "--to2",      "1400",   "--step2", "40",       "--find-min", unit},
                 " </dev/null");
  ASSERT_EQ(found.exitCode, 0) << found.err;
  EXPECT_EQ(found.err, "");
  ASSERT_FALSE(found.out.empty());
  const std::string pair = found.out.substr(0, found.out.size() - 1);
  const auto semicolon = pair.find(';');
  ASSERT_NE(semicolon, std::string::npos) << pair;
  const json c = {
      {"window", "unit"},
      {"press", {"Button1"}},
      {"fields", {{"Edit4", pair.substr(0, semicolon)}, {"Edit24", pair.substr(semicolon + 1)}}}};
  const json r = runOk({"--data-dir", kBooks, writeCase(c.dump())});
  EXPECT_TRUE(r["messages"].empty()) << pair << " " << r["messages"].dump();

  const Outcome bad =
      runProgram({"sweep", "--field", "Edit4", "--from", "1", "--to", "2", "--step", "0", unit},
                 " </dev/null");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
}

TEST_F(Golden, UnitEvaporatorChainAtQ2000) {
  const json r = runOk({"--data-dir", kBooks, casePath("unit_q2000.json")});
  // The evaporator passes its area check; a condenser area message ends only the
  // condenser, and the compressor still runs.
  for (const auto &m : r.at("messages"))
    EXPECT_EQ(m.get<std::string>().find("испарителя"), std::string::npos) << m;
  const auto memo = memoOf(r);
  ASSERT_FALSE(memo.empty());
  EXPECT_TRUE(hasLine(memo, "Холодопроизводительность (Вт) - 2000"));
  for (const char *line :
       {"Полезный массовый расход фреона - 35,83", "Полный массовый расход фреона - 52,71",
        "коэффиц. распараллеленности - 2,5", "Холодильный коэффициент компрессора - 4,68",
        "Теплотворный коэффициент компрессора - 6,11"})
    EXPECT_TRUE(hasLine(memo, line)) << line;
  for (const char *prefix : {"alp_f - 778,3", "alp_fa - 34,3", "перегрев - 5,188"})
    EXPECT_TRUE(hasPrefix(memo, prefix)) << prefix;
  // The compressor runs last in the chain.
  EXPECT_EQ(memo.back(), "Теплотворный коэффициент компрессора - 6,11");
  const auto &captions = r.at("report").at("captions");
  EXPECT_EQ(captions.size(), r.at("report").at("values").size());
  EXPECT_EQ(captions.at(0), "Холодопроизводительность (Вт)");
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Компрессор"), captions.end());
}

TEST_F(Golden, HeatPumpCompressorPressedTwice) {
  const json r = runOk({"--data-dir", kBooks, casePath("heatpump_compressor.json")});
  const auto memo = memoOf(r);
  ASSERT_EQ(memo.size(), 12u);
  for (const char *line :
       {"Холодильный коэффициент компрессора - 9,19", "Тепловая мощность (Вт) - 3971,73",
        "Теплотворный коэффициент компрессора - 12,17"})
    EXPECT_TRUE(hasLine(memo, line)) << line;
  EXPECT_EQ(std::vector<std::string>(memo.begin(), memo.begin() + 6),
            std::vector<std::string>(memo.begin() + 6, memo.end()));
  const auto values = r.at("report").at("values").get<std::vector<std::string>>();
  ASSERT_EQ(values.size(), 12u);
  EXPECT_EQ(r.at("report").at("captions").size(), 12u);
  EXPECT_EQ(std::vector<std::string>(values.begin(), values.begin() + 6),
            std::vector<std::string>(values.begin() + 6, values.end()));
}

TEST_F(Golden, FailedConversionKeepsWhatWasWritten) {
  // The compressor converts Edit23 after memo line 4 and the eighth report append
  // (four captions, four values).
  const json r = runOk({"--data-dir", kBooks, casePath("unit_compressor_bad_edit23.json")});
  EXPECT_EQ(r.at("messages"), json::array({"'8S' is not a valid floating point value"}));
  EXPECT_EQ(r.at("memo").size(), 4u);
  EXPECT_EQ(r.at("memo").back(), "Холодильный коэффициент компрессора - 4,68");
  EXPECT_EQ(r.at("report").at("captions").size(), 4u);
  EXPECT_EQ(r.at("report").at("values").size(), 4u);
}

TEST_F(Golden, HeatGainWindowExample) {
  EXPECT_EQ(runOk({"--data-dir", kBooks, casePath("heatgain_window.json")}),
            expected("heatgain_window.expected.json"));
}

TEST_F(Golden, StandardInputReadsTheSameCase) {
  EXPECT_EQ(runOk({"--data-dir", kBooks, "-"}, casePath("heatgain_window.json")),
            expected("heatgain_window.expected.json"));
}

TEST_F(Golden, BatchGivesResultsInOrder) {
  EXPECT_EQ(runOk({"--data-dir", kBooks, casePath("batch.json")}), expected("batch.expected.json"));
}

TEST_F(Golden, ProgramFolderIsTheDefaultDataFolder) {
  // The door alone does not depend on any book.
  EXPECT_EQ(runOk({casePath("heatgain_empty.json")}), expected("heatgain_empty.expected.json"));
}

TEST_F(Golden, PickersFollowTheDataFolder) {
  // The books give 200 for entry 0 and 45 for entry 1; compressor.ini selects 1.
  const json r = runOk({"--data-dir", kBooks, casePath("unit_pickers.json")});
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0], r[1]) << "saved selection: entry 1";
  EXPECT_EQ(r[2], r[3]) << "ComboBox4 = 0 runs its change routine";
  EXPECT_EQ(r[4], r[5]) << "no selection reads as 1";
  EXPECT_NE(r[0], r[2]);
  EXPECT_NE(r[2], r[4]);
  EXPECT_TRUE(hasLine(memoOf(r[3]), "pererazm = 0,61"));
}

TEST_F(Golden, MaterialsByNameAreTheBooksEntries) {
  // The test books hold "Aluminium" (200) in section 0 and "Steel" (45) in section 1.
  const std::string byName = writeCase(
      R"({"format": 1, "window": "unit", "press": ["Button3"], "materials": {"ComboBox4": "Steel"}})");
  const json named = runOk({"--data-dir", kBooks, byName});
  const std::string byNumber =
      writeCase(R"({"window": "unit", "press": ["Button3"], "combos": {"ComboBox4": 1}})");
  EXPECT_EQ(named, runOk({"--data-dir", kBooks, byNumber}));
  const std::string other = writeCase(
      R"({"window": "unit", "press": ["Button3"], "materials": {"ComboBox4": "Aluminium"}})");
  EXPECT_NE(named, runOk({"--data-dir", kBooks, other}));
}

// The shipped examples with the shipped books: each runs through its press without a box
// and reaches the superheat (Edit2) and subcooling (Edit34) it asks for.
TEST_F(Golden, ExamplesSolve) {
  const auto number = [](std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
  };
  int examples = 0;
  for (const auto &entry : fs::directory_iterator(kExamples)) {
    ++examples;
    const std::string name = entry.path().stem().string();
    json result = runOk({"--data-dir", kShippedBooks, "--rows", entry.path().string()});
    const json rows = result.at("rows");
    result.erase("rows");
    result.erase("cycle");
    EXPECT_EQ(result, json::parse(slurp(kCases + "/examples/" + name + ".expected.json"))) << name;
    EXPECT_EQ(result.at("messages"), json::array()) << name;
    const json example = json::parse(slurp(entry.path()));
    if (example.at("window") == "heatgain") {
      EXPECT_EQ(result.at("memo").size(), 6u) << name;
      continue;
    }
    if (example.at("window") == "coldroom") {
      // One line per load, the total and the required capacity; the unit example beside
      // it takes what "Передать в агрегат" hands over.
      EXPECT_EQ(result.at("memo").size(), 10u) << name;
      const auto &values = result.at("report").at("values");
      ASSERT_EQ(values.size(), 9u) << name;
      double parts = 0;
      for (std::size_t i = 0; i < 7; ++i)
        parts += number(values[i]);
      EXPECT_NEAR(number(values[7]), parts, 0.4) << name; // each printed to tenths
      // --rows: the same loads by row identity, the total the sum of the seven before it.
      const char *const loads[] = {"coldroom.transmission", "coldroom.product",
                                   "coldroom.respiration",  "coldroom.infiltration",
                                   "coldroom.internal",     "coldroom.equipment",
                                   "coldroom.safety"};
      double sum = 0;
      for (const char *id : loads) {
        EXPECT_EQ(rows.at(id).at("unit"), "W") << name << " " << id;
        sum += rows.at(id).at("value").get<double>();
      }
      const double total = rows.at("coldroom.total").at("value").get<double>();
      EXPECT_NEAR(total, sum, 1e-9 * total) << name;
      EXPECT_NEAR(rows.at("coldroom.required").at("value").get<double>(),
                  total * 24 / number(example.at("fields").at("Edit33")), 1e-9 * total)
          << name;
      const json unit =
          json::parse(slurp(fs::path(kExamples) / ("unit-" + name.substr(9) + ".json")));
      const json &room = example.at("fields");
      EXPECT_EQ(unit.at("fields").at("Edit3"),
                std::to_string(static_cast<long long>(std::llround(number(values[8])))))
          << name;
      EXPECT_EQ(unit.at("fields").at("Edit7"), room.at("Edit1")) << name;
      EXPECT_EQ(unit.at("fields").at("Edit8"), room.at("Edit2")) << name;
      EXPECT_EQ(number(unit.at("fields").at("Edit33")),
                number(room.at("Edit1")) - number(room.at("Edit34")))
          << name;
      continue;
    }
    const double superheat = rows.at("evaporator.superheat").at("value").get<double>();
    const double subcooling = rows.at("condenser.subcooling").at("value").get<double>();
    const double askedSuperheat = number(example.at("fields").at("Edit2"));
    const double askedSubcooling = number(example.at("fields").at("Edit34"));
    EXPECT_GE(superheat, askedSuperheat) << name;
    EXPECT_LT(superheat, askedSuperheat + 1) << name;
    EXPECT_GE(subcooling, askedSubcooling) << name;
    EXPECT_LT(subcooling, askedSubcooling + 1) << name;
  }
  EXPECT_EQ(examples, 15);
}

TEST_F(Golden, MalformedCasesExitTwoWithOneLine) {
  const struct {
    const char *name;
    const char *caseText; // nullptr: no case file is written
    std::vector<std::string> args;
    const char *fragment;
  } cases[] = {
      {"bad JSON", R"({"window": "unit",)", {}, "bad JSON"},
      {"not an object", "42", {}, "a case must be an object"},
      {"no window", R"({"press": []})", {}, "no \"window\""},
      {"unknown window", R"({"window": "pump"})", {}, "unknown window \"pump\""},
      {"unknown button", R"({"window": "heatgain", "press": ["Button1"]})", {}, "unknown button"},
      {"unit has no Button2", R"({"window": "unit", "press": ["Button2"]})", {}, "unknown button"},
      {"unknown field",
       R"({"window": "unit", "fields": {"Edit99": "1"}})",
       {},
       "unknown component \"Edit99\""},
      {"heat pump has no humidity",
       R"({"window": "heatpump", "fields": {"Edit8": "70"}})",
       {},
       "unknown component \"Edit8\""},
      {"field not a text",
       R"({"window": "unit", "fields": {"Edit3": 2000}})",
       {},
       "must be a text"},
      {"unknown combo",
       R"({"window": "unit", "combos": {"ComboBox9": 0}})",
       {},
       "unknown component \"ComboBox9\""},
      {"tube entry 2", R"({"window": "unit", "combos": {"ComboBox2": 2}})", {}, "outside its list"},
      {"door location -1",
       R"({"window": "heatgain", "combos": {"ComboBox6": -1}})",
       {},
       "outside its list"},
      {"picker past the book",
       R"({"window": "unit", "combos": {"ComboBox1": 2}})",
       {},
       "outside its list"},
      {"combo not a number",
       R"({"window": "unit", "combos": {"ComboBox2": "1"}})",
       {},
       "must be an item number"},
      {"unknown key", R"({"window": "unit", "presses": ["Button1"]})", {}, "unknown key"},
      {"conductivity in heatgain",
       R"({"window": "heatgain", "conductivity": {}})",
       {},
       "unknown key"},
      {"unknown conductivity",
       R"({"window": "unit", "conductivity": {"EvaporatorConductivity": 1}})",
       {},
       "unknown component"},
      {"short enclosure row",
       R"({"window": "heatgain", "ListView1": [["Стена 1", "Foam", "100", "1500", "2400", "0", "0"]]})",
       {},
       "8 texts"},
      {"long window row",
       R"({"window": "heatgain", "ListView2": [["a","b","c","d","e","f","g","h","i","j","k"]]})",
       {},
       "10 texts"},
      {"enclosure type 10",
       R"({"window": "heatgain", "ListView1": [["Стена 1", "Foam", "100", "1500", "2400", "10", "0", "0"]]})",
       {},
       "outside 0..9"},
      {"window material 2",
       R"({"window": "heatgain", "ListView2": [["Стена 1", "Стекло", "4", "1000", "1000", "0", "2", "1", "0,9", "0"]]})",
       {},
       "outside 0..1"},
      {"duplicate window",
       R"({"window": "heatgain", "window": "unit"})",
       {},
       "duplicate key \"window\""},
      {"number beyond any type",
       R"({"window": "unit", "combos": {"ComboBox2": 1E7777}})",
       {},
       "bad JSON"},
      {"unknown format version",
       R"({"format": 2, "window": "unit"})",
       {},
       "unknown format version 2"},
      {"format not a number", R"({"format": "1", "window": "unit"})", {}, "unknown format version"},
      {"material the book lacks",
       R"({"window": "unit", "press": ["Button1"], "materials": {"ComboBox1": "Титан"}})",
       {},
       "no material \"Титан\""},
      {"material of a list that is no picker",
       R"({"window": "unit", "materials": {"ComboBox2": "Steel"}})",
       {},
       "unknown picker \"ComboBox2\""},
      {"material not a text",
       R"({"window": "heatgain", "materials": {"ComboBox2": 0}})",
       {},
       "must be a text"},
      {"picker by number and by name",
       R"({"window": "unit", "combos": {"ComboBox4": 0}, "materials": {"ComboBox4": "Steel"}})",
       {},
       "given in \"combos\" and in \"materials\""},
      {"missing case file", nullptr, {"no-such-case.json"}, "cannot read"},
      {"a folder as the case", nullptr, {"."}, "cannot read"},
      {"no case file", nullptr, {}, "no case file"},
      {"data folder missing",
       R"({"window": "unit"})",
       {"--data-dir", "no-such-folder"},
       "is not a folder"},
      {"unknown option", R"({"window": "unit"})", {"--pdf"}, "unknown option --pdf"},
#ifdef REFCALC_CORE_ONLY_EXE
      {"no report painter", R"({"window": "unit"})", {"--report-pdf", "out.pdf"}, "--report-pdf"},
#endif
  };
  for (const auto &c : cases) {
    std::vector<std::string> args = {"--data-dir", kBooks};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.caseText)
      args.push_back(writeCase(c.caseText));
    else if (!c.args.empty())
      args.back() = (dir / args.back()).string();
    const Outcome r = run(args);
    EXPECT_EQ(r.exitCode, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.rfind("refcalc calc: ", 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.name << ": " << r.err;
  }
}

// The case text is strict: a NUL after the case is trailing content, not its end.
TEST_F(Golden, TrailingNulIsMalformed) {
  const Outcome r =
      run({"--data-dir", kBooks, writeCase(std::string("{\"window\": \"unit\"}\n") + '\0')});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("trailing content"), std::string::npos) << r.err;
}

TEST_F(Golden, StandardInputThatCannotBeReadSaysSo) {
  // Closed, and open for writing only: neither is a case that ends early.
  for (const char *redirect : {" <&-", " 0>/dev/null"}) {
    const Outcome r = runProgram({"calc", "--data-dir", kBooks, "-"}, redirect);
    EXPECT_EQ(r.exitCode, 2) << redirect;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "refcalc calc: cannot read standard input\n") << redirect;
  }
}

TEST_F(Golden, BadCaseInABatchIsAnErrorObjectAndExitTwo) {
  const std::string batch = R"([{"window": "heatgain", "press": ["Button2"]},
    {"window": "pump"}, {"window": "heatgain", "press": ["Button2"]}])";
  const Outcome r = run({"--data-dir", kBooks, writeCase(batch)});
  EXPECT_EQ(r.exitCode, 2);
  const json results = json::parse(r.out);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0], results[2]);
  EXPECT_EQ(results[1]["case"], 1);
  EXPECT_EQ(r.err.rfind("refcalc calc: case 1: unknown window", 0), 0u) << r.err;
}

// Results that go to a file are written in large blocks; what reaches the file is what a
// pipe gets, and a file that takes no more (a size limit here, as a full disk would) is
// still a failure, also when all of it fits in one block and fails only at the last flush.
TEST_F(Golden, ResultsToAFileAreWholeAndAWriteThatFailsSaysSo) {
  const auto batchOf = [&](int cases) {
    const fs::path p = dir / ("batch" + std::to_string(cases) + ".json");
    std::ofstream file(p, std::ios::binary);
    file << '[';
    for (int i = 0; i < cases; ++i)
      file << (i ? "," : "") << R"({"window": "heatpump", "press": ["Button4"]})";
    file << ']';
    return p.string();
  };
  const std::string small = batchOf(100), large = batchOf(4000);
  const Outcome whole = run({"--data-dir", kBooks, large});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  ASSERT_GT(whole.out.size(), std::size_t{2} << 20) << "more than the file's block";
  const fs::path piped = dir / "piped";
  const std::string pipe = shellQuoted(kExe) + " calc --data-dir " + shellQuoted(kBooks) + " " +
                           shellQuoted(large) + " | cat >" + shellQuoted(piped.string());
  ASSERT_EQ(std::system(pipe.c_str()), 0);
  EXPECT_TRUE(slurp(piped) == whole.out) << "a file and a pipe get the same bytes";

  const Outcome fits = run({"--data-dir", kBooks, small});
  ASSERT_EQ(fits.exitCode, 0) << fits.err;
  ASSERT_GT(fits.out.size(), std::size_t{60} << 10);
  ASSERT_LT(fits.out.size(), std::size_t{1} << 20) << "all of it in one block";
  for (const std::string &batch : {small, large}) {
    // 100 blocks of 512 bytes; the signal ignored, so the write fails instead.
    const Outcome cut = runProgram({"calc", "--data-dir", kBooks, batch}, " </dev/null",
                                   "trap '' XFSZ; ulimit -f 100; ");
    EXPECT_EQ(cut.exitCode, 1) << batch;
    EXPECT_EQ(cut.err, "refcalc calc: cannot write the result\n") << batch;
  }
}

TEST_F(Golden, JsonLinesFileGivesOneResultALine) {
  const fs::path p = dir / "cases.jsonl";
  std::ofstream(p, std::ios::binary) << R"({"window": "heatgain", "press": ["Button2"]})"
                                     << "\n"
                                     << R"({"window": "heatpump", "press": ["Button4"]})"
                                     << "\n";
  const Outcome r = run({"--data-dir", kBooks, p.string(), "--jobs", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<json> results;
  for (std::string line; std::getline(lines, line);)
    results.push_back(json::parse(line));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1]["memo"].size(), 6u);
}

// A row whose "мат" lies outside the insulation book is computed with conductivity 1,
// as the window computes it: the same figures as a book whose entry 2 has exactly 1. A
// warning says which: no such entry, or an entry of another name than the row's.
TEST_F(Golden, InsulationPastTheBookHasConductivityOne) {
  const auto wall = [](const char *material) {
    return std::string(
               R"({"window": "heatgain", "press": ["Button2"], "ListView1": [["Стена 2", "?", "100", "3000", "2500", "1", ")") +
           material + R"(", "0"]]})";
  };
  const fs::path books = dir / "books";
  fs::create_directories(books);
  for (const char *name : {"Insulator.mat", "materials.mat", "compressor.ini"})
    fs::copy_file(fs::path(kBooks) / name, books / name);
  std::ofstream(books / "Insulator.mat", std::ios::app)
      << "[2]\nName=One\nConductivity=1\nDensity=1\n";
  const json withOne = runOk({"--data-dir", books.string(), writeCase(wall("2"))});
  ASSERT_EQ(withOne["warnings"].size(), 1u);
  EXPECT_EQ(withOne["warnings"][0]["code"], "heatgain.layerMaterial");
  EXPECT_EQ(withOne["warnings"][0]["text"],
            "Ограждение, строка 1: слой «?», а в справочнике изоляции под № 2 теперь «One»; "
            "слой рассчитан по «One»");
  for (const char *outside : {"2", "-1", "99"}) {
    const json r = runOk({"--data-dir", kBooks, writeCase(wall(outside))});
    EXPECT_EQ(r["memo"], withOne["memo"]) << outside;
    EXPECT_EQ(r["report"], withOne["report"]) << outside;
    ASSERT_EQ(r["warnings"].size(), 1u) << outside;
    EXPECT_EQ(r["warnings"][0]["text"],
              std::string("Ограждение, строка 1: материала «?» (№ ") + outside +
                  ") нет в справочнике изоляции; слой рассчитан с теплопроводностью 1 Вт/(м·К)")
        << outside;
  }
  EXPECT_NE(runOk({"--data-dir", kBooks, writeCase(wall("0"))})["memo"], withOne["memo"]);
}

// A row of the book's own material and number: no warning; the same row after the book
// gave its number to another material, or lost it, says so.
TEST_F(Golden, ALayerWhoseMaterialMatchesItsBookEntryIsQuiet) {
  const std::string wall =
      R"({"window": "heatgain", "press": ["Button2"], "ListView1": [["Стена 2", "Brick", "100", "3000", "2500", "1", "1", "0"]]})";
  const json r = runOk({"--data-dir", kBooks, writeCase(wall)});
  EXPECT_FALSE(r.contains("warnings")) << r.dump();
}

TEST_F(Golden, TopLevelWords) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char *out, *err; // fragments, "" for an empty stream
  } cases[] = {
      {{"--version"}, 0, "refcalc 0.1\n", ""},
      {{"--help"}, 0, "usage: refcalc", ""},
      {{"sweep"}, 2, "", "usage: refcalc"},
      {{"no-such-word.json"}, 2, "", "unknown command or no such file"},
      {{"--nonsense"}, 2, "", "usage: refcalc"},
  };
  for (const auto &c : cases) {
    const Outcome r = runProgram(c.args, " </dev/null");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    if (*c.out == 0)
      EXPECT_EQ(r.out, "") << c.args[0];
    else
      EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args[0] << ": " << r.out;
    if (*c.err == 0)
      EXPECT_EQ(r.err, "") << c.args[0];
    else
      EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args[0] << ": " << r.err;
  }
}

// The dynamic linker's own list of what the headless program loads.
std::string loadedLibraries(const std::string &exe) {
  const fs::path list = fs::path(::testing::TempDir()) / "refcalc_ldd.txt";
  const int status =
      std::system(("ldd " + shellQuoted(exe) + " >" + shellQuoted(list.string())).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return slurp(list);
}

TEST_F(Golden, HeadlessProgramLoadsNoQt) {
  const std::string libraries = loadedLibraries(kExe);
  EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
#ifndef REFCALC_CORE_ONLY_EXE
  // The check can fail: the windowed program beside it does load Qt.
  const std::string windowed =
      loadedLibraries((fs::path(kExe).parent_path() / "refcalc-windows").string());
  EXPECT_NE(windowed.find("libQt6Widgets"), std::string::npos) << windowed;
#endif
}

#ifndef REFCALC_CORE_ONLY_EXE
TEST_F(Golden, NoDisplaySaysSoInOneLine) {
  const Outcome r =
      runProgram({}, " </dev/null", "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("нет дисплея"), std::string::npos) << r.err;
}

TEST_F(Golden, ReportPdfIsQuietWithoutARuntimeFolder) {
  const fs::path pdf = dir / "report.pdf";
  const Outcome r = runProgram(
      {"calc", "--data-dir", kBooks, "--report-pdf", pdf.string(), casePath("unit_q2000.json")},
      " </dev/null", "env -u XDG_RUNTIME_DIR ");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_GT(fs::file_size(pdf), 1000u);
}
#endif

} // namespace
