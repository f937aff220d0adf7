#include "materials/ui/Ceramic.h"

#include "calc/Format.h"
#include "materials/DataFiles.h"
#include "app/ProgramFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace refcalc::ui {

std::optional<std::string> ceramicPath(const std::string &name) {
  if (!isSafeMaterialName(name))
    return std::nullopt;
  return dataPath(dataFolder(), "material/" + name + ".mat");
}

void centreOnScreen(QWidget *dialog, Centring how) {
  const QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->geometry();
  const QRect outer = dialog->frameGeometry();
  const auto place = [how](int screenSize, int outerSize) {
    if (how == Centring::Difference)
      return roundToInt64(screenSize / 2.0L - outerSize / 2.0L);
    return roundToInt64(screenSize / 2.0L) - roundToInt64(outerSize / 2.0L);
  };
  dialog->move(area.left() + static_cast<int>(place(area.width(), outer.width())),
               area.top() + static_cast<int>(place(area.height(), outer.height())));
}

} // namespace refcalc::ui
