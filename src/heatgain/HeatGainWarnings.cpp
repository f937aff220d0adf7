#include "base/Format.h"
#include "calc/Warnings.h"
#include "heatgain/HeatGain.h"
#include "heatgain/HeatGainFields.h"

#include <cmath>
#include <string>

namespace refcalc::heatgain {

namespace {

const char *const kTypeNames[kEnclosureTypeCount] = {"Стена 1",  "Стена 2", "Стена 3",  "Стена 4",
                                                     "Пол",      "Потолок", "Цоколь 1", "Цоколь 2",
                                                     "Цоколь 3", "Цоколь 4"};

std::string shown(double v) { return formatGeneral(std::round(v * 1000) / 1000); }

// A row's names in the texts and the identifiers, made only for a warning: most rows give
// none. `number` counts from 1; 0 for the door, named as it stands.
struct RowNames {
  const char *label; // "Окно, строка "
  const char *id;    // "heatgain.window."
  std::size_t number;
  std::string what() const { return number ? label + std::to_string(number) : label; }
  std::string quantity() const { return number ? id + std::to_string(number) : id; }
};

// A row's size, in mm as typed.
void sizeWarnings(const RowNames &names, double thickness, double width, double height,
                  std::vector<Warning> &out) {
  const std::pair<const char *, double> sizes[] = {
      {"толщина", thickness}, {"ширина", width}, {"высота", height}};
  for (const auto &[name, metres] : sizes) {
    if (metres > 0 || std::isnan(metres))
      continue;
    const std::string what = names.what();
    std::string text = what;
    text.append(": ").append(name).append(" ").append(shown(metres * 1000));
    text += " мм, а значение должно быть больше нуля";
    std::string subject = name;
    subject.append(" (").append(what).append(")");
    addWarning(out, WarningCode::NotPositive, names.quantity(), {}, metres * 1000, "> 0 мм",
               std::move(text), std::move(subject));
  }
}

} // namespace

std::vector<Warning> heatGainWarnings(const HeatGainInputs &x, const HeatGainResult &r,
                                      const ResultSheet &sheet) {
  return heatGainWarnings(x, r, NonFiniteRows::of(sheet));
}

std::vector<Warning> heatGainWarnings(const HeatGainInputs &x, const HeatGainResult &r,
                                      const NonFiniteRows &rows) {
  std::vector<Warning> out;
  static constexpr const char *door = heatGainBinding(&In::doorThickness).quantity;
  static constexpr const char *window = heatGainBinding(&Wi::thickness).quantity;
  static constexpr const char *enclosure = heatGainBinding(&En::thickness).quantity;
  sizeWarnings({"Дверь", door, 0}, x.doorThickness, x.doorWidth, x.doorHeight, out);
  if (x.doorGap < 0)
    addWarning(out, WarningCode::NotPositive, heatGainBinding(&In::doorGap).quantity, {},
               x.doorGap * 1000, "≥ 0 мм",
               "Дверь: воздушный промежуток " + shown(x.doorGap * 1000) + " мм меньше нуля",
               "воздушный промежуток двери");
  for (std::size_t i = 0; i < x.windows.size(); ++i) {
    const WindowLayer &w = x.windows[i];
    const RowNames names{"Окно, строка ", window, i + 1};
    sizeWarnings(names, w.thickness, w.width, w.height, out);
    if (w.count < 1)
      addWarning(out, WarningCode::WindowCountBelowOne, names.quantity(), {}, w.count, "≥ 1",
                 names.what() + ": окон " + shown(w.count) + ", меньше одного", "число окон");
    if (!(w.factor > 0) && !std::isnan(w.factor))
      addWarning(out, WarningCode::NotPositive, names.quantity(), {}, w.factor, "> 0",
                 names.what() + ": коэффициент остекления " + shown(w.factor) + " не больше нуля",
                 "коэффициент остекления");
  }
  for (std::size_t i = 0; i < x.enclosures.size(); ++i) {
    const EnclosureLayer &e = x.enclosures[i];
    const RowNames names{"Ограждение, строка ", enclosure, i + 1};
    sizeWarnings(names, e.thickness, e.width, e.height, out);
    if (i < r.netAreas.size() && r.netAreas[i] <= 0 && e.width > 0 && e.height > 0)
      addWarning(out, WarningCode::NetAreaNotPositive, names.quantity(), {}, r.netAreas[i],
                 "> 0 м²",
                 names.what() + " (" + kTypeNames[e.type] + "): за вычетом окон и двери остаётся " +
                     shown(r.netAreas[i]) +
                     " м², слой не пропускает тепла или даёт отрицательную проводимость",
                 "площадь ограждения");
    if (i < x.layerMaterials.size()) {
      const LayerMaterial &m = x.layerMaterials[i];
      // The row keeps its material by its number in the book: after the book changed, the
      // number may be another material's, or none, and the layer conducts as that one.
      if (m.bookKnown && !m.inBook) {
        const std::string number = std::to_string(m.number);
        addWarning(
            out, WarningCode::LayerMaterial, names.quantity(), {}, m.number,
            joinedText({"«", m.rowName, "»"}),
            joinedText({names.what(), ": материала ",
                        m.rowName.empty() ? joinedText({"№ ", number})
                                          : joinedText({"«", m.rowName, "» (№ ", number, ")"}),
                        " нет в справочнике изоляции; слой рассчитан с теплопроводностью ",
                        shown(e.conductivity), " Вт/(м·К)"}),
            "материал слоя");
      } else if (m.bookKnown && m.bookName != m.rowName) {
        addWarning(out, WarningCode::LayerMaterial, names.quantity(), {}, m.number,
                   joinedText({"«", m.rowName, "»"}),
                   joinedText({names.what(), ": слой «", m.rowName,
                               "», а в справочнике изоляции под № ", std::to_string(m.number),
                               " теперь «", m.bookName, "»; слой рассчитан по «", m.bookName, "»"}),
                   "материал слоя");
      }
    }
  }
  sheetWarnings(rows, out);
  return out;
}

} // namespace refcalc::heatgain
