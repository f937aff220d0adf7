#pragma once
// What the two ceramic dialogs share: where a material's file lies and how they centre.
#include <optional>
#include <string>

class QWidget;

namespace refcalc::ui {

// program folder + "material/" + name + ".mat"; none for a name that could reach
// outside the `material` folder or is no file name at all.
std::optional<std::string> ceramicPath(const std::string &name);

enum class Centring {
  Difference,   // round(screen / 2 - outer / 2)
  RoundedHalves // round(screen / 2) - round(outer / 2)
};
// Halves round to the even pixel.
void centreOnScreen(QWidget *dialog, Centring how);

} // namespace refcalc::ui
