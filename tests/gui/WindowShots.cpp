// Developer tool, not a test: grabs the two calculation windows, after one press of
// "Испаритель", into PNG files for a look at the layout. Run it under a real display
// (xvfb-run with QT_QPA_PLATFORM=xcb) from the build's program folder:
//   window_shots OUTDIR
#include "app/Messages.h"
#include "app/Unit1.h"
#include "app/UnitLayout.h"
#include "heatpump/ui/Unit6.h"
#include "report/Unit2.h"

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

  QRListForm = new TQRListForm;
  new TForm1;
  new TForm6;
  bool ok = true;
  for (QMainWindow *window :
       {static_cast<QMainWindow *>(Form1), static_cast<QMainWindow *>(Form6)}) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
      ok = false;
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QTest::qWait(200);
    const QString file = out.filePath(window->objectName() + QStringLiteral(".png"));
    if (!window->grab().save(file))
      ok = false;
    std::printf("%s\n", qPrintable(file));
  }
  for (const QString &b : boxes)
    std::printf("box: %s\n", qPrintable(b));
  delete Form6;
  delete Form1;
  delete QRListForm;
  return ok ? 0 : 1;
}
