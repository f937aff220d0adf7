#include "app/StartUp.h"

#include "app/Messages.h"
#include "app/Unit1.h"
#include "heatgain/ui/Unit4.h"
#include "heatgain/ui/Unit5.h"
#include "heatpump/ui/Unit6.h"
#include "materials/ui/Unit14.h"
#include "materials/ui/Unit16.h"
#include "materials/ui/Unit7.h"
#include "materials/ui/Unit8.h"
#include "report/Unit2.h"
#include "report/Unit3.h"

namespace refcalc::ui {

namespace {

template <class Window> void create(Window *&reference) {
  auto *window = new Window;
  reference = window; // already set by the constructor; kept for windows that do not
}

template <class Window> void destroy(Window *&reference) {
  delete reference;
  reference = nullptr;
}

} // namespace

void createWindows() {
  create(Form1);
  create(Form16);
  create(Form14);
  create(QRListForm);
  create(Form3);
  create(Form4);
  create(Form5);
  create(Form6);
  create(Form7);
  create(Form8);
}

void openAtStart(const std::string &path) {
  // Saved calculations are not read yet: say so rather than start as if nothing was asked.
  showMessage(QStringLiteral("Файл %1 не открыт: открытие сохранённых расчётов пока не "
                             "поддерживается")
                  .arg(QString::fromStdString(path)));
}

void destroyWindows() {
  // Later windows may still reach earlier ones while they go.
  destroy(Form8);
  destroy(Form7);
  destroy(Form6);
  destroy(Form5);
  destroy(Form4);
  destroy(Form3);
  destroy(QRListForm);
  destroy(Form14);
  destroy(Form16);
  destroy(Form1);
}

} // namespace refcalc::ui
