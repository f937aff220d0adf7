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
#include <QMenuBar>
#include <QPushButton>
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
    // The heat-gain, results, heat-pump and book windows wait for their first use.
    QVERIFY(!Form4.existing() && !Form5.existing() && !Form6.existing() && !Form7.existing() &&
            !Form8.existing());
    for (QWidget *w : windows())
      QVERIFY(w);
    const QList<QWidget *> all = windows();
    QCOMPARE(QSet<QWidget *>(all.begin(), all.end()).size(), 10);
    Form1->show();
    for (QWidget *w : windows())
      QCOMPARE(w->isVisible(), w == Form1);
    QVERIFY(messages->texts.isEmpty());
  }

  // Every menu, menu item and button of every window has its own Alt letter; the check walks
  // the windows as they are, so items added later are held to it too.
  void everyWindowHasDistinctMnemonics() {
    ui::createWindows();
    QStringList problems;
    int scopes = 0;
    for (QWidget *w : windows()) {
      w->show(); // a window that gained items after it was built assigns their letters now
      problems << mnemonicProblems(w);
      ++scopes;
      if (w != Form1)
        w->hide();
    }
    QCOMPARE(scopes, 10);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    // A few letters a user would guess.
    QCOMPARE(Form1->menuBar()->actions().value(0)->text(), QStringLiteral("&Файл"));
    QCOMPARE(Form1->findChild<QPushButton *>("Button1")->text(), QStringLiteral("&Испаритель"));
    QCOMPARE(Form1->findChild<QPushButton *>("Button3")->text(), QStringLiteral("&Конденсатор"));
    QCOMPARE(Form1->findChild<QPushButton *>("Button4")->text(), QStringLiteral("Ко&мпрессор"));
  }

  // Letters a text already marks stay; the rest take the first free initial, then any free
  // letter; "&&" is a plain ampersand.
  void mnemonicsKeepMarkedLettersAndAvoidTaken() {
    QWidget window;
    auto *a = new QPushButton(QStringLiteral("Ко&мпрессор"), &window);
    auto *b = new QPushButton(QStringLiteral("Конденсатор"), &window);
    auto *c = new QPushButton(QStringLiteral("Компрессор"), &window);
    auto *d = new QPushButton(QStringLiteral("A && B"), &window);
    auto *e = new QPushButton(QStringLiteral("Кк"), &window);
    ui::assignMnemonics(&window);
    QCOMPARE(a->text(), QStringLiteral("Ко&мпрессор"));
    QCOMPARE(b->text(), QStringLiteral("&Конденсатор"));
    QCOMPARE(c->text(), QStringLiteral("К&омпрессор"));
    QCOMPARE(d->text(), QStringLiteral("&A && B"));
    QCOMPARE(e->text(), QStringLiteral("Кк")); // every letter taken: no mnemonic rather than a twin
    // An inner letter never takes a later item's initial.
    QWidget book;
    auto *remove1 = new QPushButton(QStringLiteral("Удалить"), &book);
    auto *remove2 = new QPushButton(QStringLiteral("Удалить"), &book);
    auto *add = new QPushButton(QStringLiteral("Добавить"), &book);
    ui::assignMnemonics(&book);
    QCOMPARE(remove1->text(), QStringLiteral("&Удалить"));
    QCOMPARE(remove2->text(), QStringLiteral("Уд&алить"));
    QCOMPARE(add->text(), QStringLiteral("&Добавить"));
    ui::assignMnemonics(&window); // a second run changes nothing
    QCOMPARE(b->text(), QStringLiteral("&Конденсатор"));
    QCOMPARE(ui::withoutMnemonic(d->text()), QStringLiteral("A & B"));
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
    // A heat-gain window never used is not made to go.
    ui::destroyWindows();
    QVERIFY(!Form4.existing());
    QCOMPARE(folder->savedSelection("combo1"), 2);
    QCOMPARE(folder->savedSelection("combo4"), 0);
    QCOMPARE(folder->savedSelection("combo2f4"), -100);

    ui::createWindows();
    QVERIFY(Form4->ComboBox2->count() > 0); // made here
    ui::destroyWindows();
    for (QWidget *w : windows())
      QVERIFY(!w);
    QVERIFY(folder->savedSelection("combo2f4") != -100); // the heat-gain window's own

    // The next start takes the choice up in both calculation windows.
    ui::createWindows();
    QCOMPARE(Form1->findChild<QComboBox *>("ComboBox1")->currentIndex(), 2);
    QCOMPARE(Form6->findChild<QComboBox *>("ComboBox1")->currentIndex(), 2);
  }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
