// The direct case reader against the strict one: whatever it reads must be read the same
// way, and whatever it leaves alone must still get the strict reader's words.
#include "../bench/BatchText.h"
#include "CalcRun.h"
#include "case/CalcCase.h"
#include "case/CaseJson.h"
#include "cli/CaseScan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using refcalc::cli::CalcCase;
using refcalc::cli::DataFolder;
using refcalc::test::runCalc;

bool sameCase(const CalcCase &a, const CalcCase &b) {
  return a.window == b.window && a.presses == b.presses && a.fields == b.fields &&
         a.combos == b.combos && a.evaporatorConductivity == b.evaporatorConductivity &&
         a.condenserConductivity == b.condenserConductivity && a.enclosureRows == b.enclosureRows &&
         a.windowRows == b.windowRows && a.materials == b.materials &&
         a.missingMaterials == b.missingMaterials && a.refrigerant == b.refrigerant;
}

// The strict reader's case, or nullopt when it refuses the text.
std::optional<CalcCase> strictCase(const std::string &text, DataFolder &data) {
  try {
    return refcalc::cli::parseCase(refcalc::cli::parseCaseJson(text), data);
  } catch (const std::exception &) {
    return std::nullopt;
  }
}

// Random cases of every shape a case may have and many it may not: keys in any order,
// given twice, escapes, numbers written every way JSON allows and some it does not,
// invalid UTF-8, control characters, cut or followed by more.
class CaseMaker {
public:
  std::string next() {
    static const char *const kWindows[] = {R"("unit")",      R"("heatpump")",   R"("heatgain")",
                                           R"("\u0075nit")", R"("pump")",       "5",
                                           R"("unit ")",     R"("heat\/gain")", R"("coldroom")"};
    static const char *const kTexts[] = {
        R"("2500")", R"("1,5")",    R"("-10")", R"("")",    R"("\"x\"")",     R"("a\/b")",
        R"("\t")",   R"("\u0041")", R"("ж°²")", "\"\xff\"", "\"a\x01\"",      "\"\xd0\"",
        "5",         "null",        R"("\\")",  R"("\n")",  "\"Re \xd0\xb2\""};
    static const char *const kFields[] = {"Edit3",   "Edit4",       "Edit7", "Edit24", "Edit1",
                                          "Edit999", "Edit\\u0033", "Edit3", "Edit34", "Edit16"};
    static const char *const kCombos[] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4",
                                          "ComboBox9"};
    static const char *const kItems[] = {"-2",          "-1",     "0",         "1",   "2",
                                         "3",           "-0",     "01",        "1.0", "1e0",
                                         "99999999999", R"("1")", "2147483648"};
    static const char *const kNumbers[] = {"200",    "-1",    "2.5", "1e2", "1E+2",
                                           "2.5e-3", "1e999", "-0",  "0.1", "12345678901234567890",
                                           R"("1")", "-0.0",  "1.",  ".5",  "0x10",
                                           "1e-400"};
    static const char *const kButtons[] = {R"("Button1")", R"("Button2")", R"("Button3")",
                                           R"("Button4")", R"("Button9")", "4"};
    std::vector<std::string> members;
    const int count = static_cast<int>(draw() % 7);
    if (draw() % 8 != 0)
      members.push_back(std::string(R"("window":)") + pick(kWindows));
    for (int k = 0; k < count; ++k) {
      switch (draw() % 10) {
      case 0:
      case 1: {
        std::string fields = R"("fields":{)";
        const int n = static_cast<int>(draw() % 4);
        for (int i = 0; i < n; ++i)
          fields += std::string(i ? "," : "") + blank() + '"' + pick(kFields) + "\":" + blank() +
                    pick(kTexts);
        members.push_back(fields + "}");
        break;
      }
      case 2: {
        std::string presses = R"("press":[)";
        const int n = static_cast<int>(draw() % 3);
        for (int i = 0; i < n; ++i)
          presses += std::string(i ? "," : "") + pick(kButtons);
        members.push_back(presses + "]");
        break;
      }
      case 3: {
        std::string combos = R"("combos":{)";
        const int n = static_cast<int>(draw() % 3);
        for (int i = 0; i < n; ++i)
          combos += std::string(i ? "," : "") + '"' + pick(kCombos) + "\":" + pick(kItems);
        members.push_back(combos + "}");
        break;
      }
      case 4: {
        std::string conductivity = R"("conductivity":{)";
        const int n = static_cast<int>(draw() % 3);
        static const char *const kNames[] = {"EvaporatorMaterialConductivity",
                                             "CondenserMaterialConductivity", "Other"};
        for (int i = 0; i < n; ++i)
          conductivity +=
              std::string(i ? "," : "") + '"' + pick(kNames) + "\":" + blank() + pick(kNumbers);
        members.push_back(conductivity + "}");
        break;
      }
      case 5:
        members.push_back(std::string(R"("ListView1":[)") + row(8, draw() % 4 == 0 ? "12" : "1") +
                          "]");
        break;
      case 6:
        members.push_back(std::string(R"("ListView2":[)") + row(10, "0") + "," +
                          row(draw() % 5 == 0 ? 9 : 10, draw() % 4 == 0 ? "2" : "1") + "]");
        break;
      case 7: {
        static const char *const kFormats[] = {"1", "2", "1.0", R"("1")"};
        members.push_back(std::string(R"("format":)") + pick(kFormats));
        break;
      }
      case 8: {
        static const char *const kOthers[] = {R"("materials":{})",      R"("extra":1)",
                                              R"("refrigerant":"R22")", R"("refrigerant":"R134a")",
                                              R"("refrigerant":"R9")",  R"("refrigerant":5)"};
        members.push_back(pick(kOthers));
        break;
      }
      default:
        if (!members.empty())
          members.push_back(members[draw() % members.size()]); // a key twice
      }
    }
    // Any order of the keys.
    for (std::size_t i = members.size(); i > 1; --i)
      std::swap(members[i - 1], members[draw() % i]);
    std::string text = blank() + "{";
    for (std::size_t i = 0; i < members.size(); ++i)
      text += (i ? "," : "") + blank() + members[i] + blank();
    text += "}" + blank();
    switch (draw() % 16) {
    case 0:
      text.resize(draw() % text.size()); // cut short
      break;
    case 1:
      text += draw() % 2 ? "x" : std::string(1, '\0'); // something after the case
      break;
    case 2:
      text = "\xEF\xBB\xBF" + text; // a byte-order mark
      break;
    default:
      break;
    }
    return text;
  }

private:
  std::uint64_t draw() { return random_.next(); }
  template <std::size_t N> const char *pick(const char *const (&list)[N]) {
    return list[draw() % N];
  }
  std::string blank() {
    static const char *const kBlanks[] = {"", "", "", " ", "\n", "\t", "\r\n  "};
    return pick(kBlanks);
  }
  std::string row(int texts, const char *hidden) {
    std::string r = "[";
    for (int i = 0; i < texts; ++i)
      r += std::string(i ? "," : "") + '"' + (i == 5 || i == 6 ? hidden : "10") + '"';
    return r + "]";
  }
  refcalc::bench::XorShift random_{0x1234567ull};
};

} // namespace

TEST(CaseScan, ReadsEveryCaseItTakesAsTheStrictReaderDoes) {
  DataFolder data(CLI_BOOKS_DIR);
  CaseMaker maker;
  int taken = 0, valid = 0;
  for (int round = 0; round < 30000; ++round) {
    const std::string text = maker.next();
    const std::optional<CalcCase> scanned = refcalc::cli::scanCase(text, data);
    const std::optional<CalcCase> strict = strictCase(text, data);
    valid += strict.has_value();
    if (!scanned)
      continue;
    ++taken;
    ASSERT_TRUE(strict.has_value()) << "taken, but the strict reader refuses it:\n" << text;
    ASSERT_TRUE(sameCase(*scanned, *strict)) << "read otherwise than strictly:\n" << text;
  }
  // The table reaches both sides: many cases taken, many left to the strict reader.
  EXPECT_GT(taken, 1000);
  EXPECT_GT(valid - taken, 300);
}

TEST(CaseScan, TakesTheBatchBenchmarksCases) {
  DataFolder data(CLI_BOOKS_DIR);
  refcalc::bench::CaseMaker maker;
  for (std::size_t i = 0; i < 300; ++i) {
    const std::string text = maker.next(i);
    const std::optional<CalcCase> scanned = refcalc::cli::scanCase(text, data);
    ASSERT_TRUE(scanned.has_value()) << text;
    const std::optional<CalcCase> strict = strictCase(text, data);
    ASSERT_TRUE(strict.has_value()) << text;
    EXPECT_TRUE(sameCase(*scanned, *strict)) << text;
  }
}

// A well-formed case of each window, with everything its window may hold, is read
// directly, and as the strict reader reads it; what only another window holds is left to
// the strict reader, which refuses it.
TEST(CaseScan, ReadsTheCasesOfEveryWindowAndLeavesTheirNeighbours) {
  DataFolder data(CLI_BOOKS_DIR);
  const struct {
    const char *text;
    bool taken;
  } kCases[] = {
      {R"({"window": "unit", "press": ["Button1", "Button3", "Button4"], "fields": {"Edit3":
          "2500", "Edit40": "25"}, "combos": {"ComboBox2": 1}, "conductivity":
          {"CondenserMaterialConductivity": 200}, "refrigerant": "R134a"})",
       true},
      {R"({"window": "heatpump", "press": ["Button4"], "fields": {"Edit27": "12"},
          "conductivity": {"EvaporatorMaterialConductivity": 45.5}})",
       true},
      {R"({"window": "heatgain", "press": ["Button2"], "fields": {"Edit16": "1,2"},
          "ListView1": [["Стена 1", "100", "1500", "2400", "Кирпич", "0", "0", "0"]]})",
       true},
      {R"({"window": "coldroom", "press": ["Button1"], "fields": {"Edit1": "-18", "Edit34":
          "6"}, "combos": {"ComboBox2": 3}, "refrigerant": "R134a"})",
       true},
      {R"({"window": "coldroom", "press": ["Button2"]})", false},
      {R"({"window": "coldroom", "press": ["Button3"]})", false},
      {R"({"window": "coldroom", "fields": {"Edit35": "1"}})", false},
      {R"({"window": "coldroom", "combos": {"ComboBox2": 4}})", false},
      {R"({"window": "coldroom", "conductivity": {"EvaporatorMaterialConductivity": 1}})", false},
      {R"({"window": "coldroom", "ListView1": []})", false},
      {R"({"window": "heatgain", "refrigerant": "R22"})", false},
      {R"({"window": "heatpump", "fields": {"Edit8": "70"}})", false},
      {R"({"window": "unit", "ListView2": []})", false},
  };
  for (const auto &c : kCases) {
    const std::optional<CalcCase> scanned = refcalc::cli::scanCase(c.text, data);
    const std::optional<CalcCase> strict = strictCase(c.text, data);
    EXPECT_EQ(scanned.has_value(), c.taken) << c.text;
    EXPECT_EQ(strict.has_value(), c.taken) << c.text;
    if (scanned && strict) {
      EXPECT_TRUE(sameCase(*scanned, *strict)) << c.text;
    }
  }
}

// Cases the direct reader leaves alone keep the strict reader's message, alone and in a
// batch.
TEST(CaseScan, CasesLeftToTheStrictReaderKeepTheirMessages) {
  const struct {
    const char *text;
    const char *error;
  } kCases[] = {
      {R"({"window": "unit", "fields": {"Edit3": "1", "Edit3": "2"}})", R"(duplicate key "Edit3")"},
      {R"({"window": "unit", "fields": {"Edit3": "a", "Edit4": "b", "Edit3": "c"}})",
       R"(duplicate key "Edit3")"},
      {R"({"window": "unit", "window": "unit"})", R"(duplicate key "window")"},
      {R"({"window": "unit", "combos": {"ComboBox2": 1.0}})",
       R"(combo "ComboBox2" must be an item number, not number)"},
      {R"({"window": "unit", "combos": {"ComboBox2": 99}})",
       R"(combo "ComboBox2" item 99 is outside its list (0..1))"},
      {R"({"window": "unit", "combos": {"ComboBox2": 99999999999}})",
       R"(combo "ComboBox2" item 99999999999 is outside its list (0..1))"},
      {R"({"window": "unit", "combos": {"ComboBox1": -2}})",
       R"(combo "ComboBox1" item -2 is outside its list (-1..1))"},
      {R"({"window": "unit", "fields": {"Edit3": 5}})",
       R"(field "Edit3" must be a text, not number)"},
      {R"({"window": "unit", "fields": {"Edit999": "5"}})",
       R"(unknown component "Edit999" in "fields")"},
      {R"({"window": "unit", "press": ["Button2"]})", R"(unknown button "Button2" in this window)"},
      {R"({"window": "heatgain", "press": ["Button1"]})",
       R"(unknown button "Button1" in this window)"},
      {R"({"window": "unit", "conductivity": {"Other": 1}})",
       R"(unknown component "Other" in "conductivity")"},
      {R"({"window": "unit", "conductivity": {"EvaporatorMaterialConductivity": "1"}})",
       R"("EvaporatorMaterialConductivity" must be a number, not string)"},
      {R"({"window": "heatgain", "conductivity": {"EvaporatorMaterialConductivity": 1}})",
       R"(unknown key "conductivity" in this window's case)"},
      {R"({"window": "unit", "ListView1": []})",
       R"(unknown key "ListView1" in this window's case)"},
      {R"({"window": "heatgain", "ListView1": [["a"]]})",
       "ListView1 row 0 must be an array of 8 texts (caption, then 7 sub-items)"},
      {R"({"window": "unit", "format": 2})", "unknown format version 2 (this program reads 1)"},
      {R"({"window": "unit", "format": 1.0})", "unknown format version 1.0 (this program reads 1)"},
      {R"({"window": "unit", "materials": {"ComboBox1": "Нет такого"}})",
       R"(no material "Нет такого" in the book of "ComboBox1")"},
      {R"({"window": "unit", "extra": 1})", R"(unknown key "extra" in this window's case)"},
      {R"({"window": "pump"})", R"(unknown window "pump" (unit, heatpump, heatgain or coldroom))"},
      {R"({"press": ["Button1"]})", R"(the case names no "window")"},
      {R"({"window": "unit", "press": "Button1"})", R"("press" must be an array, not string)"},
  };
  const std::string good = R"({"window": "unit", "press": ["Button4"]})";
  for (const auto &c : kCases) {
    const auto alone = runCalc(c.text, {});
    EXPECT_EQ(alone.exitCode, 2) << c.text;
    EXPECT_EQ(alone.out, "") << c.text;
    EXPECT_EQ(alone.err, std::string("refcalc calc: ") + c.error + "\n") << c.text;

    const auto batch = runCalc("[" + good + "," + c.text + "," + good + "]", {});
    EXPECT_EQ(batch.exitCode, 2) << c.text;
    const auto results = nlohmann::json::parse(batch.out);
    ASSERT_EQ(results.size(), 3u) << batch.out;
    EXPECT_EQ(results[1], (nlohmann::json{{"case", 1}, {"error", c.error}})) << c.text;
    EXPECT_EQ(results[0], results[2]);
  }
}

// Syntax errors the direct reader meets are the strict reader's, with their offsets.
TEST(CaseScan, SyntaxErrorsKeepTheStrictReadersWords) {
  const struct {
    const char *text;
    const char *error;
  } kCases[] = {
      {R"({"window": "unit", "combos": {"ComboBox2": 01}})",
       "parse error at line 1, column 45: syntax error while parsing object - unexpected number "
       "literal; expected '}'"},
      {R"({"window": "unit", "fields": {"Edit3": "\uD800"}})",
       "parse error at line 1, column 47: syntax error while parsing value - invalid string: "
       "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"\\uD800\"'"},
      {R"({"window": "unit", "fields": {"Edit3": "\x"}})",
       "parse error at line 1, column 42: syntax error while parsing value - invalid string: "
       "forbidden character after backslash; last read: '\"\\x'"},
      {R"({"window": "unit", "conductivity": {"EvaporatorMaterialConductivity": 1e999}})",
       "number overflow parsing '1e999'"},
      {R"({"window": "unit", "fields": {"Edit3": "1",}})",
       "parse error at line 1, column 44: syntax error while parsing object key - unexpected "
       "'}'; expected string literal"},
      {R"({"window": "unit", "fields": {"Edit3": "1"})",
       "parse error at line 1, column 44: syntax error while parsing object - unexpected end of "
       "input; expected '}'"},
  };
  for (const auto &c : kCases) {
    const auto o = runCalc(c.text, {});
    EXPECT_EQ(o.exitCode, 2) << c.text;
    EXPECT_EQ(o.out, "") << c.text;
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
    EXPECT_EQ(o.err.rfind("refcalc calc: bad JSON in -: [json.exception.", 0), 0u) << o.err;
  }
  const auto trailing = runCalc(R"({"window": "unit"} x)", {});
  EXPECT_EQ(trailing.err, "refcalc calc: bad JSON in - at byte offset 19: trailing content after "
                          "the case\n");
}
