// Developer tool, not a test: grabs every window of the program into PNG files for a look
// at the layout; the two calculation windows after one press of "Испаритель", the
// heat-gain results after one press of "Сопротивление". Run it under a real display
// (xvfb-run with QT_QPA_PLATFORM=xcb) from the build's program folder:
//   window_shots OUTDIR
#include "app/Messages.h"
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "app/UnitLayout.h"
#include "heatgain/ui/Unit4.h"
#include "heatgain/ui/Unit5.h"
#include "heatpump/ui/Unit6.h"
#include "materials/ui/Unit14.h"
#include "materials/ui/Unit16.h"
#include "materials/ui/Unit7.h"
#include "materials/ui/Unit8.h"
#include "report/Unit3.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Расчет холодильной установки"));
  QApplication::setFont(refcalc::ui::windowFont());
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  QStringList boxes;
  refcalc::ui::setMessagePresenter([&](const QString &text) { boxes << text; });

  refcalc::ui::createWindows();
  bool ok = true;
  const auto shoot = [&](QWidget *window, const char *press) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
      ok = false;
    if (press)
      QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(press)),
                        Qt::LeftButton);
    QTest::qWait(300);
    const QString file = out.filePath(QString::fromLatin1(window->metaObject()->className()) +
                                      QStringLiteral(".png"));
    if (!window->grab().save(file))
      ok = false;
    std::printf("%s\n", qPrintable(file));
  };
  shoot(Form1, "Button1");
  shoot(Form6, "Button1");
  Form6->hide();
  shoot(Form4, "Button2");
  shoot(Form5, nullptr);
  shoot(Form7, nullptr);
  Form7->hide();
  shoot(Form8, nullptr);
  Form8->hide();
  shoot(Form14, nullptr);
  Form14->hide();
  shoot(Form16, nullptr);
  Form16->hide();
  shoot(Form3, nullptr);
  for (const QString &b : boxes)
    std::printf("box: %s\n", qPrintable(b));
  refcalc::ui::destroyWindows();
  return ok ? 0 : 1;
}
