#pragma once
// Fixture and checks shared by the tests of the two calculation windows.
#include "app/Windows.h"
#include "GuiTestSupport.h"

#include "app/Unit1.h"
#include "calc/CalcIO.h"
#include "heatpump/ui/Unit6.h"
#include "report/Unit2.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

namespace refcalc::test {

// Each test starts with the standard heat-exchanger book and the report list the windows
// print to; both calculation windows are gone after it. Neither window opens a dialog of its
// own, so any dialog on screen fails the test (tests of windows they open that stand
// beside them, such as a print preview, watch for modal dialogs only).
class CalcWindowTest : public WindowTest {
protected:
  explicit CalcWindowTest(DialogWatch watch = DialogWatch::AnyDialog) : WindowTest(watch) {}

  void beginCalcTest() {
    beginTest();
    folder->writeBook(standardBook());
    QRListForm = new TQRListForm;
  }
  void endCalcTest() {
    delete Form6;
    delete Form1;
    delete QRListForm;
    QRListForm = nullptr;
    endTest();
  }
};

inline QStringList toQt(const std::vector<std::string> &lines) {
  QStringList out;
  for (const auto &l : lines)
    out.push_back(QString::fromStdString(l));
  return out;
}
inline QStringList toQt(const refcalc::Lines &lines) {
  QStringList out;
  for (std::string_view l : lines)
    out.push_back(QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size())));
  return out;
}

// The caption label whose buddy is the named control; null when there is none.
inline QLabel *captionOf(QWidget *window, const char *control) {
  for (QLabel *label : window->findChildren<QLabel *>())
    if (label->buddy() && label->buddy()->objectName() == QLatin1String(control))
      return label;
  return nullptr;
}

// Items of a menu as "N12", "-" for a separator, "N6>" for a submenu.
inline QStringList menuItems(QMenu *menu) {
  QStringList items;
  for (QAction *a : menu->actions())
    items.push_back(a->isSeparator()
                        ? QStringLiteral("-")
                        : a->objectName() + (a->menu() ? QStringLiteral(">") : QString()));
  return items;
}

inline QMenu *topMenu(QMainWindow *window, const QString &title) {
  for (QAction *a : window->menuBar()->actions())
    if (plain(a->text()) == title)
      return a->menu();
  return nullptr;
}

// Problems of the laid-out window: a caption whose wrapped text needs more height than it
// got, a control reaching outside its panel, two controls of one panel overlapping.
inline QStringList layoutProblems(QWidget *window) {
  QStringList problems;
  for (QLabel *label : window->findChildren<QLabel *>()) {
    if (!label->isVisibleTo(window) || label->text().isEmpty())
      continue;
    const int needed =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (needed > label->height() ||
        (!label->wordWrap() && label->sizeHint().width() > label->width()))
      problems << QStringLiteral("clipped caption '%1' (%2x%3, needs %4x%5)")
                      .arg(label->text())
                      .arg(label->width())
                      .arg(label->height())
                      .arg(label->sizeHint().width())
                      .arg(needed);
  }
  for (QWidget *container : window->findChildren<QWidget *>()) {
    const QString kind = QString::fromLatin1(container->metaObject()->className());
    if (kind != QLatin1String("QFrame") && kind != QLatin1String("QGroupBox") &&
        container->objectName() != QLatin1String("Client"))
      continue;
    std::vector<QWidget *> children;
    for (QWidget *c : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
      if (c->isVisibleTo(window) && !c->isWindow())
        children.push_back(c);
    for (size_t i = 0; i < children.size(); ++i) {
      if (!container->rect().contains(children[i]->geometry()))
        problems << QStringLiteral("%1 reaches outside %2")
                        .arg(children[i]->objectName(), container->objectName());
      for (size_t j = i + 1; j < children.size(); ++j)
        if (children[i]->geometry().intersects(children[j]->geometry()))
          problems << QStringLiteral("%1 overlaps %2 in %3")
                          .arg(children[i]->objectName(), children[j]->objectName(),
                               container->objectName());
    }
  }
  return problems;
}

} // namespace refcalc::test
