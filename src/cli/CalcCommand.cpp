#include "cli/CalcCommand.h"

#include "calc/CalcIO.h"
#include "calc/FieldDefaults.h"
#include "calc/UnitCalc.h"
#include "cli/CalcCase.h"
#include "cli/ResultWriter.h"
#include "heatgain/HeatGain.h"
#include "heatpump/HeatPumpCalc.h"
#include "materials/DataFiles.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

namespace refcalc {

namespace {

using cli::Button;
using cli::CalcCase;
using cli::CaseError;
using cli::DataFolder;
using cli::Window;

constexpr const char *kUsage =
    "usage: refcalc calc [--data-dir DIR] [--report-pdf OUT.pdf] [--diagram OUT.svg|.png|.pdf] "
    "CASE.json (\"-\": standard input)";

// A command line or case file the command cannot run: exit 2 with this one line.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct Options {
  bool help = false;
  std::string dataDir;
  std::string reportPdf;
  bool haveReportPdf = false;
  std::string diagram;
  bool haveDiagram = false;
  std::string casePath;
};

// The diagram's format follows the file name, in any case of letters.
bool isPictureName(const std::string &path) {
  if (path.size() < 4)
    return false;
  std::string suffix = path.substr(path.size() - 4);
  for (char &c : suffix)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".svg" || suffix == ".png" || suffix == ".pdf";
}

Options parseOptions(int argc, char **argv) {
  Options o;
  bool haveCase = false;
  bool haveDataDir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return o;
    }
    if (arg == "--data-dir" || arg == "--report-pdf" || arg == "--diagram") {
      if (i + 1 >= argc)
        throw UsageError(std::string(arg) + " needs a value; " + kUsage);
      if (arg == "--data-dir") {
        o.dataDir = argv[++i];
        haveDataDir = true;
      } else if (arg == "--report-pdf") {
        o.reportPdf = argv[++i];
        o.haveReportPdf = true;
      } else {
        o.diagram = argv[++i];
        o.haveDiagram = true;
        if (!isPictureName(o.diagram))
          throw UsageError("--diagram " + o.diagram + " ends in none of .svg, .png, .pdf");
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError("unknown option " + std::string(arg) + "; " + kUsage);
    } else if (haveCase) {
      throw UsageError("more than one case file; " + std::string(kUsage));
    } else {
      o.casePath = arg;
      haveCase = true;
    }
  }
  if (!haveCase)
    throw UsageError(std::string("no case file; ") + kUsage);
  // A mistyped folder would read as a fresh install without books and give plausible
  // but wrong results, so it is refused.
  std::error_code ec;
  if (haveDataDir && !std::filesystem::is_directory(o.dataDir, ec))
    throw UsageError("--data-dir " + o.dataDir + " is not a folder");
  if (!haveDataDir)
    o.dataDir = programFolder();
  return o;
}

std::string readCaseText(const std::string &path, std::istream &in) {
  std::ostringstream text;
  if (path == "-") {
    text << in.rdbuf();
    if (in.bad())
      throw UsageError("cannot read the case from standard input");
    return std::move(text).str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw UsageError("cannot read the case file " + path);
  // An empty file leaves the stream without characters to copy: that is bad JSON, not
  // a read failure, so only the file's own state counts.
  text << file.rdbuf();
  if (file.bad())
    throw UsageError("cannot read the case file " + path);
  return std::move(text).str();
}

// One line, whatever the library or the file put into a message.
std::string oneLine(std::string text) {
  for (char &c : text)
    if (c == '\n' || c == '\r')
      c = ' ';
  return text;
}

// The heat-gain window at a fresh start, with the case's rows in its lists.
class HeatGainWindow : public heatgain::HeatGainInput {
public:
  HeatGainWindow(const CalcCase &c, DataFolder &data) : case_(c), data_(data) {
    for (const FieldDefault &f : heatGainFieldDefaults())
      texts_.setText(f.component, f.text);
    for (const char *combo : {"ComboBox1", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6"})
      texts_.setItem(combo, 0);
    texts_.setItem("ComboBox2", data.insulationPicker().index);
    for (const auto &[name, text] : c.fields)
      texts_.setText(name, text);
    for (const auto &[name, index] : c.combos)
      texts_.setItem(name, index);
  }

  std::string text(const std::string &component) const override { return texts_.text(component); }
  int itemIndex(const std::string &component) const override { return texts_.itemIndex(component); }
  std::vector<heatgain::ListRow> rows(const std::string &list) const override {
    return list == "ListView1" ? case_.enclosureRows : case_.windowRows;
  }
  double layerConductivity(int materialNumber) const override {
    return data_.layerConductivity(materialNumber);
  }

private:
  const CalcCase &case_;
  DataFolder &data_;
  MapFields texts_; // texts and selections; its conductivities are unused here
};

// Form5's memo; boxes go to the same record as the other windows' boxes.
class HeatGainResults : public heatgain::HeatGainOutput {
public:
  explicit HeatGainResults(RecordingOutput &record) : record_(record) {}
  void showResults() override {}
  void resultAdd(const std::string &line) override { record_.memo.push_back(line); }
  // The window lists the last press's warnings.
  void warnings(const std::vector<Warning> &w) override { record_.warnings = w; }

private:
  RecordingOutput &record_;
};

// The refrigeration-unit or heat-pump window at a fresh start: default texts, the
// pickers as the data folder restores them, then the case's own texts and selections.
MapFields unitWindow(const CalcCase &c, DataFolder &data) {
  MapFields fields;
  const auto defaults =
      c.window == Window::HeatPump ? heatPumpFieldDefaults() : unitFieldDefaults();
  for (const FieldDefault &f : defaults)
    fields.setText(f.component, f.text);
  fields.setItem("ComboBox2", 0);
  fields.setItem("ComboBox3", 0);
  const auto &pickers = data.materialPickers();
  fields.setItem("ComboBox1", pickers.evaporatorIndex);
  fields.setItem("ComboBox4", pickers.condenserIndex);
  for (const auto &[name, text] : c.fields)
    fields.setText(name, text);
  for (const auto &[name, index] : c.combos)
    fields.setItem(name, index);
  // A picker's change routine sets the conductivity from its selected entry.
  fields.evaporatorConductivity = data.material(fields.itemIndex("ComboBox1")).conductivityValue;
  fields.condenserConductivity = data.material(fields.itemIndex("ComboBox4")).conductivityValue;
  if (c.evaporatorConductivity)
    fields.evaporatorConductivity = *c.evaporatorConductivity;
  if (c.condenserConductivity)
    fields.condenserConductivity = *c.condenserConductivity;
  return fields;
}

RecordingOutput runCase(const CalcCase &c, DataFolder &data) {
  RecordingOutput record;
  if (c.window == Window::HeatGain) {
    const HeatGainWindow window(c, data);
    HeatGainResults results(record);
    for (Button b : c.presses) {
      if (b == Button::Button2)
        runPress([&] { heatgain::Button2Click(window, results); }, record);
    }
    return record;
  }
  const MapFields fields = unitWindow(c, data);
  const bool pump = c.window == Window::HeatPump;
  for (Button b : c.presses) {
    // The cycle belongs to one press: a press that stops before the compressor has none.
    record.cyclePoints.reset();
    runPress(
        [&] {
          switch (b) {
          case Button::Button1:
            pump ? heatpump::Button1Click(fields, record) : unit::Button1Click(fields, record);
            break;
          case Button::Button3:
            pump ? heatpump::Button3Click(fields, record) : unit::Button3Click(fields, record);
            break;
          case Button::Button4:
            pump ? heatpump::Button4Click(fields, record) : unit::Button4Click(fields, record);
            break;
          case Button::Button2:
            break; // not a button of these windows; refused when the case was read
          }
        },
        record);
  }
  return record;
}

} // namespace

int runCalcCommand(int argc, char **argv, const CliHooks &hooks) {
  std::istream &in = hooks.in ? *hooks.in : std::cin;
  std::ostream &out = hooks.out ? *hooks.out : std::cout;
  std::ostream &err = hooks.err ? *hooks.err : std::cerr;

  Options options;
  bool batch = false;
  std::vector<CalcCase> cases;
  std::optional<DataFolder> data;
  try {
    options = parseOptions(argc, argv);
    if (options.help) {
      out << kUsage << '\n';
      return out ? 0 : 1;
    }
    if (options.haveReportPdf && !hooks.writeReportPdf)
      throw UsageError("--report-pdf needs the windowed build of refcalc (no report painter here)");
    if (options.haveDiagram && !hooks.writeDiagram)
      throw UsageError("--diagram needs the windowed build of refcalc (no diagram painter here)");
    const std::string text = readCaseText(options.casePath, in);

    nlohmann::json document;
    try {
      document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception &e) { // a syntax error, or a number beyond any type
      throw UsageError("bad JSON in " + options.casePath + ": " + e.what());
    }

    // Check every case before running any, so a bad case leaves no partial output.
    data.emplace(options.dataDir);
    batch = document.is_array();
    if (batch) {
      cases.reserve(document.size());
      for (std::size_t i = 0; i < document.size(); ++i) {
        try {
          cases.push_back(cli::parseCase(document[i], *data));
        } catch (const CaseError &e) {
          throw UsageError("case " + std::to_string(i) + ": " + e.what());
        }
      }
    } else {
      try {
        cases.push_back(cli::parseCase(document, *data));
      } catch (const CaseError &e) {
        throw UsageError(e.what());
      }
    }
  } catch (const UsageError &e) {
    err << "refcalc calc: " << oneLine(e.what()) << '\n';
    return 2;
  }

  // Every case is well formed now; results go out as they come.
  ReportColumns lastReport;
  std::optional<CycleStatePoints> lastCycle;
  std::string buffer;
  try {
    if (batch)
      buffer += '[';
    for (std::size_t i = 0; i < cases.size(); ++i) {
      RecordingOutput record = runCase(cases[i], *data);
      if (i > 0)
        buffer += ',';
      cli::appendResultJson(buffer, record);
      lastReport = std::move(record.report);
      lastCycle = record.cyclePoints;
      // With --diagram nothing goes out before the last case is known to have a cycle.
      if (!options.haveDiagram && buffer.size() > 1 << 16) {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
      }
    }
    if (batch)
      buffer += ']';
    buffer += '\n';
    if (options.haveDiagram && !lastCycle) {
      err << "refcalc calc: --diagram: the last press of the " << (batch ? "last case" : "case")
          << " did not reach the compressor calculation\n";
      return 2;
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.flush();
  } catch (const std::exception &e) {
    // Not the case's fault (the windows would have shown a box for anything a user can
    // cause): whatever was written is incomplete, so this is no success.
    err << "refcalc calc: internal error: " << oneLine(e.what()) << '\n';
    return 1;
  }
  if (!out) {
    err << "refcalc calc: cannot write the result\n";
    return 1;
  }
  if (options.haveReportPdf) {
    std::string error;
    if (!hooks.writeReportPdf(lastReport, options.reportPdf, error)) {
      err << "refcalc calc: cannot write the report " << oneLine(options.reportPdf) << ": "
          << oneLine(error) << '\n';
      return 1;
    }
  }
  if (options.haveDiagram) {
    std::string error;
    if (!hooks.writeDiagram(*lastCycle, options.diagram, error)) {
      err << "refcalc calc: cannot write the diagram " << oneLine(options.diagram) << ": "
          << oneLine(error) << '\n';
      return 1;
    }
  }
  return 0;
}

} // namespace refcalc
