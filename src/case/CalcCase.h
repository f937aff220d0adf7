#pragma once
// One case of `refcalc calc`, checked against what its window can hold, and the data
// folder it starts from.
#include "calc/CalcIO.h"
#include "heatgain/HeatGain.h"
#include "materials/MaterialPickers.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace refcalc {
struct WindowDefinition; // calc/WindowDefinition.h
} // namespace refcalc

namespace refcalc::cli {

// What is wrong with a case, for a window that words it in its own language.
enum class CaseProblem {
  Malformed,          // not a case at all: bad JSON, not an object, no or an unknown window
  OtherWindow,        // a case of another window than the one opening it
  UnknownName,        // a key, field, list or picker the window does not have
  WrongType,          // a number where a text belongs, and the like
  OutOfRange,         // an item number outside its list
  UnknownFormat,      // a format version this program does not know
  UnknownMaterial,    // a material name the book does not hold
  Duplicate,          // a key given twice, or a picker by number and by name
  TooLarge,           // a file over the size a saved calculation can have
  Unreadable,         // a file that cannot be read
  UnknownRefrigerant, // a refrigerant this program has no properties for
};

// A case the windows could never be brought into; its what() is the one-line error and
// `subject` the name, number or material it is about.
class CaseError : public std::runtime_error {
public:
  explicit CaseError(const std::string &what, CaseProblem problem = CaseProblem::Malformed,
                     std::string subject = {})
      : std::runtime_error(what), problem_(problem), subject_(std::move(subject)) {}
  CaseProblem problem() const { return problem_; }
  const std::string &subject() const { return subject_; }

private:
  CaseProblem problem_;
  std::string subject_;
};

enum class Window { Unit, HeatPump, HeatGain, ColdRoom };
enum class Button { Button1, Button2, Button3, Button4 };
inline constexpr Window kWindows[] = {Window::Unit, Window::HeatPump, Window::HeatGain,
                                      Window::ColdRoom};
inline constexpr Button kButtons[] = {Button::Button1, Button::Button2, Button::Button3,
                                      Button::Button4};

// The conductivities a unit window's case may set ("conductivity"), by their names.
inline constexpr const char *kEvaporatorConductivity = "EvaporatorMaterialConductivity";
inline constexpr const char *kCondenserConductivity = "CondenserMaterialConductivity";

// The version of the case format this program writes and reads.
inline constexpr int kCaseFormat = 1;

struct CalcCase {
  Window window = Window::Unit;
  std::vector<Button> presses;
  std::vector<std::pair<std::string, std::string>> fields; // edit texts by component name
  std::vector<std::pair<std::string, int>> combos;         // selected items
  std::optional<double> evaporatorConductivity;
  std::optional<double> condenserConductivity;
  std::vector<heatgain::ListRow> enclosureRows; // ListView1
  std::vector<heatgain::ListRow> windowRows;    // ListView2
  // Pickers given by the material's name ("ComboBox1": "Медь"), as the case names them.
  // Each one found in its book is also in `combos`; one the book lacks is in
  // `missingMaterials` when the reader was asked to keep such names.
  std::vector<std::pair<std::string, std::string>> materials;
  std::vector<std::pair<std::string, std::string>> missingMaterials;
  // The unit's and the heat pump's refrigerant by its id; the method's R22 when absent.
  std::string refrigerant{MethodR22};
};

// How strictly a case is read: `refcalc calc` refuses a material the book lacks, a window
// keeps its own choice for it; a window opens only its own cases and sets conductivities
// through its pickers alone.
struct CaseOptions {
  std::optional<Window> window;
  bool keepMissingMaterials = false;
  bool conductivity = true;
};

// What the threads of one run have read of the data folder: each book is read once for
// all of them, so they run on the same books and none reads a file another has read.
struct FolderReadings {
  std::mutex mutex; // everything below
  std::optional<MaterialPickersFill> materialPickers;
  std::map<int, MaterialView> materials;
  std::optional<InsulationPickerFill> insulationPicker;
  std::map<int, InsulationEntry> layerEntries;
  std::optional<std::vector<std::string>> productNames;
};

// The program folder as a fresh start reads it. Read once per run and kept: the books
// do not change while `refcalc calc` runs, and a batch starts thousands of times. Each
// thread keeps its own copy of what it uses; `shared` is what the run has read so far.
class DataFolder {
public:
  explicit DataFolder(std::string folder, std::shared_ptr<FolderReadings> shared = nullptr)
      : folder_(std::move(folder)), shared_(std::move(shared)) {}

  const std::string &folder() const { return folder_; }
  const MaterialPickersFill &materialPickers();
  const MaterialView &material(int index); // section `index` of materials.mat
  const InsulationPickerFill &insulationPicker();
  const InsulationEntry &layerEntry(int materialNumber); // Insulator.mat's entry, read once
  double layerConductivity(int materialNumber);          // its conductivity, 1 when missing
  // The product picker's names (Products.mat), read once; an entry is read at each press,
  // so a bad one is reported by every press that takes it.
  const std::vector<std::string> &productNames();

  // A window's pickers as they stand, in place of the books on disk: a window checks a
  // file against the lists it can select from, which may lag behind the books.
  void usePickerItems(std::vector<std::string> materials, std::vector<std::string> insulation,
                      std::vector<std::string> products = {});

private:
  // What `read` gives, read once for the run when the readings are shared.
  template <typename T, typename Read> T readOnce(T FolderReadings::*slot, Read read);
  template <typename T, typename Read>
  T readOnce(std::map<int, T> FolderReadings::*slot, int key, Read read);

  std::string folder_;
  std::shared_ptr<FolderReadings> shared_;
  std::optional<MaterialPickersFill> materialPickers_;
  std::map<int, MaterialView> materials_;
  std::optional<InsulationPickerFill> insulationPicker_;
  std::map<int, InsulationEntry> layerEntries_;
  std::optional<std::vector<std::string>> productNames_;
};

// Reads and checks one case object; throws CaseError naming what is wrong.
CalcCase parseCase(const nlohmann::json &json, DataFolder &data, const CaseOptions &options = {});

// What a case's window holds, as parseCase checks it.
struct ComboRange {
  int count;       // items in the list
  bool mayBeEmpty; // a picker may also have no selection (-1)
};
bool windowHasField(Window window, const std::string &name);
// The fields and lists of the window, as its definition gives them.
const WindowDefinition &definitionOf(Window window);
// The buttons a case of the window may press: the unit windows' Button1, Button3 and
// Button4, the heat gain's Button2, the cold-room load's Button1.
bool windowHasButton(Window window, Button button);
// What else a case may hold, by window: the material conductivities (the unit windows),
// a refrigerant (all but the heat gain), the list rows (the heat gain).
bool windowHasConductivity(Window window);
bool windowHasRefrigerant(Window window);
bool windowHasListRows(Window window);
std::optional<ComboRange> windowComboRange(Window window, const std::string &name,
                                           DataFolder &data);
// The checks parseCase makes once every key is read: the list rows' hidden numbers.
void checkListRows(const CalcCase &c);

const char *windowName(Window window); // "unit", "heatpump", "heatgain", "coldroom"
std::optional<Window> windowByName(std::string_view name); // none for a name no window has
// The window's title as its boxes name it: "Расчет холодильной установки", ...
const char *windowCaption(Window window);
const char *buttonName(Button button); // "Button1" ...
std::optional<Button> buttonByName(std::string_view name);

// The text of a case file ("-": `in`); throws CaseError when it cannot be read.
std::string readCaseText(const std::string &path, std::istream &in);

// The refrigeration-unit or heat-pump window of a case at a fresh start: default texts,
// the pickers as the data folder restores them, then the case's own texts and selections.
MapFields unitWindowFields(const CalcCase &c, DataFolder &data);
// The same on a fresh window the caller holds (a thread's window, kept from case to case).
void fillUnitWindow(const CalcCase &c, DataFolder &data, MapFields &fields);

} // namespace refcalc::cli
