// Hostile texts in every field of every calculation window, and hostile conductivities:
// each press ends (a box, a result, or a conversion error), never hangs and, in the
// sanitizer build, never runs into undefined behaviour.
#include "calc/CalcIO.h"
#include "calc/FieldDefaults.h"
#include "../calc/UnitButtons.h"
#include "heatgain/HeatGain.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <regex>
#include <string>

namespace refcalc {
namespace {

const std::vector<std::string> &hostileTexts() {
  static const std::vector<std::string> texts = {
      "",
      "NAN",
      "INF",
      "1E308",
      "-1E308",
      "1E4000",
      "-1E4000",
      "1E-4000",
      "0",
      "-0",
      "1E-308",
      "4,9E-324",
      std::string(10000, '9'),
      "0," + std::string(9998, '7'),
      std::string(10000, 'x'),
      "2147483648",
      "-2147483649",
  };
  return texts;
}

MapFields defaults(std::span<const FieldDefault> table) {
  return freshFields(table.data() == heatPumpFieldDefaults().data() ? WindowKind::HeatPump
                                                                    : WindowKind::Unit);
}

using Press = void (*)(const FormFields &, CalcOutput &);

struct Window {
  const char *name;
  std::span<const FieldDefault> fields;
  Press presses[3];
};

const Window kWindows[] = {
    {"unit", unitFieldDefaults(), {unit::Button1Click, unit::Button3Click, unit::Button4Click}},
    {"heatpump",
     heatPumpFieldDefaults(),
     {heatpump::Button1Click, heatpump::Button3Click, heatpump::Button4Click}},
};

// A press either converts everything and ends, or stops with one box: the two report
// columns stay the same length after every section it completed.
void pressAndCheck(Press press, const FormFields &in, const std::string &what) {
  RecordingOutput out;
  runPress([&] { press(in, out); }, out);
  for (const auto &m : out.messages)
    EXPECT_FALSE(m.empty()) << what;
  static const std::regex fullStopNumber("[0-9]\\.[0-9]");
  for (const std::string_view line : out.memo)
    EXPECT_FALSE(std::regex_search(line.begin(), line.end(), fullStopNumber))
        << what << ": " << line;
}

TEST(HostileInput, EveryFieldOfTheCalculationWindows) {
  for (const auto &w : kWindows) {
    for (const auto &field : w.fields) {
      for (const auto &text : hostileTexts()) {
        MapFields in = defaults(w.fields);
        in.evaporatorConductivity = 200;
        in.condenserConductivity = 200;
        in.setText(field.component, text);
        for (Press p : w.presses)
          pressAndCheck(p, in,
                        std::string(w.name) + " " + field.component + "=" + text.substr(0, 20));
      }
    }
  }
}

TEST(HostileInput, ConductivitiesAndTubeEntries) {
  const double values[] = {0,
                           -1,
                           1e308,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::denorm_min()};
  for (const auto &w : kWindows) {
    for (double lambda : values) {
      for (int entry : {0, 1, -1}) {
        MapFields in = defaults(w.fields);
        in.evaporatorConductivity = lambda;
        in.condenserConductivity = lambda;
        in.setItem("ComboBox2", entry);
        in.setItem("ComboBox3", entry);
        for (Press p : w.presses)
          pressAndCheck(p, in, std::string(w.name) + " lambda " + std::to_string(lambda));
      }
    }
  }
}

class RowsInput : public FormFields {
public:
  MapFields fields;
  std::vector<heatgain::ListRow> enclosures, windows;
  double conductivity = 0.05;
  std::string text(const std::string &c) const override { return fields.text(c); }
  int itemIndex(const std::string &c) const override { return fields.itemIndex(c); }
  std::vector<heatgain::ListRow> rows(const std::string &list) const override {
    return list == "ListView1" ? enclosures : windows;
  }
  double layerConductivity(int) const override { return conductivity; }
};

TEST(HostileInput, EveryTextOfTheHeatGainWindow) {
  const auto makeInput = [] {
    RowsInput in;
    for (const auto &d : heatGainFieldDefaults())
      in.fields.setText(d.component, d.text);
    for (const char *c :
         {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6"})
      in.fields.setItem(c, 0);
    in.enclosures = {{"Стена 2", "Пенополистирол", "100", "3000", "2500", "1", "0", "0"}};
    in.windows = {{"Стена 2", "Стекло", "4", "1000", "1000", "1", "0", "1", "0,9", "0"}};
    return in;
  };
  const auto press = [](const RowsInput &in, const std::string &what) {
    RecordingOutput out;
    try {
      heatgain::Button2Click(in, out);
      EXPECT_EQ(out.memo.size(), 6u) << what;
    } catch (const UserError &) {
      EXPECT_TRUE(out.memo.empty()) << what << ": a failed press writes nothing";
    }
  };
  for (const auto &d : heatGainFieldDefaults()) {
    for (const auto &text : hostileTexts()) {
      RowsInput in = makeInput();
      in.fields.setText(d.component, text);
      press(in, std::string(d.component) + "=" + text.substr(0, 20));
    }
  }
  for (size_t column = 0; column < 10; ++column) {
    for (const auto &text : hostileTexts()) {
      RowsInput in = makeInput();
      if (column < in.enclosures[0].size())
        in.enclosures[0][column] = text;
      in.windows[0][column] = text;
      press(in, "column " + std::to_string(column) + "=" + text.substr(0, 20));
    }
  }
  for (int door : {-1, 0, 1, 2, 3, 4}) {
    RowsInput in = makeInput();
    in.fields.setItem("ComboBox5", door < 2 ? door : 0);
    in.fields.setItem("ComboBox6", door);
    press(in, "door " + std::to_string(door));
  }
}

} // namespace
} // namespace refcalc
