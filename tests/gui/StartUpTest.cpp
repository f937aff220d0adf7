// Start-up and the end of the program: all ten windows exist, only the main window is
// shown, closing it ends the message loop although other windows are open, and
// destroying the windows saves the pickers' selections.
#include "GuiTestSupport.h"

#include "app/StartUp.h"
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

#include <QComboBox>
#include <QTest>

#include <memory>

using namespace refcalc;
using namespace refcalc::test;

class StartUpTest : public WindowTest {
  Q_OBJECT
public:
  StartUpTest() : WindowTest(DialogWatch::AnyDialog) {}

private:
  static QList<QWidget *> windows() {
    return {Form1, Form16, Form14, QRListForm, Form3, Form4, Form5, Form6, Form7, Form8};
  }

private slots:
  void init() {
    beginTest();
    folder->writeBook(standardBook());
  }
  void cleanup() {
    ui::destroyWindows();
    endTest();
  }

  void tenWindowsOnlyTheMainOneShown() {
    ui::createWindows();
    for (QWidget *w : windows())
      QVERIFY(w);
    const QList<QWidget *> all = windows();
    QCOMPARE(QSet<QWidget *>(all.begin(), all.end()).size(), 10);
    Form1->show();
    for (QWidget *w : windows())
      QCOMPARE(w->isVisible(), w == Form1);
    QVERIFY(messages->texts.isEmpty());
  }

  void closingTheMainWindowEndsTheProgram() {
    ui::createWindows();
    QApplication::setQuitOnLastWindowClosed(false);
    Form1->show();
    Form1->findChild<QAction *>("N12")->trigger(); // the heat-gain window stays open
    QVERIFY(Form4->isVisible());
    bool closedByTheWindow = false;
    QTimer::singleShot(0, Form1, [&] {
      closedByTheWindow = true;
      Form1->findChild<QAction *>("N5")->trigger();
    });
    // Only a hang-breaker: the loop must end by the main window's close.
    QTimer hangBreaker;
    hangBreaker.setSingleShot(true);
    connect(&hangBreaker, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    hangBreaker.start(20000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(closedByTheWindow);
    QVERIFY(!Form1->isVisible());
  }

  void destroyingTheWindowsSavesTheSelections() {
    ui::createWindows();
    auto *evaporator = Form1->findChild<QComboBox *>("ComboBox1");
    evaporator->setFocus();
    QTest::keyClick(evaporator, Qt::Key_Down);
    QTest::keyClick(evaporator, Qt::Key_Down);
    QCOMPARE(evaporator->currentIndex(), 2);
    ui::destroyWindows();
    for (QWidget *w : windows())
      QVERIFY(!w);
    QCOMPARE(folder->savedSelection("combo1"), 2);
    QCOMPARE(folder->savedSelection("combo4"), 0);
    QVERIFY(folder->savedSelection("combo2f4") != -100); // the heat-gain window's own

    // The next start takes the choice up in both calculation windows.
    ui::createWindows();
    QCOMPARE(Form1->findChild<QComboBox *>("ComboBox1")->currentIndex(), 2);
    QCOMPARE(Form6->findChild<QComboBox *>("ComboBox1")->currentIndex(), 2);
  }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
