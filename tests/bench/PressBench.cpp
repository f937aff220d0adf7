// One press of "Испаритель" in the refrigeration-unit window, from the click until the
// output pane is painted, on a case that runs through without a box (2500 W, Edit4
// 700 mm, Edit24 760 mm): `press_bench [RUNS]`, min/median/max in milliseconds. Run on
// the platform being measured (xvfb-run -a with QT_QPA_PLATFORM=xcb).
#include "Stats.h"
#include "app/Messages.h"
#include "app/StartUp.h"
#include "app/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  int boxes = 0;
  refcalc::ui::setMessagePresenter([&](const QString &) { ++boxes; });
  refcalc::ui::createWindows();
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1))
    return 1;
  const auto set = [](const char *name, const char *text) {
    Form1->findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
  };
  set("Edit3", "2500");
  set("Edit4", "700");
  set("Edit24", "760");
  auto *button = Form1->findChild<QPushButton *>(QStringLiteral("Button1"));
  auto *memo = Form1->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
  std::vector<double> ms, pressMs;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    button->click();
    const auto pressed = std::chrono::steady_clock::now();
    memo->viewport()->repaint();
    const auto painted = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(painted - start).count());
    pressMs.push_back(std::chrono::duration<double, std::milli>(pressed - start).count());
    QApplication::processEvents();
  }
  refcalc::bench::printSpread("press of Button1 until the pane is painted", ms, "ms");
  refcalc::bench::printSpread("  of which the press itself", pressMs, "ms");
  std::printf("%d lines in the pane, %d boxes\n", memo->document()->blockCount(), boxes);
  refcalc::ui::destroyWindows();
  return 0;
}
