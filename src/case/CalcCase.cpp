#include "case/CalcCase.h"

#include "base/Convert.h"
#include "calc/WindowDefinition.h"
#include "heatgain/HeatGainFields.h"
#include "materials/ProductBook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

namespace refcalc::cli {

using nlohmann::json;

template <typename T, typename Read> T DataFolder::readOnce(T FolderReadings::*slot, Read read) {
  if (!shared_)
    return read();
  const std::lock_guard lock(shared_->mutex);
  T &kept = (*shared_).*slot;
  if (!kept)
    kept = read(); // a read that throws leaves nothing kept, and the next one tries again
  return kept;
}

template <typename T, typename Read>
T DataFolder::readOnce(std::map<int, T> FolderReadings::*slot, int key, Read read) {
  if (!shared_)
    return read();
  const std::lock_guard lock(shared_->mutex);
  std::map<int, T> &kept = (*shared_).*slot;
  auto it = kept.find(key);
  if (it == kept.end())
    it = kept.emplace(key, read()).first;
  return it->second;
}

const MaterialPickersFill &DataFolder::materialPickers() {
  if (!materialPickers_)
    materialPickers_ = readOnce(&FolderReadings::materialPickers,
                                [&] { return std::optional(fillMaterialPickers(folder_)); });
  return *materialPickers_;
}

const MaterialView &DataFolder::material(int index) {
  auto it = materials_.find(index);
  if (it == materials_.end())
    it = materials_
             .emplace(index, readOnce(&FolderReadings::materials, index,
                                      [&] { return showMaterial(folder_, index); }))
             .first;
  return it->second;
}

const InsulationPickerFill &DataFolder::insulationPicker() {
  if (!insulationPicker_)
    insulationPicker_ = readOnce(&FolderReadings::insulationPicker,
                                 [&] { return std::optional(fillInsulationPicker(folder_)); });
  return *insulationPicker_;
}

const InsulationEntry &DataFolder::layerEntry(int materialNumber) {
  auto it = layerEntries_.find(materialNumber);
  if (it == layerEntries_.end())
    it = layerEntries_
             .emplace(materialNumber,
                      readOnce(&FolderReadings::layerEntries, materialNumber,
                               [&] { return insulationLayerEntry(folder_, materialNumber); }))
             .first;
  return it->second;
}

double DataFolder::layerConductivity(int materialNumber) {
  return layerEntry(materialNumber).conductivity;
}

const std::vector<std::string> &DataFolder::productNames() {
  if (!productNames_)
    productNames_ = readOnce(&FolderReadings::productNames,
                             [&] { return std::optional(refcalc::productNames(folder_)); });
  return *productNames_;
}

void DataFolder::usePickerItems(std::vector<std::string> materials,
                                std::vector<std::string> insulation,
                                std::vector<std::string> products) {
  materialPickers_ = MaterialPickersFill{std::move(materials), 0, 0};
  insulationPicker_ = InsulationPickerFill{std::move(insulation), 0};
  productNames_ = std::move(products);
}

namespace {

// Names from the case file go into the error line quoted and escaped, so a line break
// in a name cannot split the one-line error.
std::string quoted(const std::string &name) {
  return json(name).dump(-1, ' ', false, json::error_handler_t::replace);
}

const char *typeName(const json &value) { return value.type_name(); }

WindowKind windowKind(Window window) {
  switch (window) {
  case Window::Unit:
    return WindowKind::Unit;
  case Window::HeatPump:
    return WindowKind::HeatPump;
  case Window::HeatGain:
    return WindowKind::HeatGain;
  case Window::ColdRoom:
    return WindowKind::ColdRoom;
  }
  return WindowKind::Unit;
}

} // namespace

const WindowDefinition &definitionOf(Window window) { return windowDefinition(windowKind(window)); }

std::optional<ComboRange> windowComboRange(Window window, const std::string &name,
                                           DataFolder &data) {
  const ListDefinition *list = definitionOf(window).list(name);
  if (!list)
    return std::nullopt;
  switch (list->source) {
  case ListSource::Items:
    return ComboRange{static_cast<int>(list->items.size()), false};
  case ListSource::MaterialBook:
    return ComboRange{static_cast<int>(data.materialPickers().items.size()), true};
  case ListSource::InsulationBook:
    return ComboRange{static_cast<int>(data.insulationPicker().items.size()), true};
  case ListSource::ProductBook:
    return ComboRange{static_cast<int>(data.productNames().size()), true};
  }
  return std::nullopt;
}

bool windowHasField(Window window, const std::string &name) {
  return definitionOf(window).field(name) != nullptr;
}

bool windowHasButton(Window window, Button button) {
  switch (window) {
  case Window::Unit:
  case Window::HeatPump:
    return button != Button::Button2;
  case Window::HeatGain:
    return button == Button::Button2;
  case Window::ColdRoom:
    return button == Button::Button1;
  }
  return false;
}

bool windowHasConductivity(Window window) {
  return window == Window::Unit || window == Window::HeatPump;
}
bool windowHasRefrigerant(Window window) { return window != Window::HeatGain; }
bool windowHasListRows(Window window) { return window == Window::HeatGain; }

namespace {

Window parseWindow(const json &value) {
  if (!value.is_string())
    throw CaseError(std::string("\"window\" must be a string, not ") + typeName(value));
  const auto &name = value.get_ref<const std::string &>();
  if (const std::optional<Window> window = windowByName(name))
    return *window;
  throw CaseError("unknown window " + quoted(name) + " (unit, heatpump, heatgain or coldroom)");
}

std::vector<Button> parsePresses(const json &value, Window window) {
  if (!value.is_array())
    throw CaseError(std::string("\"press\" must be an array, not ") + typeName(value),
                    CaseProblem::WrongType, "press");
  std::vector<Button> presses;
  for (const json &item : value) {
    if (!item.is_string())
      throw CaseError(std::string("\"press\" holds a ") + typeName(item) + ", not a button name",
                      CaseProblem::WrongType, "press");
    const auto &name = item.get_ref<const std::string &>();
    const std::optional<Button> button = buttonByName(name);
    if (button && windowHasButton(window, *button))
      presses.push_back(*button);
    else
      throw CaseError("unknown button " + quoted(name) + " in this window",
                      CaseProblem::UnknownName, name);
  }
  return presses;
}

void requireObject(const json &value, const char *key) {
  if (!value.is_object())
    throw CaseError("\"" + std::string(key) + "\" must be an object, not " + typeName(value),
                    CaseProblem::WrongType, key);
}

// A hidden number of a list row: a text that is no integer is the press's own
// conversion error; an integer outside its list is a row the window cannot hold.
void checkHiddenNumber(const std::string &text, int count, const char *list, std::size_t row,
                       const char *what) {
  const auto number = tryTextToInt(text);
  if (number && (*number < 0 || *number >= count))
    throw CaseError(std::string(list) + " row " + std::to_string(row) + ": " + what + " " +
                        quoted(text) + " is outside 0.." + std::to_string(count - 1),
                    CaseProblem::OutOfRange, list);
}

std::vector<heatgain::ListRow> parseRows(const json &value, const char *list, std::size_t texts) {
  if (!value.is_array())
    throw CaseError(std::string("\"") + list + "\" must be an array of rows, not " +
                        typeName(value),
                    CaseProblem::WrongType, list);
  std::vector<heatgain::ListRow> rows;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const json &row = value[i];
    if (!row.is_array() || row.size() != texts)
      throw CaseError(std::string(list) + " row " + std::to_string(i) + " must be an array of " +
                          std::to_string(texts) + " texts (caption, then " +
                          std::to_string(texts - 1) + " sub-items)",
                      CaseProblem::WrongType, list);
    heatgain::ListRow texts_;
    for (const json &text : row) {
      if (!text.is_string())
        throw CaseError(std::string(list) + " row " + std::to_string(i) + " holds a " +
                            typeName(text) + ", not a text",
                        CaseProblem::WrongType, list);
      texts_.push_back(text.get<std::string>());
    }
    rows.push_back(std::move(texts_));
  }
  return rows;
}

// The pickers that list a book, and that book's entries.
const std::vector<std::string> *pickerBook(Window window, const std::string &name,
                                           DataFolder &data) {
  if (window == Window::HeatGain)
    return name == "ComboBox2" ? &data.insulationPicker().items : nullptr;
  if (window == Window::ColdRoom)
    return name == "ComboBox1" ? &data.productNames() : nullptr;
  if (name == "ComboBox1" || name == "ComboBox4")
    return &data.materialPickers().items;
  return nullptr;
}

void parseFormat(const json &value) {
  // Any other version was written by a program that knows more than this one: reading it
  // as ours could fill the window with a meaning it never had.
  if (!value.is_number_integer() || value.get<std::int64_t>() != kCaseFormat)
    throw CaseError("unknown format version " + value.dump() + " (this program reads " +
                        std::to_string(kCaseFormat) + ")",
                    CaseProblem::UnknownFormat, value.dump());
}

void parseMaterials(const json &item, CalcCase &c, DataFolder &data, const CaseOptions &options) {
  requireObject(item, "materials");
  for (const auto &[name, material] : item.items()) {
    const std::vector<std::string> *book = pickerBook(c.window, name, data);
    if (!book)
      throw CaseError("unknown picker " + quoted(name) + " in \"materials\"",
                      CaseProblem::UnknownName, name);
    if (!material.is_string())
      throw CaseError("material of " + quoted(name) + " must be a text, not " + typeName(material),
                      CaseProblem::WrongType, name);
    const auto &materialName = material.get_ref<const std::string &>();
    c.materials.emplace_back(name, materialName);
    // The first entry of that name, as the user sees the list from the top.
    const auto at = std::find(book->begin(), book->end(), materialName);
    if (at != book->end())
      c.combos.emplace_back(name, static_cast<int>(at - book->begin()));
    else if (options.keepMissingMaterials)
      c.missingMaterials.emplace_back(name, materialName);
    else
      throw CaseError("no material " + quoted(materialName) + " in the book of " + quoted(name),
                      CaseProblem::UnknownMaterial, materialName);
  }
}

} // namespace

const char *windowName(Window window) {
  switch (window) {
  case Window::Unit:
    return "unit";
  case Window::HeatPump:
    return "heatpump";
  case Window::HeatGain:
    return "heatgain";
  case Window::ColdRoom:
    return "coldroom";
  }
  return "";
}

const char *windowCaption(Window window) {
  switch (window) {
  case Window::Unit:
    return "Расчет холодильной установки";
  case Window::HeatPump:
    return "Тепловой насос";
  case Window::HeatGain:
    return "Расчет теплопритоков";
  case Window::ColdRoom:
    return "Нагрузка холодильной камеры";
  }
  return "";
}

std::optional<Window> windowByName(std::string_view name) {
  for (const Window w : kWindows)
    if (name == windowName(w))
      return w;
  return std::nullopt;
}

std::optional<Button> buttonByName(std::string_view name) {
  for (const Button b : kButtons)
    if (name == buttonName(b))
      return b;
  return std::nullopt;
}

const char *buttonName(Button button) {
  switch (button) {
  case Button::Button1:
    return "Button1";
  case Button::Button2:
    return "Button2";
  case Button::Button3:
    return "Button3";
  case Button::Button4:
    return "Button4";
  }
  return "";
}

CalcCase parseCase(const json &value, DataFolder &data, const CaseOptions &options) {
  if (!value.is_object())
    throw CaseError(std::string("a case must be an object, not ") + typeName(value));
  const auto windowIt = value.find("window");
  if (windowIt == value.end())
    throw CaseError("the case names no \"window\"");

  CalcCase c;
  c.window = parseWindow(*windowIt);
  if (options.window && *options.window != c.window)
    throw CaseError(std::string("a case of the window ") + quoted(windowName(c.window)),
                    CaseProblem::OtherWindow, windowName(c.window));
  for (const auto &[key, item] : value.items()) {
    if (key == "window")
      continue;
    if (key == "format") {
      parseFormat(item);
    } else if (key == "materials") {
      parseMaterials(item, c, data, options);
    } else if (key == "press") {
      c.presses = parsePresses(item, c.window);
    } else if (key == "fields") {
      requireObject(item, "fields");
      for (const auto &[name, text] : item.items()) {
        if (!windowHasField(c.window, name))
          throw CaseError("unknown component " + quoted(name) + " in \"fields\"",
                          CaseProblem::UnknownName, name);
        if (!text.is_string())
          throw CaseError("field " + quoted(name) + " must be a text, not " + typeName(text),
                          CaseProblem::WrongType, name);
        c.fields.emplace_back(name, text.get<std::string>());
      }
    } else if (key == "combos") {
      requireObject(item, "combos");
      for (const auto &[name, index] : item.items()) {
        const auto range = windowComboRange(c.window, name, data);
        if (!range)
          throw CaseError("unknown component " + quoted(name) + " in \"combos\"",
                          CaseProblem::UnknownName, name);
        if (!index.is_number_integer())
          throw CaseError("combo " + quoted(name) + " must be an item number, not " +
                              typeName(index),
                          CaseProblem::WrongType, name);
        // Non-negative numbers come as unsigned and may not fit a signed one.
        const std::int64_t n =
            index.is_number_unsigned()
                ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                      index.get<std::uint64_t>(), std::numeric_limits<std::int32_t>::max()))
                : index.get<std::int64_t>();
        const std::int64_t lowest = range->mayBeEmpty ? -1 : 0;
        if (n < lowest || n >= range->count)
          throw CaseError("combo " + quoted(name) + " item " + index.dump() +
                              " is outside its list (" + std::to_string(lowest) + ".." +
                              std::to_string(range->count - 1) + ")",
                          CaseProblem::OutOfRange, name);
        c.combos.emplace_back(name, static_cast<int>(n));
      }
    } else if (key == "conductivity" && windowHasConductivity(c.window) && options.conductivity) {
      requireObject(item, "conductivity");
      for (const auto &[name, number] : item.items()) {
        std::optional<double> *target = nullptr;
        if (name == kEvaporatorConductivity)
          target = &c.evaporatorConductivity;
        else if (name == kCondenserConductivity)
          target = &c.condenserConductivity;
        else
          throw CaseError("unknown component " + quoted(name) + " in \"conductivity\"",
                          CaseProblem::UnknownName, name);
        if (!number.is_number())
          throw CaseError(quoted(name) + " must be a number, not " + typeName(number),
                          CaseProblem::WrongType, name);
        *target = number.get<double>();
      }
    } else if (key == "refrigerant" && windowHasRefrigerant(c.window)) {
      if (!item.is_string())
        throw CaseError(std::string("\"refrigerant\" must be a text, not ") + typeName(item),
                        CaseProblem::WrongType, "refrigerant");
      const std::string id = item.get<std::string>();
      if (!knownRefrigerant(id))
        throw CaseError("unknown refrigerant " + quoted(id), CaseProblem::UnknownRefrigerant, id);
      c.refrigerant = id;
    } else if (key == heatgain::kEnclosureList && windowHasListRows(c.window)) {
      c.enclosureRows = parseRows(item, heatgain::kEnclosureList, heatgain::kEnclosureRowTexts);
    } else if (key == heatgain::kWindowList && windowHasListRows(c.window)) {
      c.windowRows = parseRows(item, heatgain::kWindowList, heatgain::kWindowRowTexts);
    } else {
      throw CaseError("unknown key " + quoted(key) + " in this window's case",
                      CaseProblem::UnknownName, key);
    }
  }

  // A picker set by number and by name would depend on which of the two wins.
  for (const auto &named : c.materials) {
    const std::string &picker = named.first;
    const auto n = std::count_if(c.combos.begin(), c.combos.end(),
                                 [&](const auto &combo) { return combo.first == picker; });
    const bool found = std::none_of(c.missingMaterials.begin(), c.missingMaterials.end(),
                                    [&](const auto &missing) { return missing.first == picker; });
    if (n > (found ? 1 : 0))
      throw CaseError("picker " + quoted(picker) + " is given in \"combos\" and in \"materials\"",
                      CaseProblem::Duplicate, picker);
  }

  checkListRows(c);
  return c;
}

void checkListRows(const CalcCase &c) {
  // Hidden numbers ("огр" is sub-item 4, "мат" sub-item 5, after the caption). An
  // enclosure's material number outside the insulation book is a row the window holds
  // too (an entry deleted after the row was added, a saved selection past the list):
  // its layer then has conductivity 1, as the window computes it.
  for (std::size_t i = 0; i < c.enclosureRows.size(); ++i)
    checkHiddenNumber(c.enclosureRows[i][5], heatgain::kEnclosureTypeCount,
                      heatgain::kEnclosureList, i, "type number");
  for (std::size_t i = 0; i < c.windowRows.size(); ++i) {
    checkHiddenNumber(c.windowRows[i][5], heatgain::kEnclosureTypeCount, heatgain::kWindowList, i,
                      "type number");
    checkHiddenNumber(c.windowRows[i][6], heatgain::kWindowMaterialCount, heatgain::kWindowList, i,
                      "material number");
  }
}

std::string readCaseText(const std::string &path, std::istream &in) {
  std::ostringstream text;
  if (path == "-") {
    text << in.rdbuf();
    if (in.bad())
      throw CaseError("cannot read the case from standard input");
    return std::move(text).str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw CaseError("cannot read the case file " + path);
  // An empty file leaves the stream without characters to copy: that is bad JSON, not
  // a read failure, so only the file's own state counts.
  text << file.rdbuf();
  if (file.bad())
    throw CaseError("cannot read the case file " + path);
  return std::move(text).str();
}

MapFields unitWindowFields(const CalcCase &c, DataFolder &data) {
  MapFields fields =
      freshFields(c.window == Window::HeatPump ? WindowKind::HeatPump : WindowKind::Unit);
  fillUnitWindow(c, data, fields);
  return fields;
}

void fillUnitWindow(const CalcCase &c, DataFolder &data, MapFields &fields) {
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
  fields.refrigerantId = c.refrigerant;
}

} // namespace refcalc::cli
