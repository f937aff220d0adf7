// The refrigeration-unit window: fields, key filter, menus, material pickers and their
// saved selections, and that each button shows exactly what the engine computes.
#include "app/Windows.h"
#include "WindowChecks.h"

#include "app/Unit1.h"
#include "kit/CaseDocument.h"
#include "kit/UnitLayout.h"
#include "kit/WarningsPane.h"
#include "kit/WindowIO.h"
#include "calc/CalcIO.h"
#include "calc/FieldDefaults.h"
#include "../calc/UnitButtons.h"
#include "cli/CalcCommand.h"
#include "heatpump/ui/Unit6.h"
#include "report/Unit2.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace refcalc;
using namespace refcalc::test;

namespace {

// Works the main window from outside, by keys, clicks, menu actions and list choices, and compares
// what it shows with the calculation engine run on the same inputs. Widgets are found by object
// name through the global Form1, so these helpers need a window that exists and give null for an
// unknown name. A test prepares its folder first, calls start(), and may delete the window and
// start again to imitate a restart. For the comparisons, defaultsWith builds the engine's inputs
// and a RecordingOutput collects its lines, report columns and messages. Further tests try the
// output pane's line rewriting on panes of their own.
QLineEdit *field(const char *name) { return Form1->findChild<QLineEdit *>(QLatin1String(name)); }
QComboBox *list(const char *name) { return Form1->findChild<QComboBox *>(QLatin1String(name)); }
QLabel *label(const char *name) { return Form1->findChild<QLabel *>(QLatin1String(name)); }
QPlainTextEdit *memo() { return Form1->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")); }

// The window's fields as the engine sees them on a fresh start, with the test's changes.
MapFields defaultsWith(const std::vector<std::pair<std::string, std::string>> &changes) {
  // Starts from the defaults of a fresh window, so a test names only what it changes. The two
  // conductivities are not set here: a caller that runs a press sets them itself, 390 for the
  // first material.
  MapFields f = refcalc::freshFields(refcalc::WindowKind::Unit);
  for (const auto &[name, text] : changes)
    f.setText(name, text);
  // The test books' first materials.
  f.setItem("ComboBox1", 0);
  f.setItem("ComboBox4", 0);
  return f;
}

} // namespace

class Form1Test : public CalcWindowTest {
  Q_OBJECT

  void start() {
    // The pointer is not kept, as the tests reach the window through Form1. After a `delete Form1`
    // this may be called again in the same test.
    new TForm1;
    Form1->show();
  }

private slots:
  void init() { beginCalcTest(); }
  void cleanup() { endCalcTest(); }

  void windowFrame() {
    start();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Расчет холодильной установки"));
    QCOMPARE(Form1->size(), QSize(876, 678));
    QCOMPARE(Form1->pos(), QPoint(185, 152));
    QCOMPARE(Form1->findChild<QWidget *>("Panel1")->size(), QSize(257, 465));
    QCOMPARE(Form1->findChild<QWidget *>("Panel3")->size(), QSize(265, 393));
    QCOMPARE(Form1->findChild<QWidget *>("Panel2")->size(), QSize(265, 65));
    // This design size is the base for the later tests, where the pane grows from 289 x 601 or
    // gives up height to the warnings.
    QCOMPARE(memo()->size(), QSize(289, 601));
    QVERIFY(!memo()->isReadOnly());
    QVERIFY(memo()->toPlainText().isEmpty());
    QCOMPARE(memo()->accessibleName(), QStringLiteral("Результаты"));
    QCOMPARE(memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    auto *b1 = Form1->findChild<QPushButton *>("Button1");
    auto *b4 = Form1->findChild<QPushButton *>("Button4");
    auto *b3 = Form1->findChild<QPushButton *>("Button3");
    QCOMPARE(plain(b1->text()), QStringLiteral("Испаритель"));
    QCOMPARE(plain(b4->text()), QStringLiteral("Компрессор"));
    QCOMPARE(plain(b3->text()), QStringLiteral("Конденсатор"));
    // From left to right the buttons run evaporator, compressor, condenser, so the numbers in
    // their names (1, 4, 3) do not follow their places.
    QVERIFY(b1->x() < b4->x() && b4->x() < b3->x());
    const int panelsBottom = Form1->findChild<QWidget *>("Panel1")->geometry().bottom();
    QVERIFY(b1->y() > panelsBottom);
    for (const char *box : {"GroupBox1", "GroupBox3"})
      QVERIFY(Form1->findChild<QWidget *>(box)->y() > b1->geometry().bottom());
  }

  void fieldsCaptionsAndDefaults() {
    start();
    const auto defaults = unitFieldDefaults();
    QCOMPARE(defaults.size(), size_t(28));
    // Both counts are needed: the loop below starts from the defaults table and would not notice a
    // field in the window that the table lacks.
    QCOMPARE(Form1->findChildren<QLineEdit *>().size(), qsizetype(28));
    for (const auto &d : defaults) {
      QLineEdit *f = field(d.component);
      // A failed check returns from the test at once, so a null field is not dereferenced on the
      // next line.
      QVERIFY2(f, d.component);
      QCOMPARE(f->text(), QString::fromUtf8(d.text));
    }
    const std::pair<const char *, const char *> captions[] = {
        {"Edit3", "Холодпроизводительность. Вт"},
        {"Edit7", "Температура воздуха в момент запуска, С"},
        {"Edit8", "Влажность воздуха в момент запуска, %"},
        {"Edit4", "Габариты, Д*Ш*В, мм"},
        {"Edit9", "Максимальный коэффициент распараллеленности труб"},
        {"ComboBox2", "Заход труб"},
        {"ComboBox1", "Материал теплообменника"},
        {"Edit27", "Температура воздуха в момент запуска"},
        {"Edit28", "Влажность воздуха вмомент запуска"},
        {"Edit23", "Температура фреона на выходе из компрессора"},
        {"Edit24", "Габариты, Д*Ш*В"},
        {"ComboBox3", "Заход труб"},
        {"ComboBox4", "Материал теплообменника"},
        {"Edit10", "КПД компрессора, %"},
        {"Edit11", "КПД привода, %"},
    };
    for (const auto &[control, caption] : captions) {
      // The position check below compares geometries, which are relative to the parent widget, so
      // it holds only while a caption and its field share a parent.
      QLabel *c = captionOf(Form1, control);
      QVERIFY2(c, control);
      QCOMPARE(c->text(), QString::fromUtf8(caption));
      // Captions stand left of their fields.
      QVERIFY(c->geometry().right() < c->buddy()->geometry().left());
    }
    // Every caption of the panels belongs to a field.
    for (const char *panel : {"Panel1", "Panel2", "Panel3"})
      for (QLabel *l : Form1->findChild<QWidget *>(panel)->findChildren<QLabel *>())
        QVERIFY2(l->buddy(), qPrintable(l->text()));
    for (const char *tubes : {"ComboBox2", "ComboBox3"}) {
      QCOMPARE(list(tubes)->count(), 2);
      QCOMPARE(list(tubes)->itemText(0), QStringLiteral("С одной стороны"));
      QCOMPARE(list(tubes)->itemText(1), QStringLiteral("С разных сторон"));
      QCOMPARE(list(tubes)->currentIndex(), 0);
    }
    for (const char *l : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
      QVERIFY(!list(l)->isEditable());
  }

  void layoutShowsEverything() {
    start();
    // Sizes and positions are judged only once the window is on screen, when its layout has been
    // applied.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QStringList problems = layoutProblems(Form1);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }

  // Each row gives a field, the keys typed into it after it was emptied, and the text that must
  // remain. The filter works on single characters and does not judge the whole number, so a text
  // that passes it can still fail in the calculation.
  void keyFilter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full stop") << "Edit3"
                               << "1.5"
                               << "1,5";
    // The three temperatures take a minus typed first, once; every other field drops it.
    QTest::newRow("boiling below zero") << "Edit33"
                                        << "-10"
                                        << "-10";
    // The minus comes after a digit, so it is dropped although this field does take one in front:
    // 1-0 leaves 10.
    QTest::newRow("minus inside") << "Edit33"
                                  << "1-0"
                                  << "10";
    QTest::newRow("second minus") << "Edit33"
                                  << "--5"
                                  << "-5";
    QTest::newRow("cold air at start") << "Edit7"
                                       << "-2.5"
                                       << "-2,5";
    QTest::newRow("cold condenser air") << "Edit27"
                                        << "-15"
                                        << "-15";
    QTest::newRow("superheat stays unsigned") << "Edit2"
                                              << "-5"
                                              << "5";
    QTest::newRow("subcooling stays unsigned") << "Edit34"
                                               << "-5"
                                               << "5";
    QTest::newRow("humidity stays unsigned") << "Edit8"
                                             << "-7"
                                             << "7";
    QTest::newRow("blank and letters") << "Edit21"
                                       << "2 5x"
                                       << "25";
    // The filter does not count separators: the point becomes a second comma and 0,7,5 stays in
    // the field for the conversion to judge.
    QTest::newRow("second comma passes") << "Edit36"
                                         << "0,7.5"
                                         << "0,7,5";
    QTest::newRow("cyrillic") << "Edit9"
                              << "4ж,ю"
                              << "4,";
    // Only the letter is dropped and the digits close up, so 1e5 turns into 15 and not into
    // 100000.
    QTest::newRow("exponent letter") << "Edit10"
                                     << "1e5"
                                     << "15";
    QTest::newRow("compressor drive") << "Edit11"
                                      << "7.6"
                                      << "7,6";
  }
  void keyFilter() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    start();
    QLineEdit *f = field(name.toLatin1().constData());
    // start() has filled in the default text; without this the typed characters would be mixed
    // with it.
    f->clear();
    typeInto(f, typed);
    QCOMPARE(f->text(), shown);
    // Backspace has to get through the same filter that refuses characters. It takes exactly one
    // away: 1,5 becomes 1, with the comma left at the end.
    QTest::keyClick(f, Qt::Key_Backspace);
    QCOMPARE(f->text(), shown.chopped(1));
  }

  // A minus goes in only in front of the text, and only while the text has none.
  void minusOnlyInFront() {
    start();
    QLineEdit *f = field("Edit33");
    f->setText(QStringLiteral("10"));
    f->setFocus();
    // The cursor stands behind 10, so the minus would make "10-" and is refused. After Home the
    // same key is accepted and gives -10, and at Home once more it is refused because the text
    // already has a minus.
    QTest::keyClick(f, Qt::Key_End);
    QTest::keyClicks(f, QStringLiteral("-"));
    QCOMPARE(f->text(), QStringLiteral("10"));
    QTest::keyClick(f, Qt::Key_Home);
    QTest::keyClicks(f, QStringLiteral("-"));
    QCOMPARE(f->text(), QStringLiteral("-10"));
    QTest::keyClick(f, Qt::Key_Home);
    QTest::keyClicks(f, QStringLiteral("-"));
    QCOMPARE(f->text(), QStringLiteral("-10"));
    // Typing over a selection that holds the minus replaces it.
    f->selectAll();
    // The selected text still holds a minus when the new one is typed. The filter has to judge
    // what will remain once the selection is replaced, or the result would be 4 instead of -4.
    QTest::keyClicks(f, QStringLiteral("-4"));
    QCOMPARE(f->text(), QStringLiteral("-4"));
    // The calculation takes the typed value as it stands.
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    // The first dash belongs to the caption and the second is the sign of the value, hence "- -4".
    QVERIFY(ui::memoLines(*memo()).contains(QStringLiteral("Температура кипения (С)- -4")));
  }

  // Keys that edit without typing a character stay with the field.
  void editingKeysStillWork() {
    start();
    QLineEdit *f = field("Edit3");
    f->setText(QStringLiteral("3000"));
    f->setFocus();
    f->setCursorPosition(0);
    // An X keyboard gives Delete the text DEL (0x7F), a control character.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(f, &del);
    // The cursor stood at position 0 of 3000, so Delete takes the 3 and leaves three zeros.
    QCOMPARE(f->text(), QStringLiteral("000"));
    QTest::keyClick(f, Qt::Key_End);
    QTest::keyClick(f, Qt::Key_Left);
    // End and Left put the cursor at position 2 of 000. Backspace removes the zero before it,
    // which leaves 00 with the cursor at position 1.
    QTest::keyClick(f, Qt::Key_Backspace);
    QCOMPARE(f->text(), QStringLiteral("00"));
    // If the filter swallowed Ctrl+A, nothing would be selected and the 7 would land at the
    // cursor, giving 070 instead of 7.
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f, QStringLiteral("7"));
    QCOMPARE(f->text(), QStringLiteral("7"));
  }

  // Alt with a letter that opens no menu (a Latin layout's Alt+F for "Файл") reaches the
  // field as the letter; it is refused like the letter, and a point still becomes a comma.
  void altWithALetterTypesNothing() {
    start();
    QLineEdit *f = field("Edit3");
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char *text; // what the field holds after "360" and the key
    } cases[] = {
        {Qt::Key_F, Qt::AltModifier, "360"},
        {Qt::Key_X, Qt::AltModifier, "360"},
        {Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, "360"},
        {Qt::Key_Period, Qt::AltModifier, "360,"},
    };
    for (const auto &c : cases) {
      f->setText(QStringLiteral("360"));
      f->setFocus();
      // Puts the cursor behind 360 with nothing selected, so an accepted character is added at the
      // end ("360,") and cannot replace what is there.
      f->end(false);
      QTest::keyClick(f, c.key, c.modifiers);
      QCOMPARE(f->text(), QString::fromLatin1(c.text));
    }
  }

  void keyFilterOnEveryField() {
    start();
    for (const auto &d : unitFieldDefaults()) {
      QLineEdit *f = field(d.component);
      f->clear();
      // The minus comes third, so even the fields that take one in front drop it here. That is why
      // the same expected text, 1,2, fits all the fields.
      typeInto(f, QStringLiteral("1.-a2"));
      QVERIFY2(f->text() == QStringLiteral("1,2"), d.component);
    }
  }

  void menus() {
    start();
    QMenu *file = topMenu(Form1, QStringLiteral("Файл"));
    QMenu *options = topMenu(Form1, QStringLiteral("Опции"));
    QVERIFY(file && options);
    QCOMPARE(menuItems(file),
             QStringList({"OpenItem", "SaveItem", "SaveAsItem", "RecentItem>", "ExamplesItem>", "-",
                          "N12", "-", "N14", "-", "N3", "-", "N10", "-", "N15", "-", "N5"}));
    QCOMPARE(menuItems(options),
             QStringList({"N6>", "-", "SweepItem", "ColdRoomItem", "FluidsItem"}));
    QMenu *material = options->actions().at(0)->menu();
    QCOMPARE(plain(material->title()), QStringLiteral("Материал теплообменника"));
    QCOMPARE(menuItems(material), QStringList({"N8", "N7", "N9"}));
    const std::pair<const char *, const char *> texts[] = {
        {"N12", "Расчет теплопритоков"},
        {"N14", "Расчет теплового насоса"},
        {"N3", "Отчет"},
        {"N10", "Просмотр"},
        {"N15", "Диаграмма цикла"},
        {"N5", "Выход"},
        {"N8", "Новый"},
        {"N7", "Изменить"},
        {"N9", "Удалить"},
        {"SweepItem", "Подбор..."},
        {"FluidsItem", "Свойства хладагентов..."}};
    for (const auto &[name, text] : texts)
      QCOMPARE(plain(Form1->findChild<QAction *>(name)->text()), QString::fromUtf8(text));
    QCOMPARE(plain(Form1->findChild<QAction *>("ColdRoomItem")->text()),
             QStringLiteral("Нагрузка холодильной камеры"));
  }

  void deleteItemDoesNothing() {
    start();
    memo()->setPlainText(QStringLiteral("строка"));
    // Compared by count at the end, so a window that was created but left hidden would be noticed
    // too. The loop in between looks for visible ones.
    const QWidgetList before = QApplication::topLevelWidgets();
    Form1->findChild<QAction *>("N9")->trigger();
    QVERIFY(Form1->isVisible());
    QCOMPARE(memo()->toPlainText(), QStringLiteral("строка"));
    QVERIFY(messages->texts.isEmpty());
    for (QWidget *w : QApplication::topLevelWidgets())
      QVERIFY(w == Form1 || !w->isVisible());
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
  }

  void heatPumpItemShowsItModally() {
    start();
    // The action shows the window that Form6 already points to, so the test creates it first and
    // checks that creating it does not show it.
    new TForm6;
    QVERIFY(!Form6->isVisible());
    Form1->findChild<QAction *>("N14")->trigger();
    // trigger() has returned while the window is still open, so the modality is a property of the
    // shown window and the call does not wait for it to close.
    QVERIFY(Form6->isVisible());
    QCOMPARE(Form6->windowModality(), Qt::ApplicationModal);
  }

  void reportItemOpensThePreview() {
    start();
    // The report is filled by hand, with no calculation run, so the preview can be compared with a
    // value known in advance.
    QRListForm->columns.captions = {"Холодопроизводительность"};
    QRListForm->columns.values = {"3000"};
    Form1->findChild<QAction *>("N3")->trigger();
    QPrintPreviewDialog *preview = QRListForm->previewDialog();
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(QRListForm->previewedColumns().values, std::vector<std::string>({"3000"}));
    preview->reject();
  }

  // The window and `refcalc calc` on the same program folder and the same changes.
  void windowAgreesWithTheCommand_data() {
    QTest::addColumn<QString>("presses");
    QTest::newRow("evaporator, condenser") << "13";
    QTest::newRow("compressor") << "4";
  }
  void windowAgreesWithTheCommand() {
    QFETCH(QString, presses);
    // Written before start(), so the window opens with materials 1 and 2. The JSON case below does
    // not mention ComboBox1 or ComboBox4, so the command has to take the same two from the folder
    // for the results to agree.
    folder->writeSelections(1, 2);
    start();
    field("Edit3")->setText(QStringLiteral("2500"));
    field("Edit27")->setText(QStringLiteral("35"));
    list("ComboBox2")->setCurrentIndex(1);
    nlohmann::json pressList = nlohmann::json::array();
    for (const QChar p : presses) {
      // Each digit in `presses` is the number in the button's name; any other character would fall
      // through to Button4. The same names go into the JSON list, so both sides press in the same
      // order.
      const char *button = p == '1' ? "Button1" : p == '3' ? "Button3" : "Button4";
      QTest::mouseClick(Form1->findChild<QPushButton *>(button), Qt::LeftButton);
      pressList.push_back(button);
    }
    // Repeats exactly the changes made in the window above. A change added on one side only would
    // make the two results differ for a reason that has nothing to do with the program.
    const nlohmann::json calcCase = {{"window", "unit"},
                                     {"press", pressList},
                                     {"fields", {{"Edit3", "2500"}, {"Edit27", "35"}}},
                                     {"combos", {{"ComboBox2", 1}}}};
    std::istringstream in(calcCase.dump());
    std::ostringstream out, err;
    CliHooks hooks;
    hooks.in = &in;
    hooks.out = &out;
    hooks.err = &err;
    std::string dataDir = folder->root();
    // The final "-" makes the command read its case from hooks.in instead of from a named file.
    std::vector<std::string> args = {"calc", "--data-dir", dataDir, "-"};
    std::vector<char *> argv;
    // argv holds pointers into the strings of `args`, so `args` must not be changed or destroyed
    // before the command has returned.
    for (auto &a : args)
      argv.push_back(a.data());
    QCOMPARE(runCalcCommand(int(argv.size()), argv.data(), hooks), 0);
    const nlohmann::json result = nlohmann::json::parse(out.str());
    // Two empty results would also be equal; this makes sure there is something to compare.
    QVERIFY(result.at("memo").size() > 1);
    QCOMPARE(ui::memoLines(*memo()), toQt(result.at("memo").get<std::vector<std::string>>()));
    QCOMPARE(toQt(QRListForm->columns.captions),
             toQt(result.at("report").at("captions").get<std::vector<std::string>>()));
    QCOMPARE(toQt(QRListForm->columns.values),
             toQt(result.at("report").at("values").get<std::vector<std::string>>()));
    QCOMPARE(messages->texts, toQt(result.at("messages").get<std::vector<std::string>>()));
  }

  void exitClosesTheWindow() {
    start();
    Form1->findChild<QAction *>("N5")->trigger();
    QVERIFY(!Form1->isVisible());
  }

  // Each row presses buttons in the window and the same buttons on the engine with the
  // same inputs; the pane and the report must hold exactly what the engine wrote.
  void buttonsShowWhatTheEngineGives_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<bool>("changeInputs");
    QTest::newRow("compressor") << "4" << false;
    QTest::newRow("condenser twice") << "33" << false;
    QTest::newRow("evaporator clears first") << "1" << false;
    QTest::newRow("evaporator, then compressor") << "14" << false;
    QTest::newRow("condenser with other inputs") << "3" << true;
    QTest::newRow("evaporator with other inputs") << "1" << true;
  }
  void buttonsShowWhatTheEngineGives() {
    QFETCH(QString, presses);
    QFETCH(bool, changeInputs);
    start();
    std::vector<std::pair<std::string, std::string>> changes;
    MapFields expectedIn = defaultsWith({});
    if (changeInputs) {
      changes = {{"Edit3", "2500"}, {"Edit21", "1500"}, {"Edit9", "3"}, {"Edit36", "1"}};
      for (const auto &[name, text] : changes)
        field(name.c_str())->setText(QString::fromStdString(text));
      expectedIn = defaultsWith(changes);
      list("ComboBox2")->setCurrentIndex(1);
      list("ComboBox3")->setCurrentIndex(1);
      expectedIn.setItem("ComboBox2", 1);
      expectedIn.setItem("ComboBox3", 1);
      chooseByKeys(list("ComboBox1"), 1);
      chooseByKeys(list("ComboBox4"), 2);
      expectedIn.setItem("ComboBox1", 1);
      expectedIn.setItem("ComboBox4", 2);
      expectedIn.evaporatorConductivity = 209;
      expectedIn.condenserConductivity = 45.5;
    } else {
      expectedIn.evaporatorConductivity = 390;
      expectedIn.condenserConductivity = 390;
    }
    // Earlier output in the pane and the report, as a previous run leaves it.
    memo()->setPlainText(QStringLiteral("прежняя строка"));
    QRListForm->columns.captions = {"прежняя подпись"};
    QRListForm->columns.values = {"1"};
    RecordingOutput expected;
    expected.memo = {"прежняя строка"};
    for (std::size_t i = 0; i < QRListForm->columns.captions.size(); ++i) {
      expected.report.captions.add(QRListForm->columns.captions[i]);
      expected.report.values.add(QRListForm->columns.values[i]);
    }

    for (const QChar p : presses) {
      const char *button = p == '1' ? "Button1" : p == '3' ? "Button3" : "Button4";
      QTest::mouseClick(Form1->findChild<QPushButton *>(button), Qt::LeftButton);
      const auto press = p == '1'   ? unit::Button1Click
                         : p == '3' ? unit::Button3Click
                                    : unit::Button4Click;
      runPress([&] { press(expectedIn, expected); }, expected);
    }
    QVERIFY(expected.memo.size() > 1);
    QCOMPARE(ui::memoLines(*memo()), toQt(expected.memo));
    QCOMPARE(toQt(QRListForm->columns.captions), toQt(expected.report.captions));
    QCOMPARE(toQt(QRListForm->columns.values), toQt(expected.report.values));
    QCOMPARE(messages->texts, toQt(expected.messages));
    if (presses.startsWith('1'))
      QVERIFY(!ui::memoLines(*memo()).contains(QStringLiteral("прежняя строка")));
    if (presses == QLatin1String("33")) {
      const QStringList lines = ui::memoLines(*memo());
      const qsizetype section = (lines.size() - 1) / 2;
      QCOMPARE(lines.mid(1, section), lines.mid(1 + section, section));
    }
  }

  void boilingAboveAirStopsTheEvaporator() {
    start();
    field("Edit33")->setText(QStringLiteral("31"));
    // Put in as a marker. That it is still there at the end shows the run stopped before it
    // touched the report.
    QRListForm->columns.captions = {"прежняя подпись"};
    QRListForm->columns.values = {"1"};
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QCOMPARE(messages->texts,
             QStringList({"Окружающая температура ниже температуры кипения !!! Измените условия"}));
    QVERIFY(ui::memoLines(*memo()).isEmpty());
    QCOMPARE(QRListForm->columns.captions, std::vector<std::string>({"прежняя подпись"}));
  }

  // The evaporator's area message ends the whole run; the condenser's ends only the
  // condenser, and the compressor still writes its section.
  void areaMessagesAppearAsBoxes_data() {
    QTest::addColumn<QString>("airFlow");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("compressorRan");
    QTest::newRow("evaporator too small") << "300"
                                          << "Увеличьте площадь испарителя !!!" << false;
    QTest::newRow("condenser too small")
        << "1000"
        << "Увеличьте площадь конденсатора (фреон не конденсируется) !!!" << true;
  }
  void areaMessagesAppearAsBoxes() {
    QFETCH(QString, airFlow);
    QFETCH(QString, message);
    QFETCH(bool, compressorRan);
    start();
    field("Edit1")->setText(airFlow);
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QCOMPARE(messages->texts, QStringList({message}));
    QCOMPARE(messages->kinds, QStringList({"plain"})); // the program's own check
    const QStringList lines = ui::memoLines(*memo());
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last().startsWith(QStringLiteral("Теплотворный коэффициент компрессора - ")),
             compressorRan);
    QCOMPARE(QRListForm->columns.captions.size(), QRListForm->columns.values.size());
  }

  // A press puts its lines into the pane in one update (line by line, the layout cost
  // milliseconds a press), and the lines written before a box are there when it shows.
  void pressFillsThePaneInOneUpdate() {
    start();
    // With these three inputs the run shows no message box. That matters for the count, because
    // lines written before a box are put into the pane at that moment and would make a second
    // update.
    field("Edit3")->setText(QStringLiteral("2500"));
    field("Edit4")->setText(QStringLiteral("700"));
    field("Edit24")->setText(QStringLiteral("760"));
    int updates = 0; // edits that bring text (the clear brings one empty block)
    // The signal gives the position, the characters removed and the characters added. Only edits
    // that add more than one character are counted, so clearing the pane does not count as an
    // update.
    connect(memo()->document(), &QTextDocument::contentsChange, memo(),
            [&](int, int, int added) { updates += added > 1 ? 1 : 0; });
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    const QStringList lines = ui::memoLines(*memo());
    QVERIFY2(lines.size() > 30, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(updates, 1);
    // A second press appends, its first line a block of its own.
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    const QStringList more = ui::memoLines(*memo());
    // The start of the pane has to be unchanged, which shows that the compressor's section was
    // added behind the evaporator's and did not replace it.
    QCOMPARE(more.mid(0, lines.size()), lines);
    QVERIFY(more.size() > lines.size());
  }
  // A press rewrites only the lines that differ from the pane's: the same case again
  // changes nothing, another capacity changes just the lines that differ, a shorter
  // result leaves none of the old lines behind, and the pane keeps no undo of a press.
  void pressRewritesOnlyTheLinesThatDiffer() {
    start();
    field("Edit3")->setText(QStringLiteral("2500"));
    field("Edit4")->setText(QStringLiteral("700"));
    field("Edit24")->setText(QStringLiteral("760"));
    auto *button = Form1->findChild<QPushButton *>("Button1");
    QTest::mouseClick(button, Qt::LeftButton);
    const QStringList first = ui::memoLines(*memo());
    QVERIFY(first.size() > 30);
    QCOMPARE(messages->texts, QStringList());
    QVERIFY(!memo()->document()->isUndoAvailable());

    QList<std::pair<int, int>> changes; // first block and block count of each edit
    connect(memo()->document(), &QTextDocument::contentsChange, memo(),
            [&](int from, int removed, int added) {
              // Positions are turned into block numbers inside the handler, because a later edit
              // shifts them and they would then point into other lines.
              const QTextDocument *doc = memo()->document();
              const int firstBlock = doc->findBlock(from).blockNumber();
              // The last character an edit touched is at from + added - 1: an edit at 100 that
              // adds 20 characters ends at 119. The max() keeps an edit that only removes text at
              // its own position instead of one before it.
              const int lastBlock = doc->findBlock(from + std::max(added, 1) - 1).blockNumber();
              Q_UNUSED(removed);
              changes.push_back({firstBlock, lastBlock - firstBlock + 1});
            });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(ui::memoLines(*memo()), first);
    QCOMPARE(changes.size(), 0);

    field("Edit3")->setText(QStringLiteral("2600"));
    // Drops what was recorded so far, so the list holds only the edits made by the press with
    // 2600.
    changes.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    const QStringList second = ui::memoLines(*memo());
    MapFields in = defaultsWith({{"Edit3", "2600"}, {"Edit4", "700"}, {"Edit24", "760"}});
    in.evaporatorConductivity = in.condenserConductivity = 390;
    RecordingOutput expected;
    runPress([&] { unit::Button1Click(in, expected); }, expected);
    // Equality with a separate engine run shows that leaving lines alone did not leave an outdated
    // one in the pane.
    QCOMPARE(second, toQt(expected.memo));
    // The loop below compares line by line at the same index, which only makes sense while both
    // results have the same number of lines.
    QCOMPARE(second.size(), first.size());
    QList<int> differing;
    for (int i = 0; i < first.size(); ++i)
      if (first[i] != second[i])
        differing.push_back(i);
    // If the two capacities gave equal results, the comparison of edits below would pass without
    // testing anything.
    QVERIFY(!differing.isEmpty());
    QList<int> rewritten;
    for (const auto &[block, count] : changes) {
      QCOMPARE(count, 1); // one line per edit
      rewritten.push_back(block);
    }
    // The order counts as well: the lines must be rewritten from top to bottom, each differing
    // line once and no other.
    QCOMPARE(rewritten, differing);
    // characterCount() includes the separator that closes the last block, so the last place a
    // cursor can stand is one less. The cursor therefore sits at the very end of the text.
    QCOMPARE(memo()->textCursor().position(), memo()->document()->characterCount() - 1);
    QVERIFY(!memo()->document()->isUndoAvailable());

    // The evaporator's box: a few lines, and nothing of the long result stays.
    field("Edit4")->setText(QStringLiteral("300"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(messages->texts.size(), 1);
    MapFields small = defaultsWith({{"Edit3", "2600"}, {"Edit4", "300"}, {"Edit24", "760"}});
    small.evaporatorConductivity = small.condenserConductivity = 390;
    RecordingOutput few;
    runPress([&] { unit::Button1Click(small, few); }, few);
    // The engine's own result has to be shorter than the previous one, otherwise the next
    // comparison could not show that old lines were removed.
    QVERIFY(few.memo.size() < std::size_t(second.size()));
    QCOMPARE(ui::memoLines(*memo()), toQt(few.memo));
  }

  // A pane rewritten line by line looks exactly like one that got its lines at once.
  void aRewrittenPaneLooksLikeAFreshOne() {
    // The lambda captures nothing and finds the window through Form1 on each call, so it also
    // works for the second window created further down. It processes events at the end so that
    // painting and scrolling are done before an image is taken.
    const auto press = [](const char *capacity) {
      field("Edit3")->setText(QLatin1String(capacity));
      field("Edit4")->setText(QStringLiteral("700"));
      field("Edit24")->setText(QStringLiteral("760"));
      QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
      QApplication::processEvents();
    };
    start();
    press("2500");
    const QStringList before = ui::memoLines(*memo());
    press("2600");
    const QStringList lines = ui::memoLines(*memo());
    // If both capacities gave the same lines, no line would have been rewritten and the image
    // would prove nothing.
    QVERIFY(lines != before);
    const QImage rewritten = memo()->grab().toImage();
    const int scrolledTo = memo()->verticalScrollBar()->value();
    QVERIFY(scrolledTo > 0); // the last lines in view
    // The user's keys in the pane: all of it selected and copied, as the lines stand.
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));
    QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier); // as before: cursor at the end
    // The second window gets only the press with 2600, so its pane is filled from empty. Text,
    // scroll position and pixels must then equal those saved from the pane that went through 2500
    // first.
    delete Form1;
    start();
    press("2600");
    QCOMPARE(ui::memoLines(*memo()), lines);
    QCOMPARE(memo()->verticalScrollBar()->value(), scrolledTo);
    QCOMPARE(memo()->grab().toImage(), rewritten);
  }

  // Lines rewritten in place are painted on screen as they now read: the pane rewritten
  // shows what a pane given the same lines from empty shows, scroll bars included.
  static QStringList sixtyLines() {
    QStringList lines;
    for (int i = 0; i < 60; ++i)
      lines << QStringLiteral("Строка %1 - %2").arg(i).arg(i * 1.25);
    return lines;
  }
  void aRewrittenPaneShowsItsNewLines_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    const QStringList before = sixtyLines();
    const QString widest =
        QStringLiteral("Полный массовый расход фреона по жидкому тракту (кг/ч) - 49,62");
    QStringList inView = before;
    // Changes every third line from 20 to 59, 14 in all, so rewritten lines stand between
    // untouched ones.
    for (int i = 20; i < 60; i += 3)
      inView[i] = QStringLiteral("Габариты (Д*Ш*В, мм) - %1").arg(i * 7.5); // full height
    QStringList aboveView = before;
    aboveView[0] = QStringLiteral("Строка 0 - 9");
    QStringList wider = before;
    // One line near the end becomes wider than the others, which changes the range of the
    // horizontal scroll bar as well as the text.
    wider[55] = widest;
    QStringList firstAndLast = before;
    // Index 60 - 45 = 15 is taken as the first line in view when the pane is scrolled to its end.
    // Together with the last line it covers both edges of the visible area, and it depends on the
    // pane's height and font.
    firstAndLast[before.size() - 45] = QStringLiteral("Первая в окне (Д*Ш*В)");
    firstAndLast.back() = QStringLiteral("Последняя (Д*Ш*В)");
    // A line of at most one character rewritten stays, to the layout, inside its line.
    QStringList shortLines = before;
    shortLines[50] = QString();
    shortLines[52] = QStringLiteral("x");
    // Starts from the list with the empty and the one-character line, so exactly those two lines
    // grow from almost nothing to the widest in the pane.
    QStringList shortLinesWider = shortLines;
    shortLinesWider[50] = widest;
    shortLinesWider[52] = widest + QStringLiteral(" (Д*Ш*В)");
    QTest::newRow("values in view") << before << inView;
    QTest::newRow("a line out of view") << before << aboveView;
    QTest::newRow("a line wider than all") << before << wider;
    QTest::newRow("the first and the last line in view") << before << firstAndLast;
    QTest::newRow("short lines wider than all") << shortLines << shortLinesWider;
    // Letters from a taller fallback font make their line taller than the rest: the lines
    // under it move when it is rewritten (the pane has pixels to spare under its last
    // line, so the view stays where it is).
    QStringList tallerLine = before;
    tallerLine[40] = QStringLiteral("заметка \u05D0 \u05D1");
    QTest::newRow("a taller line in view") << tallerLine << before;
    QTest::newRow("a line in view made taller") << before << tallerLine;
    QTest::newRow("no line") << before << before;
  }
  void aRewrittenPaneShowsItsNewLines() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // Both panes stand alone, without the main window, and get identical settings in the loop. Any
    // difference in the pictures can then come only from the way the lines were put in.
    QPlainTextEdit rewritten, fresh;
    for (QPlainTextEdit *p : {&rewritten, &fresh}) {
      p->setFont(ui::windowFont());
      p->setLineWrapMode(QPlainTextEdit::NoWrap);
      p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      p->resize(289, 607);
      p->show();
      QVERIFY(QTest::qWaitForWindowExposed(p));
    }
    // The second argument says whether the pane already holds lines. It is false for the first
    // filling and true for the rewrite, which therefore works against the old lines.
    ui::setMemoLines(rewritten, false, before);
    QApplication::processEvents(); // the old lines on screen
    ui::setMemoLines(rewritten, true, after);
    ui::setMemoLines(fresh, false, after);
    QApplication::processEvents();
    const auto onScreen = [](QPlainTextEdit &p) {
      // Reads the pixels as they stand on screen. QWidget::grab() would paint the widget anew and
      // so hide a region that the rewrite had failed to repaint.
      return p.screen()->grabWindow(p.winId()).toImage();
    };
    QCOMPARE(onScreen(rewritten), onScreen(fresh));
    QCOMPARE(rewritten.verticalScrollBar()->value(), fresh.verticalScrollBar()->value());
  }

  // The last thousand lines keep their shaped glyphs, older ones let them go, and a line
  // that let them go shows as before when it is scrolled back into view.
  void onlyTheLastLinesKeepTheirGlyphs() {
    QStringList lines;
    for (int i = 0; i < 1200; ++i)
      lines << QStringLiteral("Полный массовый расход фреона - %1").arg(i * 1.2345678901);
    QPlainTextEdit pane, plain;
    for (QPlainTextEdit *p : {&pane, &plain}) {
      p->setLineWrapMode(QPlainTextEdit::NoWrap);
      p->resize(289, 601);
      p->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    ui::setMemoLines(pane, false, lines.mid(0, 600)); // these kept theirs
    ui::setMemoLines(pane, true, lines);
    int kept = 0;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
      kept += b.layout()->cacheEnabled() ? 1 : 0;
    // 1200 lines less 1000 leaves 200 without glyphs, so block 199 is the last without them and
    // block 200 the first with them.
    QCOMPARE(kept, 1000);
    QVERIFY(!pane.document()->findBlockByNumber(199).layout()->cacheEnabled());
    QVERIFY(pane.document()->findBlockByNumber(200).layout()->cacheEnabled());
    // The reference pane gets the same text directly from Qt, without setMemoLines, so the picture
    // of the older lines is compared with ordinary drawing.
    plain.setPlainText(lines.join(QLatin1Char('\n')));
    for (QPlainTextEdit *p : {&pane, &plain}) {
      // Both views go to the top, where the lines without kept glyphs are. The cursor moves there
      // too, so that it is in the same place in both pictures.
      p->moveCursor(QTextCursor::Start);
      p->verticalScrollBar()->setValue(0);
    }
    QApplication::processEvents();
    QCOMPARE(pane.viewport()->grab().toImage(), plain.viewport()->grab().toImage());
  }

  // The pane shown as a given list of lines, from any start: the text the user typed,
  // an empty pane, a blank first line, fewer and more lines.
  void setMemoLinesShowsExactlyTheLines_data() {
    QTest::addColumn<QString>("before");
    // Needed because the text alone cannot tell an empty pane from one that holds a single blank
    // line: both give "" and have one block. The rows "empty to lines" and "one blank line to
    // lines" differ in just this.
    QTest::addColumn<bool>("hasLines");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty to lines") << "" << false << QStringList{"a", "b"};
    QTest::newRow("empty to a blank first line") << "" << false << QStringList{"", "b"};
    QTest::newRow("one blank line to lines") << "" << true << QStringList{"x"};
    QTest::newRow("fewer lines") << "a\nb\nc\nd" << true << QStringList{"a", "x"};
    QTest::newRow("to one line") << "a\nb\nc" << true << QStringList{"a"};
    QTest::newRow("more lines") << "a\nb" << true << QStringList{"a", "b", "", "c"};
    QTest::newRow("typed text rewritten") << "a typed note" << true << QStringList{"a", "b"};
    QTest::newRow("lines to none") << "a\nb" << true << QStringList{};
    QTest::newRow("same lines") << "a\n\nb" << true << QStringList{"a", "", "b"};
    // Here the number of lines stays at three while each one becomes empty, so a line has to lose
    // its text without losing its block.
    QTest::newRow("blank lines in the middle") << "a\nb\nc" << true << QStringList{"", "", ""};
  }
  void setMemoLinesShowsExactlyTheLines() {
    QFETCH(QString, before);
    QFETCH(bool, hasLines);
    QFETCH(QStringList, lines);
    QPlainTextEdit pane;
    pane.setPlainText(before);
    ui::setMemoLines(pane, hasLines, lines);
    QCOMPARE(pane.toPlainText(), lines.join(QLatin1Char('\n')));
    // A text document has at least one block even when it is empty, so a list of no lines still
    // counts as 1.
    QCOMPARE(pane.document()->blockCount(), std::max<int>(1, lines.size()));
    QCOMPARE(pane.textCursor().position(), pane.document()->characterCount() - 1);
    QVERIFY(!pane.document()->isUndoAvailable());
  }

  void linesBeforeABoxAreInThePaneWhenItShows() {
    start();
    field("Edit1")->setText(QStringLiteral("1000")); // the condenser's box, after the evaporator
    QStringList atTheBox;
    // Replaces the presenter of the test base with one that also reads the pane at the moment of
    // the box. It still adds to messages->texts, which the count below relies on. It refers to the
    // local atTheBox, so it is good only while this test runs.
    ui::setMessagePresenter([&](const QString &text) {
      atTheBox = ui::memoLines(*memo());
      messages->texts.push_back(text);
    });
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QCOMPARE(messages->texts.size(), 1);
    const QStringList after = ui::memoLines(*memo());
    QVERIFY(!atTheBox.isEmpty());
    QVERIFY(atTheBox.size() < after.size()); // the compressor still wrote after the box
    // The lines seen at the box must be the unchanged beginning of the final text: what came after
    // the box was only added behind them.
    QCOMPARE(after.mid(0, atTheBox.size()), atTheBox);
  }

  void badFieldShowsTheConversionBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("compressor efficiency") << "Button4"
                                           << "Edit10"
                                           << "8O";
    QTest::newRow("condenser flow") << "Button3"
                                    << "Edit21"
                                    << "";
    QTest::newRow("evaporator capacity") << "Button1"
                                         << "Edit3"
                                         << "3 000";
  }
  void badFieldShowsTheConversionBox() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, text);
    start();
    // Pasted text passes the key filter, so the calculation meets it as it stands.
    field(name.toLatin1().constData())->setText(text);
    QTest::mouseClick(Form1->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(messages->texts,
             QStringList({QStringLiteral("'%1' is not a valid floating point value").arg(text)}));
    QCOMPARE(messages->kinds, QStringList({"error"}));

    MapFields in = defaultsWith({{name.toStdString(), text.toStdString()}});
    in.evaporatorConductivity = in.condenserConductivity = 390;
    RecordingOutput expected;
    const auto press = button == QLatin1String("Button1")   ? unit::Button1Click
                       : button == QLatin1String("Button3") ? unit::Button3Click
                                                            : unit::Button4Click;
    runPress([&] { press(in, expected); }, expected);
    QCOMPARE(ui::memoLines(*memo()), toQt(expected.memo));
    // The user goes straight on to correct the field; the box text stayed as it was.
    QCOMPARE(Form1->focusWidget(), field(name.toLatin1().constData()));
    QCOMPARE(field(name.toLatin1().constData())->selectedText(), text);
  }

  // Two fields with the same bad text: the one the calculation converted takes the focus.
  void focusGoesToTheFieldThatFailed() {
    start();
    field("Edit10")->setText(QStringLiteral("x"));
    field("Edit11")->setText(QStringLiteral("x"));
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    QCOMPARE(messages->texts, QStringList({"'x' is not a valid floating point value"}));
    QCOMPARE(Form1->focusWidget(), field("Edit10"));
    // A box that is no conversion error leaves the focus where it was.
    field("Edit10")->setText(QStringLiteral("80"));
    field("Edit11")->setText(QStringLiteral("76"));
    field("Edit33")->setText(QStringLiteral("31"));
    field("Edit3")->setFocus();
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QCOMPARE(messages->texts.size(), 2);
    QCOMPARE(messages->kinds, QStringList({"error", "plain"})); // the program's own check
    QVERIFY(Form1->focusWidget() != field("Edit33"));
  }

  void quotedTextOfTheBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<bool>("found");
    QTest::newRow("float") << "'3 000' is not a valid floating point value"
                           << "3 000" << true;
    QTest::newRow("integer") << "'1,5' is not a valid integer value"
                             << "1,5" << true;
    // An empty quotation is still a quotation: the function returns a value that holds "", which
    // differs from returning none. The last row, a message without quotes, has to return none.
    QTest::newRow("empty text") << "'' is not a valid floating point value"
                                << "" << true;
    // The text ends at the last quote and not at the next one. Stopping at the first closing quote
    // would give a instead of a'b, and no field would match it.
    QTest::newRow("quote inside") << "'a'b' is not a valid floating point value"
                                  << "a'b" << true;
    QTest::newRow("own message") << "Увеличьте площадь испарителя !!!"
                                 << "" << false;
  }
  void quotedTextOfTheBox() {
    QFETCH(QString, box);
    QFETCH(QString, quoted);
    QFETCH(bool, found);
    const auto q = ui::quotedText(box.toStdString());
    QCOMPARE(q.has_value(), found);
    // Without this condition the row that expects no quotation would dereference an empty
    // optional.
    if (found)
      QCOMPARE(QString::fromStdString(*q), quoted);
  }

  // Tab moves on from the pane instead of typing a tab into it.
  void tabLeavesTheOutputPane() {
    start();
    // The application's focus widget is only meaningful while one of its windows is active, so the
    // test waits before it asks for it.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    memo()->setPlainText(QStringLiteral("строка"));
    memo()->setFocus();
    QCOMPARE(QApplication::focusWidget(), memo());
    QTest::keyClick(memo(), Qt::Key_Tab);
    QCOMPARE(memo()->toPlainText(), QStringLiteral("строка"));
    QVERIFY(QApplication::focusWidget() != memo());
    // Sent to whichever widget got the focus from Tab. Going back must return to the pane, so it
    // stays within the tab order in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), memo());
  }

  // What the window grows beyond its design size goes to the pane; the panels keep theirs.
  // The warnings list under the output pane: hidden while empty, one line per warning with
  // an icon, a repeated warning listed once, cleared with the pane.
  void warningsListUnderThePane() {
    start();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    auto *pane = Form1->findChild<ui::WarningsPane *>(QStringLiteral("Warnings"));
    auto *items = Form1->findChild<QListWidget *>(QStringLiteral("ListWarnings"));
    QVERIFY(pane && items);
    // With these inputs the first press gives neither a box nor a warning, which makes it the
    // starting state: the list is hidden and the pane has its full 601 pixels.
    field("Edit3")->setText(QStringLiteral("2500"));
    field("Edit4")->setText(QStringLiteral("700"));
    field("Edit24")->setText(QStringLiteral("760"));
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QVERIFY(messages->texts.isEmpty());
    QVERIFY(!pane->isVisible());
    // Repeats the comparison while events are processed, because the layout gives the pane its
    // height only after the press has returned.
    QTRY_COMPARE(memo()->height(), 601);

    field("Edit8")->setText(QStringLiteral("150"));
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    const QStringList humidity = {
        QStringLiteral("Влажность воздуха у испарителя 150 % вне пределов 0...100 %")};
    QCOMPARE(pane->lines(), humidity);
    QVERIFY(pane->isVisible());
    QVERIFY(!items->item(0)->icon().isNull());
    QTRY_VERIFY(memo()->height() < 601); // the list takes its height from the pane
    QVERIFY(memo()->geometry().bottom() < pane->geometry().top());

    // The compressor appends to the pane, and its warning to the list; nothing twice.
    field("Edit33")->setText(QStringLiteral("-45"));
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    // The same press again produces the same warning, which must not be listed a second time.
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    QCOMPARE(pane->lines(),
             humidity + QStringList({QStringLiteral("Температура кипения -45 °C вне диапазона "
                                                    "проверки свойств R22 (-40...+60 °C)")}));

    // The evaporator clears the pane, and the list with it.
    field("Edit8")->setText(QStringLiteral("70"));
    // Both values go back inside their ranges before the evaporator runs. Otherwise the list would
    // be cleared and filled again at once, and it could not be seen to be empty.
    field("Edit33")->setText(QStringLiteral("5"));
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QVERIFY(pane->lines().isEmpty());
    QVERIFY(!pane->isVisible());
    QTRY_COMPARE(memo()->height(), 601);
  }

  void aChangedInputMarksThePaneOutOfDate_data() {
    QTest::addColumn<bool>("heatPump");
    QTest::newRow("refrigeration unit") << false;
    QTest::newRow("heat pump") << true;
  }
  // After a press, a changed field or picker says above the pane that its results no
  // longer belong to the inputs; the memo's lines and the report stay as the press left
  // them. The press's own inputs again or the next press take it away.
  void aChangedInputMarksThePaneOutOfDate() {
    QFETCH(bool, heatPump);
    start();
    QMainWindow *window = Form1;
    if (heatPump) {
      new TForm6;
      window = Form6;
      Form6->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto in = [window](const char *name) {
      return window->findChild<QLineEdit *>(QLatin1String(name));
    };
    auto *line = window->findChild<QLabel *>(QStringLiteral("OutOfDateLine"));
    auto *pane = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(line && pane);
    QVERIFY(!line->isVisible());
    in("Edit3")->setText(QStringLiteral("1500")); // nothing shown yet that could be old
    QVERIFY(!line->isVisible());

    QTest::mouseClick(window->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    const QStringList results = ui::memoLines(*pane);
    const auto report = QRListForm->columns.values;
    QVERIFY(results.size() > 1);
    const int tall = pane->height();
    QVERIFY(!line->isVisible());
    in("Edit3")->setText(QStringLiteral("2500"));
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Исходные данные изменены после расчета"));
    QCOMPARE(ui::memoLines(*pane), results);
    QVERIFY(QRListForm->columns.values == report);
    QTRY_VERIFY(line->geometry().bottom() < pane->geometry().top());
    QVERIFY(pane->height() < tall);
    in("Edit3")->setText(QStringLiteral("1500"));
    QVERIFY(!line->isVisible());
    auto *tubes = window->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    tubes->setCurrentIndex(tubes->currentIndex() == 0 ? 1 : 0);
    QVERIFY(line->isVisible());

    QTest::mouseClick(window->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    QVERIFY(!line->isVisible());
    QTRY_COMPARE(pane->height(), tall);
    in("Edit21")->setText(QStringLiteral("1400"));
    QVERIFY(line->isVisible());
    const ui::CaseDocument *document = heatPump ? Form6->document() : Form1->document();
    QVERIFY(document->outputOutOfDate());
  }

  void paneGrowsWithTheWindow() {
    start();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QRect design = memo()->geometry();
    QCOMPARE(design.size(), QSize(289, 601));
    // right() and bottom() of a QRect lie one pixel inside the true edge. The same formula is used
    // before and after the resize, so that pixel cancels out in the comparison.
    const QSize designMargins(Form1->centralWidget()->width() - design.right(),
                              Form1->centralWidget()->height() - design.bottom());
    // The window grows by 300 x 200, from 876 x 678. All of it goes to the pane: 289 + 300 = 589
    // and 601 + 200 = 801.
    Form1->resize(1176, 878);
    QTRY_COMPARE(memo()->size(), QSize(589, 801));
    QCOMPARE(memo()->pos(), design.topLeft());
    QCOMPARE(Form1->findChild<QWidget *>("Panel1")->size(), QSize(257, 465));
    QCOMPARE(Form1->findChild<QWidget *>("Panel3")->size(), QSize(265, 393));
    // The pane keeps the right and bottom margins it had.
    const QWidget *client = Form1->centralWidget();
    QCOMPARE(client->width() - memo()->geometry().right(), designMargins.width());
    QCOMPARE(client->height() - memo()->geometry().bottom(), designMargins.height());
    Form1->resize(876, 678);
    QTRY_COMPARE(memo()->size(), QSize(289, 601));
  }

  // Pickers keep their width; the open list shows the longest name whole, and each item
  // carries its name as a tooltip.
  void longMaterialNamesShowInTheOpenList() {
    auto book = standardBook();
    book[1].name = "Нержавеющая сталь аустенитного класса";
    // The book must be written before start(), as the window fills its lists from it while it is
    // being created.
    folder->writeBook(book);
    start();
    for (const char *picker : {"ComboBox1", "ComboBox4"}) {
      QComboBox *p = list(picker);
      // Measured with the font of the open list, since that is where the name has to fit. The next
      // check makes sure that the name really is too long for the closed picker, so the test
      // cannot pass with a short one.
      const int longest = p->view()->fontMetrics().horizontalAdvance(p->itemText(1));
      QVERIFY2(longest > p->width(), picker); // the closed picker cuts it
      QVERIFY(p->view()->minimumWidth() > longest);
      QCOMPARE(p->itemData(1, Qt::ToolTipRole).toString(), p->itemText(1));
      chooseByKeys(p, 1);
      QCOMPARE(p->toolTip(), QString::fromStdString(book[1].name));
    }
    QCOMPARE(list("ComboBox1")->width(), list("ComboBox4")->width());
  }

  // "Сохранить в PDF" proposes today's name in the folder it saved into last.
  void pdfNameProposedInTheLastFolder() {
    start();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString name = QStringLiteral("Расчет %1.pdf").arg(today);
    QCOMPARE(QFileInfo(QRListForm->proposedPdfPath()).fileName(), name);
    // Nothing has been saved yet, so the proposal has to fall back on some folder that exists.
    QVERIFY(QFileInfo(QFileInfo(QRListForm->proposedPdfPath()).absolutePath()).isDir());

    // The folder name contains blanks, Cyrillic letters and the № sign, so keeping it and reading
    // it back is tried with more than plain Latin text.
    const QString reports = folder->top() + QStringLiteral("/Отчёты 2026 №1");
    QVERIFY(QDir().mkpath(reports));
    QRListForm->columns.captions = {"Испаритель"};
    QRListForm->columns.values = {""};
    Form1->findChild<QAction *>("N3")->trigger();
    QVERIFY(QRListForm->savePreviewPdf(reports + QStringLiteral("/первый.pdf")));
    QRListForm->previewDialog()->reject();
    // The file was saved as первый.pdf, yet the proposal is again the name made from the date:
    // only the folder is remembered.
    QCOMPARE(QRListForm->proposedPdfPath(), reports + QStringLiteral("/") + name);
    // The folder is kept beside the pickers' selections, which stay as they were.
    delete Form1;
    start();
    QCOMPARE(QRListForm->proposedPdfPath(), reports + QStringLiteral("/") + name);
    QCOMPARE(folder->savedSelection("combo1"), 0);
    // A folder that is gone is not proposed.
    QVERIFY(QDir(reports).removeRecursively());
    // The folder is still the one on record but no longer exists, so another is proposed; the file
    // name does not depend on that.
    QVERIFY(!QRListForm->proposedPdfPath().startsWith(reports));
    QCOMPARE(QFileInfo(QRListForm->proposedPdfPath()).fileName(), name);
  }

  void freshStartSelectsFirstMaterial() {
    start();
    for (const char *picker : {"ComboBox1", "ComboBox4"}) {
      // Sections are read by number until one is not there. The book has no section "3", so
      // reading stops after 0, 1 and 2.
      QCOMPARE(list(picker)->count(), 3); // section "4" lies beyond the gap
      QCOMPARE(list(picker)->itemText(2), QStringLiteral("Сталь углеродистая"));
      QCOMPARE(list(picker)->currentIndex(), 0);
      QCOMPARE(list(picker)->toolTip(), QStringLiteral("Медь"));
    }
    // The labels come in pairs, the first for the evaporator's material and the second for the
    // condenser's. Both pickers start on item 0, so each pair shows the same text.
    for (const char *l : {"Label16", "Label39"})
      QCOMPARE(label(l)->text(), QStringLiteral("385"));
    for (const char *l : {"Label18", "Label41"})
      QCOMPARE(label(l)->text(), QStringLiteral("390"));
    for (const char *l : {"Label28", "Label42"})
      QCOMPARE(label(l)->text(), QStringLiteral("8900"));
    QCOMPARE(Form1->EvaporatorMaterialConductivity, 390.0);
    QCOMPARE(Form1->CondenserMaterialConductivity, 390.0);
  }

  void selectionsSurviveARestart() {
    start();
    chooseByKeys(list("ComboBox1"), 2);
    chooseByKeys(list("ComboBox4"), 1);
    QCOMPARE(label("Label18")->text(), QStringLiteral("45,5"));
    QCOMPARE(label("Label16")->text(), QStringLiteral("460"));
    QCOMPARE(list("ComboBox1")->toolTip(), QStringLiteral("Сталь углеродистая"));
    // The label shows 45,5 with a comma while the member holds the number itself; the
    // calculation's input is checked apart from the text on screen.
    QCOMPARE(Form1->EvaporatorMaterialConductivity, 45.5);
    QCOMPARE(label("Label41")->text(), QStringLiteral("209"));
    QCOMPARE(Form1->CondenserMaterialConductivity, 209.0);
    QCOMPARE(list("ComboBox4")->toolTip(), QStringLiteral("Алюминий"));

    // Deleting the window is what writes the selections, so the saved values can only be read
    // after this.
    delete Form1;
    QCOMPARE(folder->savedSelection("combo1"), 2);
    QCOMPARE(folder->savedSelection("combo4"), 1);

    start();
    QCOMPARE(list("ComboBox1")->currentIndex(), 2);
    QCOMPARE(list("ComboBox4")->currentIndex(), 1);
    QCOMPARE(label("Label28")->text(), QStringLiteral("7850"));
    QCOMPARE(label("Label42")->text(), QStringLiteral("2700"));
    QCOMPARE(Form1->EvaporatorMaterialConductivity, 45.5);
    QCOMPARE(Form1->CondenserMaterialConductivity, 209.0);
  }

  void missingBookGivesOneEmptyItem() {
    QFile::remove(QString::fromStdString(folder->file("materials.mat")));
    start();
    for (const char *picker : {"ComboBox1", "ComboBox4"}) {
      QCOMPARE(list(picker)->count(), 1);
      // Without a book the pickers hold one entry with an empty name, and it is selected. The
      // properties all become 1 and the tooltip reads "none".
      QCOMPARE(list(picker)->itemText(0), QString());
      QCOMPARE(list(picker)->currentIndex(), 0);
      QCOMPARE(list(picker)->toolTip(), QStringLiteral("none"));
    }
    for (const char *l : {"Label16", "Label18", "Label28", "Label39", "Label41", "Label42"})
      QCOMPARE(label(l)->text(), QStringLiteral("1"));
    QCOMPARE(Form1->EvaporatorMaterialConductivity, 1.0);
    QCOMPARE(Form1->CondenserMaterialConductivity, 1.0);
  }

  void savedIndexBeyondTheListSelectsNothing_data() {
    QTest::addColumn<int>("combo1");
    QTest::addColumn<int>("combo4");
    // The book gives items 0 to 2, so a saved 3 is one too far. In this row ComboBox4 has a usable
    // 1 and must keep it: each picker is judged by itself.
    QTest::newRow("list became shorter") << 3 << 1;
    QTest::newRow("no selection saved") << -1 << 7;
  }
  void savedIndexBeyondTheListSelectsNothing() {
    QFETCH(int, combo1);
    QFETCH(int, combo4);
    folder->writeSelections(combo1, combo4);
    start();
    QCOMPARE(list("ComboBox1")->currentIndex(), -1);
    QCOMPARE(list("ComboBox1")->toolTip(), QStringLiteral("none"));
    for (const char *l : {"Label16", "Label18", "Label28"})
      QCOMPARE(label(l)->text(), QStringLiteral("1"));
    QCOMPARE(Form1->EvaporatorMaterialConductivity, 1.0);
    QCOMPARE(list("ComboBox4")->currentIndex(), combo4 == 1 ? 1 : -1);
    delete Form1;
    // Closing the window stores what is really selected, so the 3 that did not fit is replaced by
    // -1 in the file.
    QCOMPARE(folder->savedSelection("combo1"), -1);
    QCOMPARE(folder->savedSelection("combo4"), combo4 == 1 ? 1 : -1);
  }

  void unreadableSavedIndexGivesFirst() {
    // A text that is no number is treated as if nothing had been saved and gives item 0. That
    // differs from a readable number outside the list, which selects nothing.
    IniFile(folder->file("compressor.ini")).WriteString("Main", "combo1", "два");
    start();
    QCOMPARE(list("ComboBox1")->currentIndex(), 0);
  }

  // "Хладагент": the method's R22 first, R22 through its equation, then every other fluid;
  // a press takes the chosen one, and the choice lasts from run to run by its name.
  // A press whose last line is wider than the pane leaves every line's start in view, after
  // the pane is rewritten and after lines are added; the last line stays in view.
  void linesWiderThanThePaneShowTheirStarts() {
    start();
    QComboBox *picker = list(ui::kRefrigerantPicker);
    chooseByKeys(picker, picker->findData(QStringLiteral("R410A")));
    // The shipped air conditioner, which runs through.
    const std::pair<const char *, const char *> example[] = {
        {"Edit3", "3500"},  {"Edit1", "900"},  {"Edit7", "27"},    {"Edit8", "50"},
        {"Edit33", "7"},    {"Edit2", "5"},    {"Edit4", "850"},   {"Edit5", "180"},
        {"Edit6", "400"},   {"Edit29", "4"},   {"Edit35", "10"},   {"Edit36", "0,75"},
        {"Edit39", "30"},   {"Edit9", "4"},    {"Edit21", "2000"}, {"Edit27", "35"},
        {"Edit28", "40"},   {"Edit23", "85"},  {"Edit34", "5"},    {"Edit24", "455"},
        {"Edit25", "180"},  {"Edit26", "400"}, {"Edit32", "3"},    {"Edit37", "10"},
        {"Edit38", "0,75"}, {"Edit40", "30"},  {"Edit10", "80"},   {"Edit11", "76"}};
    for (const auto &[name, text] : example)
      field(name)->setText(QString::fromUtf8(text));
    QScrollBar *across = memo()->horizontalScrollBar();
    for (const char *button : {"Button1", "Button4", "Button3"}) {
      QTest::mouseClick(Form1->findChild<QPushButton *>(button), Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY2(across->maximum() > 0, button); // a line wider than the pane
      QCOMPARE(across->value(), across->minimum());
      const QRect last = memo()->cursorRect(); // the end of the last line, in the pane's view
      QVERIFY(last.top() >= 0 && last.bottom() <= memo()->viewport()->height());
    }
    QVERIFY(messages->texts.isEmpty());
  }

  void refrigerantPickerChoosesThePressesFluid() {
    start();
    QComboBox *picker = list(ui::kRefrigerantPicker);
    QVERIFY(picker);
    const auto choices = refrigerantChoices();
    QCOMPARE(picker->count(), static_cast<int>(choices.size()));
    QCOMPARE(picker->itemText(0), QStringLiteral("R22"));
    QCOMPARE(picker->itemText(1), QStringLiteral("R22 (уравнение состояния)"));
    QCOMPARE(picker->itemData(1).toString(), QStringLiteral("R22-EOS"));
    QCOMPARE(picker->currentIndex(), 0); // nothing saved
    const int r134a = picker->findData(QStringLiteral("R134a"));
    QVERIFY(r134a > 1);
    chooseByKeys(picker, r134a);

    MapFields expectedIn = defaultsWith({});
    expectedIn.evaporatorConductivity = 390;
    expectedIn.condenserConductivity = 390;
    expectedIn.refrigerantId = "R134a";
    RecordingOutput expected;
    for (const char *button : {"Button1", "Button4"})
      QTest::mouseClick(Form1->findChild<QPushButton *>(button), Qt::LeftButton);
    runPress([&] { unit::Button1Click(expectedIn, expected); }, expected);
    runPress([&] { unit::Button4Click(expectedIn, expected); }, expected);
    QCOMPARE(ui::memoLines(*memo()), toQt(expected.memo));
    QCOMPARE(ui::memoLines(*memo()).first(), QStringLiteral("Хладагент - R134a"));
    QCOMPARE(messages->texts, toQt(expected.messages));
    // The diagram shows the chosen fluid's cycle on that fluid's chart, and R22's again
    // once R22 is chosen.
    Form1->N15Click();
    QVERIFY(Form1->diagram().form());
    QVERIFY(Form1->diagram().form()->cycle().has_value());
    QCOMPARE(Form1->diagram().form()->cycle()->refrigerant, std::string("R134a"));
    chooseByKeys(picker, 0);
    QTest::mouseClick(Form1->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    QVERIFY(Form1->diagram().form()->cycle().has_value());
    QCOMPARE(Form1->diagram().form()->cycle()->refrigerant, std::string());
    chooseByKeys(picker, r134a);
    // Another fluid, other figures.
    MapFields r22In = expectedIn;
    r22In.refrigerantId = "R22";
    RecordingOutput r22;
    runPress([&] { unit::Button4Click(r22In, r22); }, r22);
    QVERIFY(r22.memo != expected.memo);

    delete Form1;
    QCOMPARE(IniFile(folder->file("compressor.ini")).ReadString("Main", "Refrigerant", ""),
             std::string("R134a"));
    start();
    QCOMPARE(list(ui::kRefrigerantPicker)->currentData().toString(), QStringLiteral("R134a"));
    delete Form1;
    // A name this program does not know starts with R22.
    IniFile(folder->file("compressor.ini")).WriteString("Main", "Refrigerant", "R12");
    start();
    QCOMPARE(list(ui::kRefrigerantPicker)->currentIndex(), 0);
  }

  // The material book empties both pickers and runs FormCreate again when it hides.
  void refillAfterTheBookChanged() {
    start();
    chooseByKeys(list("ComboBox1"), 1);
    auto book = standardBook();
    // The new section "3" closes the gap, so reading goes on to section "4" and the list grows
    // from 3 to 5. It is appended behind "4" in the book, but Латунь still comes last, because the
    // section number decides the order.
    book.push_back({"3", "Нержавеющая сталь", "500", "16", "7900"});
    folder->writeBook(book);
    delete Form1; // saves combo1 = 1
    start();
    // Emptying a picker also loses its selection, so FormCreate() cannot take the index from the
    // picker. It has to come from the file, where the deleted window left 1.
    list("ComboBox1")->clear();
    list("ComboBox4")->clear();
    Form1->FormCreate();
    QCOMPARE(list("ComboBox1")->count(), 5);
    QCOMPARE(list("ComboBox1")->itemText(4), QStringLiteral("Латунь"));
    QCOMPARE(list("ComboBox1")->currentIndex(), 1);
    QCOMPARE(Form1->EvaporatorMaterialConductivity, 209.0);
  }
};

// Supplies a main() that creates the application and runs the slots. The .moc file is included
// after the class because a Q_OBJECT class declared in a .cpp file needs its generated code in the
// same source.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
