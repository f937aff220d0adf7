#include "materials/MaterialPickers.h"

#include "calc/Format.h"
#include "materials/DataFiles.h"
#include "materials/IniFile.h"

namespace refcalc {

namespace {

const char *const kExchangerBook = "materials.mat";
const char *const kInsulationBook = "Insulator.mat";
const char *const kSettings = "compressor.ini";

// A saved index that names no item of the list leaves its picker with no selection.
int selectable(int saved, size_t itemCount) {
  return saved >= 0 && static_cast<size_t>(saved) < itemCount ? saved : -1;
}

} // namespace

MaterialView showMaterial(const std::string &folder, int index) {
  const std::string section = sectionName(index);
  const IniSnapshot book(dataPath(folder, kExchangerBook), section);
  MaterialView view;
  view.specificHeat = formatGeneral(book.ReadFloat(section, "Specific Heat", 1));
  view.conductivity = formatGeneral(book.ReadFloat(section, "Conductivity", 1));
  view.density = formatGeneral(book.ReadFloat(section, "Density", 1));
  view.conductivityValue = book.ReadFloat(section, "Conductivity", 1);
  view.name = book.ReadString(section, "Name", "none");
  return view;
}

MaterialPickersFill fillMaterialPickers(const std::string &folder) {
  MaterialPickersFill fill;
  fill.items = enumerateBook(dataPath(folder, kExchangerBook));
  const IniSnapshot settings(dataPath(folder, kSettings));
  fill.evaporatorIndex = selectable(settings.ReadInteger("Main", "combo1", 0), fill.items.size());
  fill.condenserIndex = selectable(settings.ReadInteger("Main", "combo4", 0), fill.items.size());
  return fill;
}

void saveMaterialSelections(const std::string &folder, int evaporatorIndex, int condenserIndex) {
  IniFile settings(dataPath(folder, kSettings));
  settings.WriteInteger("Main", "combo1", evaporatorIndex);
  settings.WriteInteger("Main", "combo4", condenserIndex);
}

InsulationView showInsulation(const std::string &folder, int index) {
  const std::string section = sectionName(index);
  const IniSnapshot book(dataPath(folder, kInsulationBook), section);
  InsulationView view;
  view.conductivity = formatGeneral(book.ReadFloat(section, "Conductivity", 0));
  view.density = formatGeneral(book.ReadFloat(section, "Density", 0));
  view.name = book.ReadString(section, "Name", "none");
  return view;
}

InsulationPickerFill fillInsulationPicker(const std::string &folder) {
  InsulationPickerFill fill;
  fill.items = enumerateBook(dataPath(folder, kInsulationBook));
  fill.index = selectable(IniFile(dataPath(folder, kSettings)).ReadInteger("Main", "combo2f4", 0),
                          fill.items.size());
  return fill;
}

void saveInsulationSelection(const std::string &folder, int index) {
  IniFile(dataPath(folder, kSettings)).WriteInteger("Main", "combo2f4", index);
}

std::string lastPdfFolder(const std::string &folder) {
  return IniFile(dataPath(folder, kSettings)).ReadString("Report", "PdfFolder", "");
}

void saveLastPdfFolder(const std::string &folder, const std::string &pdfFolder) {
  IniFile(dataPath(folder, kSettings)).WriteString("Report", "PdfFolder", pdfFolder);
}

double insulationLayerConductivity(const std::string &folder, int materialNumber) {
  return IniFile(dataPath(folder, kInsulationBook))
      .ReadFloat(sectionName(materialNumber), "Conductivity", 1);
}

} // namespace refcalc
