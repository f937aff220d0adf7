#pragma once
// One case of `refcalc calc`, checked against what its window can hold, and the data
// folder it starts from.
#include "calc/CalcIO.h"
#include "heatgain/HeatGain.h"
#include "materials/MaterialPickers.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace refcalc::cli {

// A case the windows could never be brought into; its what() is the one-line error.
class CaseError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class Window { Unit, HeatPump, HeatGain };
enum class Button { Button1, Button2, Button3, Button4 };

struct CalcCase {
  Window window = Window::Unit;
  std::vector<Button> presses;
  std::vector<std::pair<std::string, std::string>> fields; // edit texts by component name
  std::vector<std::pair<std::string, int>> combos;         // selected items
  std::optional<double> evaporatorConductivity;
  std::optional<double> condenserConductivity;
  std::vector<heatgain::ListRow> enclosureRows; // ListView1
  std::vector<heatgain::ListRow> windowRows;    // ListView2
};

// The program folder as a fresh start reads it. Read once per run and kept: the books
// do not change while `refcalc calc` runs, and a batch starts thousands of times.
class DataFolder {
public:
  explicit DataFolder(std::string folder) : folder_(std::move(folder)) {}

  const std::string &folder() const { return folder_; }
  const MaterialPickersFill &materialPickers();
  const MaterialView &material(int index); // section `index` of materials.mat
  const InsulationPickerFill &insulationPicker();
  double layerConductivity(int materialNumber); // Insulator.mat, 1 when missing

private:
  std::string folder_;
  std::optional<MaterialPickersFill> materialPickers_;
  std::map<int, MaterialView> materials_;
  std::optional<InsulationPickerFill> insulationPicker_;
  std::map<int, double> layerConductivities_;
};

// Reads and checks one case object; throws CaseError naming what is wrong.
CalcCase parseCase(const nlohmann::json &json, DataFolder &data);

// The text of a case file ("-": `in`); throws CaseError when it cannot be read.
std::string readCaseText(const std::string &path, std::istream &in);

// The refrigeration-unit or heat-pump window of a case at a fresh start: default texts,
// the pickers as the data folder restores them, then the case's own texts and selections.
MapFields unitWindowFields(const CalcCase &c, DataFolder &data);

} // namespace refcalc::cli
