// The heat-pump window: its own fields and captions, the main window's saved selections
// taken at creation and never written back, a menu that does nothing, and the buttons
// showing what the water-side engine computes.
#include "app/Windows.h"
#include "WindowChecks.h"

#include "app/Unit1.h"
#include "kit/UnitLayout.h"
#include "kit/WindowIO.h"
#include "calc/CalcIO.h"
#include "calc/FieldDefaults.h"
#include "../calc/UnitButtons.h"
#include "heatpump/ui/Unit6.h"
#include "report/Unit2.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string_view>

using namespace refcalc;
using namespace refcalc::test;

namespace {

QLineEdit *field(const char *name) { return Form6->findChild<QLineEdit *>(QLatin1String(name)); }
QComboBox *list(const char *name) { return Form6->findChild<QComboBox *>(QLatin1String(name)); }
QLabel *label(const char *name) { return Form6->findChild<QLabel *>(QLatin1String(name)); }
QPlainTextEdit *memo() { return Form6->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")); }

} // namespace

class Form6Test : public CalcWindowTest {
  Q_OBJECT

  void start() {
    new TForm6;
    Form6->show();
  }

private slots:
  void init() { beginCalcTest(); }
  void cleanup() { endCalcTest(); }

  void windowAndFields() {
    start();
    QCOMPARE(Form6->windowTitle(), QStringLiteral("Тепловой насос"));
    QCOMPARE(Form6->size(), QSize(881, 684));
    QCOMPARE(Form6->pos(), QPoint(75, 33));
    const auto defaults = heatPumpFieldDefaults();
    QCOMPARE(defaults.size(), size_t(26));
    QCOMPARE(Form6->findChildren<QLineEdit *>().size(), qsizetype(26));
    for (const auto &d : defaults) {
      QVERIFY2(field(d.component), d.component);
      QCOMPARE(field(d.component)->text(), QString::fromUtf8(d.text));
    }
    QVERIFY(!field("Edit8") && !field("Edit28"));
    QCOMPARE(field("Edit1")->text(), QStringLiteral("2"));
    QCOMPARE(field("Edit29")->text(), QStringLiteral("250"));
    QCOMPARE(field("Edit32")->text(), QStringLiteral("300"));

    const std::pair<const char *, const char *> captions[] = {
        {"Edit1", "Расход через испаритель, м3/ч"},
        {"Edit7", "Температура воды в момент запуска, С"},
        {"Edit21", "Расход через конденсатор, м3/ч"},
        {"Edit27", "Температура воды на входе, С"},
        {"Edit3", "Холодпроизводительность. Вт"},
        {"ComboBox1", "Материал теплообменника"},
    };
    for (const auto &[control, caption] : captions) {
      QVERIFY2(captionOf(Form6, control), control);
      QCOMPARE(captionOf(Form6, control)->text(), QString::fromUtf8(caption));
    }
    for (const char *tubes : {"ComboBox2", "ComboBox3"}) {
      QCOMPARE(list(tubes)->count(), 2);
      QVERIFY(!captionOf(Form6, tubes));
    }
    for (QLabel *l : Form6->findChildren<QLabel *>()) {
      QVERIFY(l->text() != QStringLiteral("Заход труб"));
      QVERIFY(!l->text().contains(QStringLiteral("Влажность")));
    }
  }

  void layoutShowsEverything() {
    start();
    QVERIFY(QTest::qWaitForWindowExposed(Form6));
    const QStringList problems = layoutProblems(Form6);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }

  void fullStopInCondenserFlowGivesComma() {
    start();
    field("Edit21")->clear();
    typeInto(field("Edit21"), QStringLiteral("2.5"));
    QCOMPARE(field("Edit21")->text(), QStringLiteral("2,5"));
    for (const auto &d : heatPumpFieldDefaults()) {
      field(d.component)->clear();
      typeInto(field(d.component), QStringLiteral("-3.x"));
      // The three temperatures take a leading minus.
      const bool signedField = std::string_view(d.component) == "Edit7" ||
                               std::string_view(d.component) == "Edit27" ||
                               std::string_view(d.component) == "Edit33";
      QVERIFY2(field(d.component)->text() ==
                   (signedField ? QStringLiteral("-3,") : QStringLiteral("3,")),
               d.component);
    }
  }

  void menuHasNoHeatPumpItemAndDoesNothing() {
    start();
    QCOMPARE(menuItems(topMenu(Form6, QStringLiteral("Файл"))),
             QStringList({"OpenItem", "SaveItem", "SaveAsItem", "RecentItem>", "ExamplesItem>", "-",
                          "N12", "-", "N3", "-", "N10", "-", "N15", "-", "N5"}));
    QMenu *material = topMenu(Form6, QStringLiteral("Опции"))->actions().at(0)->menu();
    QCOMPARE(menuItems(material), QStringList({"N8", "N7", "N9"}));
    memo()->setPlainText(QStringLiteral("строка"));
    QRListForm->columns.captions = {"подпись"};
    for (const char *item : {"N12", "N3", "N10", "N5", "N8", "N7", "N9"})
      Form6->findChild<QAction *>(item)->trigger();
    QVERIFY(Form6->isVisible());
    for (QWidget *w : QApplication::topLevelWidgets())
      QVERIFY2(w == Form6 || !w->isVisible(), qPrintable(w->objectName()));
    QCOMPARE(memo()->toPlainText(), QStringLiteral("строка"));
    QCOMPARE(QRListForm->columns.captions, std::vector<std::string>({"подпись"}));
    QVERIFY(messages->texts.isEmpty());
  }

  void takesTheMainWindowsSelectionsAndNeverWrites() {
    folder->writeSelections(1, 2);
    const QByteArray saved = bytes(folder->path(QStringLiteral("compressor.ini")));
    QVERIFY(!saved.isEmpty());
    start();
    QCOMPARE(list("ComboBox1")->currentIndex(), 1);
    QCOMPARE(list("ComboBox4")->currentIndex(), 2);
    QCOMPARE(label("Label12")->text(), QStringLiteral("Алюминий"));
    QCOMPARE(label("Label18")->text(), QStringLiteral("209"));
    QCOMPARE(label("Label37")->text(), QStringLiteral("Сталь углеродистая"));
    QCOMPARE(label("Label41")->text(), QStringLiteral("45,5"));
    QCOMPARE(Form6->EvaporatorMaterialConductivity, 209.0);
    QCOMPARE(Form6->CondenserMaterialConductivity, 45.5);
    QVERIFY(list("ComboBox1")->toolTip().isEmpty());

    chooseByKeys(list("ComboBox1"), 0);
    QCOMPARE(label("Label12")->text(), QStringLiteral("Медь"));
    QCOMPARE(Form6->EvaporatorMaterialConductivity, 390.0);
    delete Form6;
    QCOMPARE(bytes(folder->path(QStringLiteral("compressor.ini"))), saved);
  }

  // The heat pump starts with the main window's refrigerant and never saves its own.
  void takesTheMainWindowsRefrigerantAndNeverWrites() {
    IniFile(folder->file("compressor.ini")).WriteString("Main", "Refrigerant", "R290");
    const QByteArray saved = bytes(folder->path(QStringLiteral("compressor.ini")));
    start();
    QComboBox *picker = list(ui::kRefrigerantPicker);
    QVERIFY(picker);
    QCOMPARE(picker->currentData().toString(), QStringLiteral("R290"));
    chooseByKeys(picker, 1);
    QCOMPARE(picker->currentData().toString(), QStringLiteral("R22-EOS"));
    delete Form6;
    QCOMPARE(bytes(folder->path(QStringLiteral("compressor.ini"))), saved);
  }

  // A condenser or compressor pressed alone names a fluid other than the method's R22 at
  // the head of its section, as the evaporator's press does.
  void everyButtonNamesTheFluid() {
    start();
    QComboBox *picker = list(ui::kRefrigerantPicker);
    QVERIFY(picker);
    for (const char *button : {"Button3", "Button4"}) {
      chooseByKeys(picker, picker->findData(QStringLiteral("R134a")));
      memo()->clear();
      QTest::mouseClick(Form6->findChild<QPushButton *>(button), Qt::LeftButton);
      QStringList lines = ui::memoLines(*memo());
      QVERIFY2(!lines.isEmpty(), button);
      QCOMPARE(lines.first(), QStringLiteral("Хладагент - R134a"));
      QCOMPARE(lines.filter(QStringLiteral("Хладагент")).size(), 1);
      chooseByKeys(picker, 0); // the method's R22: as it always was
      memo()->clear();
      QTest::mouseClick(Form6->findChild<QPushButton *>(button), Qt::LeftButton);
      lines = ui::memoLines(*memo());
      QVERIFY2(!lines.isEmpty(), button);
      QVERIFY(lines.filter(QStringLiteral("Хладагент")).isEmpty());
    }
  }

  // Another choice here does not last; the main window's choice does.
  void nextStartShowsTheMainWindowsChoice() {
    new TForm1;
    start();
    chooseByKeys(list("ComboBox1"), 2);
    chooseByKeys(Form1->findChild<QComboBox *>("ComboBox1"), 1);
    QCOMPARE(Form1->EvaporatorMaterialConductivity, 209.0);
    QCOMPARE(Form6->EvaporatorMaterialConductivity, 45.5);
    delete Form6;
    delete Form1;
    start();
    QCOMPARE(list("ComboBox1")->currentIndex(), 1);
    QCOMPARE(label("Label12")->text(), QStringLiteral("Алюминий"));
  }

  void missingBookShowsNoneAndOnes() {
    QFile::remove(QString::fromStdString(folder->file("materials.mat")));
    start();
    QCOMPARE(list("ComboBox1")->count(), 1);
    for (const char *l : {"Label12", "Label37"})
      QCOMPARE(label(l)->text(), QStringLiteral("none"));
    for (const char *l : {"Label16", "Label18", "Label28", "Label39", "Label41", "Label42"})
      QCOMPARE(label(l)->text(), QStringLiteral("1"));
  }

  void buttonsShowWhatTheEngineGives_data() {
    QTest::addColumn<QString>("presses");
    QTest::newRow("compressor") << "4";
    QTest::newRow("condenser twice") << "33";
    QTest::newRow("evaporator") << "1";
  }
  void buttonsShowWhatTheEngineGives() {
    QFETCH(QString, presses);
    folder->writeSelections(1, 2);
    start();
    field("Edit21")->setText(QStringLiteral("2,5"));
    list("ComboBox3")->setCurrentIndex(1);
    MapFields in;
    for (const auto &d : heatPumpFieldDefaults())
      in.setText(d.component, d.text);
    in.setText("Edit21", "2,5");
    in.setItem("ComboBox1", 1);
    in.setItem("ComboBox2", 0);
    in.setItem("ComboBox3", 1);
    in.setItem("ComboBox4", 2);
    in.evaporatorConductivity = 209;
    in.condenserConductivity = 45.5;
    memo()->setPlainText(QStringLiteral("прежняя строка"));
    RecordingOutput expected;
    expected.memo = {"прежняя строка"};
    for (const QChar p : presses) {
      const char *button = p == '1' ? "Button1" : p == '3' ? "Button3" : "Button4";
      QTest::mouseClick(Form6->findChild<QPushButton *>(button), Qt::LeftButton);
      const auto press = p == '1'   ? heatpump::Button1Click
                         : p == '3' ? heatpump::Button3Click
                                    : heatpump::Button4Click;
      runPress([&] { press(in, expected); }, expected);
    }
    QVERIFY(expected.memo.size() > 1);
    QCOMPARE(ui::memoLines(*memo()), toQt(expected.memo));
    QCOMPARE(toQt(QRListForm->columns.captions), toQt(expected.report.captions));
    QCOMPARE(toQt(QRListForm->columns.values), toQt(expected.report.values));
    QCOMPARE(messages->texts, toQt(expected.messages));
  }
};

QTEST_MAIN(Form6Test)
#include "Form6Test.moc"
