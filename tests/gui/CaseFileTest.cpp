// Saved calculations in the three calculation windows: save and open again, the title and
// the question about unsaved inputs, bad files, the recent files, the examples, and that a
// saved file runs headless exactly as the window ran it.
#include "app/Windows.h"
#include "WindowChecks.h"

#include "kit/CaseDocument.h"
#include "kit/RecentFiles.h"
#include "app/StartUp.h"
#include "kit/UnitLayout.h"
#include "kit/WarningsPane.h"
#include "diagram/DiagramForm.h"
#include "kit/WindowIO.h"
#include "calc/FieldDefaults.h"
#include "calc/WindowDefinition.h"
#include "materials/ProductBook.h"
#include "cli/CalcCommand.h"
#include "case/CaseFile.h"
#include "heatgain/ui/Unit4.h"
#include "heatgain/ui/Unit5.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QTableWidget>
#include <QTest>

#include <nlohmann/json.hpp>

#include <csignal>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace refcalc;
using namespace refcalc::test;

namespace {

const QString kSource = QStringLiteral(REFCALC_SOURCE_DIR);

ProductEntry product(const char *name, double water, double freezing) {
  ProductEntry p;
  p.name = name;
  p.water = water;
  p.freezingPoint = freezing;
  return p;
}

QMainWindow *windowOf(cli::Window kind) {
  switch (kind) {
  case cli::Window::Unit:
    return Form1;
  case cli::Window::HeatPump:
    return Form6;
  case cli::Window::HeatGain:
    return Form4;
  case cli::Window::ColdRoom:
    return Form9;
  }
  return nullptr;
}

ui::CaseDocument *documentOf(cli::Window kind) {
  switch (kind) {
  case cli::Window::Unit:
    return Form1->document();
  case cli::Window::HeatPump:
    return Form6->document();
  case cli::Window::HeatGain:
    return Form4->document();
  case cli::Window::ColdRoom:
    return Form9->document();
  }
  return nullptr;
}

std::span<const FieldDefault> fieldsOf(cli::Window kind) {
  if (kind == cli::Window::ColdRoom)
    return windowDefinition(WindowKind::ColdRoom).fields;
  return kind == cli::Window::Unit       ? unitFieldDefaults()
         : kind == cli::Window::HeatPump ? heatPumpFieldDefaults()
                                         : heatGainFieldDefaults();
}

QLineEdit *edit(cli::Window kind, const char *name) {
  return windowOf(kind)->findChild<QLineEdit *>(QLatin1String(name));
}
QComboBox *combo(cli::Window kind, const char *name) {
  return windowOf(kind)->findChild<QComboBox *>(QLatin1String(name));
}

// Everything a window would save, as its file text.
std::string inputsOf(cli::Window kind) { return cli::caseFileText(documentOf(kind)->capture()); }

void writeText(const QString &path, const QByteArray &text) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(text), qint64(text.size()));
}

// `refcalc calc --data-dir FOLDER FILE` in this process.
nlohmann::json runCommand(const std::string &dataDir, const QString &file, int *status = nullptr,
                          std::string *error = nullptr) {
  std::ostringstream out, err;
  CliHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  std::vector<std::string> args = {"calc", "--data-dir", dataDir, file.toStdString()};
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  const int rc = runCalcCommand(int(argv.size()), argv.data(), hooks);
  if (status)
    *status = rc;
  if (error)
    *error = err.str();
  return rc == 0 ? nlohmann::json::parse(out.str()) : nlohmann::json();
}

double memoValue(const QStringList &memo, const QString &prefix) {
  for (const QString &line : memo)
    if (line.startsWith(prefix))
      return QString(line.mid(prefix.size()))
          .replace(QLatin1Char(','), QLatin1Char('.'))
          .toDouble();
  return -1;
}

} // namespace

class CaseFileTest : public WindowTest {
  Q_OBJECT
public:
  CaseFileTest() : WindowTest(DialogWatch::AnyDialog) {}

private:
  QString file(const char *name) const { return folder->top() + QLatin1Char('/') + name; }

  // The program as it starts, with the standard books; recent files kept in the test's folder.
  void startProgram() {
    folder->writeBook(standardBook());
    writeBook(folder->file("Insulator.mat"),
              {{"Минеральная вата", "0,045", "125"}, {"Пенополистирол", "0,041", "25"}});
    addProduct(folder->root(), product("Капуста", 92, -0.9));
    addProduct(folder->root(), product("Говядина", 49, -1.7));
    ui::createWindows();
    Form1->show();
  }

  // Only what the test sets up answers the question and the file dialogs.
  void answer(ui::SaveAnswer a) {
    ui::setSaveQuestion([this, a](const QString &document) {
      questions << document;
      return a;
    });
  }
  void chooseFile(const QString &path) {
    ui::setFileChooser([path](ui::FileChoice, const QString &) { return path; });
  }

  void showWindow(cli::Window kind) {
    if (kind == cli::Window::HeatPump)
      Form6->show();
    else if (kind == cli::Window::HeatGain)
      Form4->show();
    else if (kind == cli::Window::ColdRoom)
      Form9->show();
  }

  // Every input of the window changed from its default: texts, lists, pickers, rows.
  void changeEverything(cli::Window kind) {
    int i = 0;
    for (const FieldDefault &f : fieldsOf(kind))
      edit(kind, f.component)->setText(QStringLiteral("%1,5").arg(++i));
    if (kind == cli::Window::HeatGain) {
      choose(Form4->ComboBox2, 1);
      choose(Form4->ComboBox1, 4);
      Form4->Button1Click();
      choose(Form4->ComboBox1, 9);
      Form4->Edit9->setText(QStringLiteral("-12"));
      Form4->Button1Click();
      choose(Form4->ComboBox3, 2);
      choose(Form4->ComboBox4, 1);
      Form4->Button3Click();
      choose(Form4->ComboBox5, 1);
      choose(Form4->ComboBox6, 3);
    } else if (kind == cli::Window::ColdRoom) {
      choose(Form9->ComboBox1, 1);
      choose(Form9->ComboBox2, 2); // fills the effectiveness, which differs from its default
    } else {
      choose(combo(kind, "ComboBox1"), 2);
      choose(combo(kind, "ComboBox4"), 1);
      choose(combo(kind, "ComboBox2"), 1);
      choose(combo(kind, "ComboBox3"), 1);
    }
  }

  // The program started, with the window of the test's row shown.
  cli::Window startRowsWindow() {
    QFETCH(int, window);
    startProgram();
    const auto kind = cli::Window(window);
    showWindow(kind);
    return kind;
  }

  // One row for each calculation window.
  static void windowRows() {
    QTest::addColumn<int>("window");
    QTest::newRow("refrigeration unit") << int(cli::Window::Unit);
    QTest::newRow("heat pump") << int(cli::Window::HeatPump);
    QTest::newRow("heat gain") << int(cli::Window::HeatGain);
    QTest::newRow("cold-room load") << int(cli::Window::ColdRoom);
  }

  // The child's part: a saved file, then a save of the changed window that does not fit
  // the limit.
  void saveUnderTheFileSizeLimit(bool startUp) {
    if (startUp)
      ui::prepareProcess();
    startProgram();
    const QString path = file("расчет.json");
    chooseFile(path);
    QVERIFY(Form1->document()->saveAs());
    const QByteArray old = bytes(path);
    changeEverything(cli::Window::Unit);
    QVERIFY(cli::caseFileText(Form1->document()->capture()).size() > std::size_t(old.size()));
    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = rlim_t(old.size()); // the old file fits, the new one does not
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    QVERIFY(!Form1->document()->save());
    QCOMPARE(messages->texts.size(), 1);
    QVERIFY2(messages->texts[0].contains(QStringLiteral("расчет.json")),
             qPrintable(messages->texts[0]));
    QVERIFY(Form1->document()->isModified());
    QCOMPARE(bytes(path), old);
    QCOMPARE(QDir(folder->top()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("расчет.json")});
  }

  QStringList questions;

private slots:
  void init() {
    beginTest();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->top() + QStringLiteral("/config")));
    questions.clear();
  }
  void cleanup() {
    ui::setSaveQuestion({});
    ui::setFileChooser({});
    ui::destroyWindows();
    qunsetenv("XDG_CONFIG_HOME");
    endTest();
  }

  void roundTripKeepsEveryInput_data() { windowRows(); }
  void roundTripKeepsEveryInput() {
    const cli::Window kind = startRowsWindow();
    changeEverything(kind);
    QVERIFY(documentOf(kind)->isModified());
    const std::string saved = inputsOf(kind);
    const QString path = file("расчет.json");
    chooseFile(path);
    QVERIFY(documentOf(kind)->saveAs());
    QVERIFY(!documentOf(kind)->isModified());
    QVERIFY(windowOf(kind)->windowTitle().startsWith(QStringLiteral("расчет.json - ")));
    QCOMPARE(bytes(path).toStdString(), saved);

    // A fresh program opens it: every input as it was saved.
    ui::destroyWindows();
    ui::createWindows();
    showWindow(kind);
    QVERIFY(inputsOf(kind) != saved);
    QVERIFY(documentOf(kind)->openFile(path));
    QCOMPARE(inputsOf(kind), saved);
    QVERIFY(!documentOf(kind)->isModified());
    QCOMPARE(edit(kind, fieldsOf(kind).front().component)->text(), QStringLiteral("1,5"));
    if (kind == cli::Window::HeatGain) {
      QCOMPARE(Form4->ComboBox2->currentIndex(), 1);
      QCOMPARE(Form4->Label25->text(), QStringLiteral("0,041"));
      QCOMPARE(Form4->ListView1->rowCount(), 2);
      QCOMPARE(rowText(Form4->ListView1, 1, 0), QStringLiteral("Цоколь 4"));
      QCOMPARE(rowText(Form4->ListView1, 1, 7), QStringLiteral("-12"));
      QCOMPARE(rowText(Form4->ListView2, 0, 1), QStringLiteral("Воздух"));
      QCOMPARE(Form4->ComboBox6->currentIndex(), 3);
    } else if (kind == cli::Window::ColdRoom) {
      QCOMPARE(Form9->ComboBox1->currentIndex(), 1);
      QCOMPARE(Form9->ComboBox2->currentIndex(), 2);
      QCOMPARE(Form9->edit("Edit18")->text(), QStringLiteral("0,6"));
    } else {
      QCOMPARE(combo(kind, "ComboBox1")->currentIndex(), 2);
      QCOMPARE(combo(kind, "ComboBox4")->currentIndex(), 1);
      QCOMPARE(combo(kind, "ComboBox3")->currentIndex(), 1);
      // The picker's change routine ran: its material is shown.
      QCOMPARE(windowOf(kind)->findChild<QLabel *>("Label18")->text(), QStringLiteral("45,5"));
    }
    // Saved again unchanged, the file is byte for byte the same.
    QVERIFY(documentOf(kind)->save());
    QCOMPARE(bytes(path).toStdString(), saved);
    QVERIFY(messages->texts.isEmpty());
  }

  // A save past the file-size limit (ulimit -f) is refused by the writer and shown in its
  // box, and the old file stays. It runs in a child of its own, which alone the limit and
  // the signal concern: after the program's start-up the child saves, sees the refusal and
  // ends well; without it the signal ends the child at the write, which shows that the
  // limit is met.
  void aSavePastTheFileSizeLimitIsReported_data() {
    QTest::addColumn<bool>("startUp");
    QTest::newRow("after the program's start-up") << true;
    QTest::newRow("without it") << false;
  }
  void aSavePastTheFileSizeLimitIsReported() {
    QFETCH(bool, startUp);
    if (qEnvironmentVariableIsSet("REFCALC_FILE_SIZE_CHILD")) {
      saveUnderTheFileSizeLimit(startUp);
      return;
    }
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray test =
        QByteArray("aSavePastTheFileSizeLimitIsReported:") + QTest::currentDataTag();
    const QByteArray log = QFile::encodeName(file("child.log"));
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
      const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::setenv("REFCALC_FILE_SIZE_CHILD", "1", 1);
      ::execl(self.constData(), self.constData(), test.constData(), static_cast<char *>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    const QByteArray said = bytes(file("child.log"));
    if (startUp) {
      QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, said.constData());
    } else {
      QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, said.constData());
    }
  }

  // The window presses, saves, and `refcalc calc` runs the file: the same memo, report
  // columns and boxes.
  void savedFileRunsAsTheWindowShows_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("unit, evaporator chain") << int(cli::Window::Unit) << "Button1";
    QTest::newRow("unit, condenser") << int(cli::Window::Unit) << "Button3";
    QTest::newRow("heat pump, compressor") << int(cli::Window::HeatPump) << "Button4";
    QTest::newRow("heat gain") << int(cli::Window::HeatGain) << "Button2";
  }
  void savedFileRunsAsTheWindowShows() {
    QFETCH(int, window);
    QFETCH(QString, button);
    const auto kind = cli::Window(window);
    startProgram();
    showWindow(kind);
    if (kind == cli::Window::HeatGain) {
      choose(Form4->ComboBox2, 1);
      Form4->Button1Click();
      Form4->Edit9->setText(QStringLiteral("-5"));
      Form4->Button1Click();
      Form4->Button3Click();
    } else {
      edit(kind, "Edit3")->setText(QStringLiteral("2000"));
      choose(combo(kind, "ComboBox1"), 1);
      choose(combo(kind, "ComboBox4"), 2);
    }
    QTest::mouseClick(windowOf(kind)->findChild<QPushButton *>(button), Qt::LeftButton);
    const QString path = file("pressed.json");
    chooseFile(path);
    QVERIFY(documentOf(kind)->saveAs());
    const QStringList boxes = messages->texts;

    const nlohmann::json result = runCommand(folder->root(), path);
    const QStringList memo =
        kind == cli::Window::HeatGain
            ? Form5->Memo1->toPlainText().split(QLatin1Char('\n'))
            : ui::memoLines(*windowOf(kind)->findChild<QPlainTextEdit *>("Memo1"));
    QVERIFY(memo.size() > 1);
    QCOMPARE(memo, toQt(result.at("memo").get<std::vector<std::string>>()));
    QCOMPARE(boxes, toQt(result.at("messages").get<std::vector<std::string>>()));
    if (kind != cli::Window::HeatGain) {
      QCOMPARE(toQt(QRListForm->columns.captions),
               toQt(result.at("report").at("captions").get<std::vector<std::string>>()));
      QCOMPARE(toQt(QRListForm->columns.values),
               toQt(result.at("report").at("values").get<std::vector<std::string>>()));
    }
  }

  void titleShowsTheFileAndUnsavedChanges() {
    startProgram();
    const QString base = QStringLiteral("Расчет холодильной установки");
    QCOMPARE(Form1->windowTitle(), base);
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "1800");
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Новый расчет* - ") + base);
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "3000");
    QCOMPARE(Form1->windowTitle(), base); // back to what it was: nothing to save
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "1800");
    chooseFile(file("камера.json"));
    QVERIFY(Form1->document()->saveAs());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("камера.json - ") + base);
    choose(combo(cli::Window::Unit, "ComboBox2"), 1);
    QCOMPARE(Form1->windowTitle(), QStringLiteral("камера.json* - ") + base);
    choose(combo(cli::Window::Unit, "ComboBox2"), 0);
    QCOMPARE(Form1->windowTitle(), QStringLiteral("камера.json - ") + base);
    // A press is part of the file.
    Form1->Button4Click();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("камера.json* - ") + base);
  }

  // The refrigerant is part of a calculation: the choice changes the document, a file saved
  // with another fluid names it (R22 stays unnamed, as older files are), and opening a file
  // chooses its fluid again.
  void refrigerantGoesWithTheFile() {
    startProgram();
    const QString base = QStringLiteral("Расчет холодильной установки");
    QComboBox *picker = combo(cli::Window::Unit, ui::kRefrigerantPicker);
    QVERIFY(picker);
    const QString plain = file("r22.json");
    chooseFile(plain);
    QVERIFY(Form1->document()->saveAs());
    QVERIFY(!bytes(plain).contains("refrigerant"));
    choose(picker, picker->findData(QStringLiteral("R744")));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("r22.json* - ") + base);
    const QString named = file("r744.json");
    chooseFile(named);
    QVERIFY(Form1->document()->saveAs());
    QVERIFY(bytes(named).contains("\"refrigerant\": \"R744\""));
    QVERIFY(Form1->document()->openFile(plain));
    QCOMPARE(picker->currentData().toString(), QStringLiteral("R22"));
    QVERIFY(Form1->document()->openFile(named));
    QCOMPARE(picker->currentData().toString(), QStringLiteral("R744"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("r744.json - ") + base);
  }

  void unsavedChangesQuestion_data() {
    QTest::addColumn<bool>("closing"); // closing the window, else opening another file
    QTest::addColumn<int>("reply");
    QTest::newRow("close, Да") << true << int(ui::SaveAnswer::Save);
    QTest::newRow("close, Нет") << true << int(ui::SaveAnswer::Discard);
    QTest::newRow("close, Отмена") << true << int(ui::SaveAnswer::Cancel);
    QTest::newRow("open, Да") << false << int(ui::SaveAnswer::Save);
    QTest::newRow("open, Нет") << false << int(ui::SaveAnswer::Discard);
    QTest::newRow("open, Отмена") << false << int(ui::SaveAnswer::Cancel);
  }
  void unsavedChangesQuestion() {
    QFETCH(bool, closing);
    QFETCH(int, reply);
    const auto a = ui::SaveAnswer(reply);
    startProgram();
    const QString first = file("first.json"), second = file("second.json");
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "2222");
    chooseFile(second);
    QVERIFY(Form1->document()->saveAs());
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "1111");
    chooseFile(first);
    QVERIFY(Form1->document()->saveAs());
    const QByteArray before = bytes(first);
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "1800");
    QVERIFY(questions.isEmpty());
    answer(a);

    if (closing)
      Form1->close();
    else
      Form1->document()->openFile(second);
    QCOMPARE(questions, QStringList({QStringLiteral("first.json")}));

    const bool saved = a == ui::SaveAnswer::Save;
    const bool goesOn = a != ui::SaveAnswer::Cancel;
    QCOMPARE(bytes(first) != before, saved);
    if (saved)
      QVERIFY(bytes(first).contains("\"Edit3\": \"1800\""));
    if (closing) {
      QCOMPARE(Form1->isVisible(), !goesOn);
    } else {
      QCOMPARE(Form1->findChild<QLineEdit *>("Edit3")->text(),
               goesOn ? QStringLiteral("2222") : QStringLiteral("1800"));
      QCOMPARE(Form1->document()->filePath(), goesOn ? second : first);
    }
    // Closing without saving leaves the inputs as typed in the window that went.
    QCOMPARE(Form1->document()->isModified(), closing ? !saved : !goesOn);
    QVERIFY(messages->texts.isEmpty());
  }

  void closingTheProgramAsksForTheOtherWindowsToo() {
    startProgram();
    Form4->show();
    Form4->Button1Click(); // a row the program's end would lose
    Form4->hide();         // hidden, not closed: the row is still there
    answer(ui::SaveAnswer::Cancel);
    Form1->close();
    QCOMPARE(questions, QStringList({QStringLiteral("Новый расчет")}));
    QVERIFY(Form1->isVisible());
    answer(ui::SaveAnswer::Discard);
    Form1->close();
    QVERIFY(!Form1->isVisible());
  }

  // "Нет" on closing a window is not asked again at the program's end, until its inputs
  // change again; then the window comes up with the question, so the user sees what
  // "Да" would save.
  void changesDeclinedOnClosingAreNotAskedAgain() {
    startProgram();
    Form6->show();
    edit(cli::Window::HeatPump, "Edit3")->setText(QStringLiteral("4500"));
    answer(ui::SaveAnswer::Discard);
    QVERIFY(Form6->close());
    QCOMPARE(questions, QStringList({QStringLiteral("Новый расчет")}));
    QVERIFY(Form6->document()->isModified()); // hidden, with its inputs

    // Changed again while hidden: asked, with the window shown.
    edit(cli::Window::HeatPump, "Edit3")->setText(QStringLiteral("4600"));
    QStringList shownWhenAsked;
    ui::setSaveQuestion([&](const QString &document) {
      shownWhenAsked << (Form6->isVisible() ? document : QStringLiteral("hidden"));
      return ui::SaveAnswer::Cancel;
    });
    Form1->close();
    QCOMPARE(shownWhenAsked, QStringList({QStringLiteral("Новый расчет")}));
    QVERIFY(Form1->isVisible());

    // Declined once more on closing: the end asks nothing and goes.
    answer(ui::SaveAnswer::Discard);
    QVERIFY(Form6->close());
    questions.clear();
    Form1->close();
    QVERIFY(questions.isEmpty());
    QVERIFY(!Form1->isVisible());
  }

  // Each bad file shows one box naming the file and the problem; not one input changes.
  void badFilesLeaveTheInputsAlone_data() {
    QTest::addColumn<QByteArray>("content"); // empty: the file name is what is bad
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    const QByteArray head = "{\"format\": 1, \"window\": \"unit\", ";
    QTest::newRow("not JSON") << QByteArray("Холодильная камера") << "a.json"
                              << "это не файл расчета: ошибка в записи JSON, строка 1, знак 1";
    QTest::newRow("broken JSON") << head + "\"fields\": {"
                                 << "a.json"
                                 << "ошибка в записи JSON, строка 1, знак 44"; // where more was due
    QTest::newRow("a comma too many, on the fourth line")
        << QByteArray(
               "{\n  \"format\": 1,\n  \"window\": \"unit\",\n  \"fields\": {\"Edit3\": \"1\",}\n}")
        << "a.json"
        << "ошибка в записи JSON, строка 4, знак 27";
    QTest::newRow("Cyrillic before the error counts by its letters")
        << QByteArray("{\"format\": 1, \"window\": \"unit\",\n\"fields\": {\"Edit3\": \"Три\" x}}")
        << "a.json"
        << "ошибка в записи JSON, строка 2, знак 27"; // 30 by bytes
    QTest::newRow("nested too deep") << head + "\"fields\": " + QByteArray(100000, '[') << "a.json"
                                     << "это не файл расчета: вложенность JSON глубже 64 уровней";
    QTest::newRow("only blanks") << QByteArray(" \n\t\n") << "a.json"
                                 << "файл пуст";
    QTest::newRow("no window") << QByteArray("{\"format\": 1}") << "a.json"
                               << "это не файл расчета (нет окна расчета)";
    QTest::newRow("a batch") << QByteArray("[{\"window\": \"unit\"}]") << "a.json"
                             << "это набор расчетов для refcalc calc, а не один расчет";
    QTest::newRow("unknown field") << head + "\"fields\": {\"Edit3\": \"1\", \"Edit99\": \"1\"}}"
                                   << "a.json"
                                   << "нет поля или списка «Edit99»";
    QTest::newRow("unknown list") << head + "\"combos\": {\"ComboBox9\": 0}}"
                                  << "a.json"
                                  << "нет поля или списка «ComboBox9»";
    QTest::newRow("unknown key") << head + "\"ListView1\": []}"
                                 << "a.json"
                                 << "нет поля или списка «ListView1»";
    QTest::newRow("unknown format version")
        << QByteArray("{\"format\": 2, \"window\": \"unit\"}") << "a.json"
        << "версия формата 2 неизвестна";
    QTest::newRow("number where text belongs") << head + "\"fields\": {\"Edit3\": 2000}}"
                                               << "a.json"
                                               << "у «Edit3» значение не того вида";
    QTest::newRow("item outside its list") << head + "\"combos\": {\"ComboBox2\": 2}}"
                                           << "a.json"
                                           << "номер в «ComboBox2» вне его списка";
    QTest::newRow("key twice") << head + "\"fields\": {\"Edit3\": \"1\", \"Edit3\": \"2\"}}"
                               << "a.json"
                               << "«Edit3» задано дважды";
    QTest::newRow("conductivity set directly")
        << head + "\"conductivity\": {\"EvaporatorMaterialConductivity\": 5}}"
        << "a.json"
        << "«conductivity»";
    QTest::newRow("over 10 MB") << head + "\"fields\": {\"Edit3\": \"" +
                                       QByteArray(10 * 1024 * 1024, '1') + "\"}}"
                                << "a.json"
                                << "файл больше 10 МБ";
    QTest::newRow("missing") << QByteArray() << "no-such.json"
                             << "файла нет";
    QTest::newRow("a folder") << QByteArray() << "folder.json"
                              << "это папка";
  }
  void badFilesLeaveTheInputsAlone() {
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    startProgram();
    const QString path = folder->top() + QLatin1Char('/') + name;
    if (!content.isEmpty())
      writeText(path, content);
    if (name == QLatin1String("folder.json"))
      QVERIFY(QDir().mkpath(path));
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "1234");
    choose(combo(cli::Window::Unit, "ComboBox1"), 2);
    Form1->findChild<QPlainTextEdit *>("Memo1")->setPlainText(QStringLiteral("строка"));
    const std::string before = inputsOf(cli::Window::Unit);
    const QString title = Form1->windowTitle();
    answer(ui::SaveAnswer::Discard);

    QVERIFY(!Form1->document()->openFile(path));
    QCOMPARE(inputsOf(cli::Window::Unit), before);
    QCOMPARE(Form1->windowTitle(), title);
    QCOMPARE(Form1->findChild<QPlainTextEdit *>("Memo1")->toPlainText(), QStringLiteral("строка"));
    QVERIFY2(questions.isEmpty(), "a file that cannot be taken asks nothing");
    QCOMPARE(messages->texts.size(), 1);
    const QString box = messages->texts.front();
    QVERIFY2(box.startsWith(QStringLiteral("Файл «%1» не открыт: ").arg(path)), qPrintable(box));
    QVERIFY2(box.contains(problem), qPrintable(box));
  }

  void anotherWindowsFileIsOfferedToItsWindow_data() {
    QTest::addColumn<int>("opener");
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("yes");
    const int unit = int(cli::Window::Unit), pump = int(cli::Window::HeatPump),
              gain = int(cli::Window::HeatGain);
    QTest::newRow("heat gain from the unit, yes") << unit << gain << true;
    QTest::newRow("heat gain from the unit, no") << unit << gain << false;
    QTest::newRow("heat pump from the unit, yes") << unit << pump << true;
    QTest::newRow("unit from the heat gain, yes") << gain << unit << true;
    QTest::newRow("heat pump from the heat gain, yes") << gain << pump << true;
    QTest::newRow("heat gain from the heat pump") << pump << gain << true;
  }
  // A file of another window: "Да" opens it in that window, shown as its menu item shows
  // it (the heat pump modally); "Нет" opens nothing. The opener's inputs stay as they
  // were either way. The heat-pump window is modal, so from it the box only names the
  // file's window.
  void anotherWindowsFileIsOfferedToItsWindow() {
    QFETCH(int, opener);
    QFETCH(int, owner);
    QFETCH(bool, yes);
    const auto from = cli::Window(opener), to = cli::Window(owner);
    startProgram();
    showWindow(from);
    const QString path = file("other.json");
    writeText(path, QByteArray("{\"format\": 1, \"window\": \"") + cli::windowName(to) +
                        "\", \"fields\": {\"" + (to == cli::Window::HeatGain ? "Edit9" : "Edit3") +
                        "\": \"-7\"}}");
    edit(from, "Edit3")->setText(QStringLiteral("1234"));
    const std::string before = inputsOf(from);
    QStringList asked;
    ui::setYesNoQuestion([&asked, yes](const QString &text) {
      asked << text;
      return yes;
    });
    answer(ui::SaveAnswer::Cancel); // the owner's inputs are unchanged: never asked

    QVERIFY(!documentOf(from)->openFile(path));
    ui::setYesNoQuestion({});
    QCOMPARE(inputsOf(from), before);
    const QString box =
        QStringLiteral("Файл «%1» не открыт: это расчет окна «%2».")
            .arg(QDir::toNativeSeparators(path), QString::fromUtf8(cli::windowCaption(to)));
    if (from == cli::Window::HeatPump) {
      QVERIFY(asked.isEmpty());
      QCOMPARE(messages->texts, QStringList(box));
      QVERIFY(!Form4.existing() || !Form4->isVisible());
      return;
    }
    QCOMPARE(asked, QStringList(box + QStringLiteral("\nОткрыть его в окне «%1»?")
                                          .arg(QString::fromUtf8(cli::windowCaption(to)))));
    QVERIFY(messages->texts.isEmpty());
    QVERIFY(questions.isEmpty());
    QWidget *target = to == cli::Window::Unit       ? static_cast<QWidget *>(Form1)
                      : to == cli::Window::HeatPump ? static_cast<QWidget *>(Form6.existing())
                                                    : static_cast<QWidget *>(Form4.existing());
    if (!yes) {
      QVERIFY(!target || !target->isVisible());
      return;
    }
    QVERIFY(target && target->isVisible());
    QCOMPARE(target->isModal(), to == cli::Window::HeatPump);
    QCOMPARE(documentOf(to)->filePath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(edit(to, to == cli::Window::HeatGain ? "Edit9" : "Edit3")->text(),
             QStringLiteral("-7"));
    if (to == cli::Window::HeatPump)
      Form6->close();
  }

  void saveFailureKeepsTheOldFileAndTheStar() {
    startProgram();
    const QString path = file("kept.json");
    chooseFile(path);
    QVERIFY(Form1->document()->saveAs());
    const QByteArray old = bytes(path);
    typeText(Form1->findChild<QLineEdit *>("Edit3"), "1800");
    const QString unwritable = file("no-such-folder/new.json");
    chooseFile(unwritable);
    QVERIFY(!Form1->document()->saveAs());
    QCOMPARE(messages->texts, QStringList({QStringLiteral("Unable to write to ") + unwritable}));
    QCOMPARE(messages->kinds, QStringList({"error"}));
    QVERIFY(Form1->document()->isModified());
    QVERIFY(Form1->windowTitle().startsWith(QStringLiteral("kept.json* - ")));
    QCOMPARE(Form1->document()->filePath(), path);
    QCOMPARE(bytes(path), old);

    // The file itself cannot be replaced: a folder stands where the temporary file goes.
    // (Permissions would not stop a test run as root.)
    messages->texts.clear();
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!Form1->document()->save());
    QCOMPARE(messages->texts, QStringList({QStringLiteral("Unable to write to ") + path}));
    QVERIFY(Form1->document()->isModified());
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(folder->top()).entryList(QDir::Files), QStringList());
  }

  void missingMaterialKeepsThePickersChoice() {
    startProgram();
    choose(combo(cli::Window::Unit, "ComboBox1"), 2);
    answer(ui::SaveAnswer::Discard);
    const QString path = file("m.json");
    writeText(path, "{\"format\": 1, \"window\": \"unit\", \"fields\": {\"Edit3\": \"2100\"}, "
                    "\"materials\": {\"ComboBox1\": \"Титан\", \"ComboBox4\": \"Алюминий\"}}");
    QVERIFY(Form1->document()->openFile(path));
    QCOMPARE(messages->texts,
             QStringList({QStringLiteral("В справочнике нет материала «Титан»; оставлен "
                                         "«Сталь углеродистая».")}));
    QCOMPARE(combo(cli::Window::Unit, "ComboBox1")->currentIndex(), 2);
    QCOMPARE(combo(cli::Window::Unit, "ComboBox4")->currentIndex(), 1);
    QCOMPARE(Form1->findChild<QLineEdit *>("Edit3")->text(), QStringLiteral("2100"));
    QVERIFY2(Form1->document()->isModified(), "saving would change the file");

    // The headless command refuses the case and names the material.
    int status = 0;
    std::string error;
    runCommand(folder->root(), path, &status, &error);
    QCOMPARE(status, 2);
    QVERIFY2(QString::fromStdString(error).contains(QStringLiteral("Титан")), error.c_str());
  }

  void openingClearsTheOutputAndRunsNoPress() {
    startProgram();
    const QString path = file("p.json");
    writeText(path, "{\"format\": 1, \"window\": \"unit\", \"press\": [\"Button1\"]}");
    Form1->findChild<QPlainTextEdit *>("Memo1")->setPlainText(QStringLiteral("строка"));
    QRListForm->columns.captions = {"подпись"};
    QVERIFY(Form1->document()->openFile(path));
    QVERIFY(Form1->findChild<QPlainTextEdit *>("Memo1")->toPlainText().isEmpty());
    QCOMPARE(QRListForm->columns.captions, std::vector<std::string>({"подпись"}));
    QVERIFY(messages->texts.isEmpty());
    // The press is kept for the next save.
    QCOMPARE(Form1->document()->capture().presses,
             std::vector<cli::Button>({cli::Button::Button1}));
  }

  // What the last press showed goes with the inputs it was for: the output, its warnings,
  // the line saying it is out of date and the cycle on the diagram, which says again that
  // no cycle is calculated.
  void openingClearsTheLastPressesWarningsAndCycle_data() { windowRows(); }
  void openingClearsTheLastPressesWarningsAndCycle() {
    const cli::Window kind = startRowsWindow();
    QMainWindow *w = windowOf(kind);
    auto *warnings = w->findChild<ui::WarningsPane *>(QStringLiteral("Warnings"));
    QVERIFY(warnings);
    ui::DiagramLink *diagram = nullptr;
    if (kind == cli::Window::HeatGain) {
      // A wall of the door's own size on the door's wall: nothing of it is left.
      Form4->Edit1->setText(QStringLiteral("100"));
      Form4->Edit2->setText(QStringLiteral("1500"));
      Form4->Edit3->setText(QStringLiteral("2400"));
      QTest::mouseClick(Form4->Button1, Qt::LeftButton);
      QTest::mouseClick(Form4->Button2, Qt::LeftButton);
    } else if (kind == cli::Window::ColdRoom) {
      Form9->edit("Edit2")->setText(QStringLiteral("150"));
      QTest::mouseClick(Form9->Button1, Qt::LeftButton);
      QVERIFY(!Form9->Chart->shares().empty());
    } else {
      diagram = kind == cli::Window::Unit ? &Form1->diagram() : &Form6->diagram();
      diagram->open();
      // The unit: humidity beyond 100 %; the heat pump's own inputs boil at its water's
      // temperature. Then the compressor, for the cycle.
      if (kind == cli::Window::Unit)
        edit(kind, "Edit8")->setText(QStringLiteral("150"));
      QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
      QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
      QVERIFY(diagram->form()->cycle().has_value());
    }
    QVERIFY(!warnings->lines().isEmpty());
    messages->texts.clear(); // an area the defaults find too small, say
    // An input changed since the press: the output says it is out of date.
    auto *outOfDate = w->findChild<QWidget *>(QStringLiteral("OutOfDateLine"));
    QCOMPARE(outOfDate != nullptr, kind != cli::Window::HeatGain);
    if (outOfDate) {
      edit(kind, "Edit3")->setText(QStringLiteral("2222"));
      QVERIFY(!outOfDate->isHidden());
    }

    const QString path = file("quiet.json");
    writeText(path, QByteArray("{\"format\": 1, \"window\": \"") +
                        (kind == cli::Window::Unit       ? "unit"
                         : kind == cli::Window::HeatPump ? "heatpump"
                         : kind == cli::Window::ColdRoom ? "coldroom"
                                                         : "heatgain") +
                        "\"}");
    answer(ui::SaveAnswer::Discard);
    QVERIFY(documentOf(kind)->openFile(path));
    QVERIFY(messages->texts.isEmpty());
    QVERIFY(warnings->lines().isEmpty());
    QVERIFY(warnings->isHidden());
    if (kind == cli::Window::ColdRoom)
      QVERIFY(Form9->Chart->shares().empty());
    QVERIFY(!outOfDate || outOfDate->isHidden());
    QVERIFY(!documentOf(kind)->outputOutOfDate());
    if (diagram) {
      QVERIFY(!diagram->form()->cycle().has_value());
      diagram->form()->close();
    }
  }

  void recentFilesNewestFirstAtMostEight() {
    startProgram();
    QVERIFY(ui::recentFilesPath().startsWith(folder->top() + QStringLiteral("/config/refcalc/")));
    QStringList saved;
    for (int i = 0; i < 9; ++i) {
      saved.prepend(file(qPrintable(QStringLiteral("r%1.json").arg(i))));
      chooseFile(saved.front());
      typeText(Form1->findChild<QLineEdit *>("Edit3"), qPrintable(QString::number(1000 + i)));
      QVERIFY(Form1->document()->saveAs());
    }
    QCOMPARE(ui::recentFiles("unit"), saved.mid(0, 8));
    QVERIFY(ui::recentFiles("heatpump").isEmpty());
    QVERIFY(QJsonDocument::fromJson(bytes(ui::recentFilesPath())).isObject());
    // Settings are written like every file: no temporary left behind.
    QCOMPARE(QDir(folder->top() + QStringLiteral("/config/refcalc")).entryList(QDir::Files),
             QStringList({QStringLiteral("recent-files.json")}));

    // The menu lists them; choosing an older one opens it and moves it to the top.
    QMenu *recent = Form1->document()->RecentMenu;
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 8);
    QCOMPARE(recent->actions().at(3)->text(), QDir::toNativeSeparators(saved.at(3)));
    recent->actions().at(3)->trigger();
    QCOMPARE(Form1->findChild<QLineEdit *>("Edit3")->text(), QStringLiteral("1005"));
    QCOMPARE(ui::recentFiles("unit").front(), saved.at(3));
    // A file that has gone says so and leaves the list.
    QVERIFY(QFile::remove(saved.at(0)));
    emit recent->aboutToShow();
    recent->actions().at(1)->trigger();
    QCOMPARE(messages->texts.size(), 1);
    QVERIFY(messages->texts.front().contains(QStringLiteral("файла нет")));
    QVERIFY(!ui::recentFiles("unit").contains(saved.at(0)));
  }

  // The settings file is shared with other versions of the program and with the user's
  // own edits: a list of another format is read but never rewritten, and a window named
  // twice keeps both of its lists, the first one's files first.
  void recentFilesOfAnotherVersionOrANameTwice() {
    const QString path = ui::recentFilesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray newer = "{\"format\": 2, \"unit\": [\"/a.json\"], \"pinned\": [\"/a.json\"]}";
    writeText(path, newer);
    QCOMPARE(ui::recentFiles("unit"), QStringList({QStringLiteral("/a.json")}));
    ui::rememberRecentFile("unit", QStringLiteral("/b.json"));
    ui::forgetRecentFile("unit", QStringLiteral("/a.json"));
    QCOMPARE(bytes(path), newer);

    writeText(path, "{\"format\": 1, \"unit\": [\"/a.json\", \"/b.json\"], \"heatgain\": "
                    "[\"/g.json\"], \"unit\": [\"/c.json\", \"/a.json\"], \"theme\": \"dark\"}");
    const QStringList both = {QStringLiteral("/a.json"), QStringLiteral("/b.json"),
                              QStringLiteral("/c.json")};
    QCOMPARE(ui::recentFiles("unit"), both);
    ui::rememberRecentFile("heatgain", QStringLiteral("/h.json"));
    QCOMPARE(ui::recentFiles("unit"), both);
    QCOMPARE(ui::recentFiles("heatgain"),
             QStringList({QStringLiteral("/h.json"), QStringLiteral("/g.json")}));
    const QJsonObject saved = QJsonDocument::fromJson(bytes(path)).object();
    QCOMPARE(saved.value(QStringLiteral("format")).toInt(), 1);
    QCOMPARE(saved.value(QStringLiteral("theme")).toString(), QStringLiteral("dark"));
    QCOMPARE(saved.value(QStringLiteral("unit")).toVariant().toStringList(), both);
  }

  // The shipped examples through their menu items: no box on opening, none on their
  // press, and the superheat and subcooling they ask for are reached.
  void examplesSolve() {
    for (const char *book : {"materials.mat", "Insulator.mat", "Products.mat"})
      QVERIFY(QFile::copy(kSource + QStringLiteral("/data/") + QLatin1String(book),
                          folder->path(QLatin1String(book))));
    QDir().mkpath(folder->path(QStringLiteral("examples")));
    for (const QString &name : QDir(kSource + QStringLiteral("/examples")).entryList(QDir::Files))
      QVERIFY(QFile::copy(kSource + QStringLiteral("/examples/") + name,
                          folder->path(QStringLiteral("examples/") + name)));
    ui::createWindows();
    Form1->show();
    int opened = 0;
    for (const cli::Window kind :
         {cli::Window::Unit, cli::Window::HeatPump, cli::Window::HeatGain, cli::Window::ColdRoom}) {
      showWindow(kind);
      QMenu *menu = documentOf(kind)->ExamplesMenu;
      emit menu->aboutToShow();
      QVERIFY(!menu->actions().isEmpty());
      for (int i = 0; i < menu->actions().size(); ++i) {
        emit menu->aboutToShow();
        QAction *item = menu->actions().at(i);
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        item->trigger();
        ++opened;
        QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->texts.join(" / ")));
        QVERIFY(windowOf(kind)->windowTitle().startsWith(QStringLiteral("Пример «")));
        QVERIFY(!documentOf(kind)->isModified());
        QVERIFY2(documentOf(kind)->filePath().isEmpty(), "saving asks for a file of one's own");
        const auto presses = documentOf(kind)->capture().presses;
        QCOMPARE(presses.size(), size_t(1));
        windowOf(kind)->findChild<QPushButton *>(cli::buttonName(presses[0]))->click();
        QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->texts.join(" / ")));
        if (kind == cli::Window::HeatGain) {
          QVERIFY(Form5->Memo1->toPlainText().contains(QStringLiteral("потери через двери")));
          continue;
        }
        if (kind == cli::Window::ColdRoom) {
          QCOMPARE(ui::memoLines(*Form9->Memo1).size(), 10);
          QCOMPARE(Form9->Chart->shares().size(), size_t(7));
          continue;
        }
        const QStringList memo =
            ui::memoLines(*windowOf(kind)->findChild<QPlainTextEdit *>("Memo1"));
        const double superheat = memoValue(memo, QStringLiteral("перегрев - "));
        const double subcooling = memoValue(memo, QStringLiteral("переохлаждение - "));
        const double askedSuperheat = edit(kind, "Edit2")->text().toDouble();
        const double askedSubcooling = edit(kind, "Edit34")->text().toDouble();
        QVERIFY2(superheat >= askedSuperheat && superheat < askedSuperheat + 1,
                 qPrintable(item->text() + QStringLiteral(": %1").arg(superheat)));
        QVERIFY2(subcooling >= askedSubcooling && subcooling < askedSubcooling + 1,
                 qPrintable(item->text() + QStringLiteral(": %1").arg(subcooling)));
      }
    }
    QCOMPARE(opened, 15);
  }

  void startFileOpensInItsWindow() {
    startProgram();
    const QString path = file("room.json");
    writeText(path, "{\"format\": 1, \"window\": \"heatgain\", \"ListView1\": "
                    "[[\"Пол\", \"Пенополистирол\", \"80\", \"3000\", \"4000\", \"4\", \"1\", "
                    "\"5\"]], \"ListView2\": []}");
    ui::openAtStart(QFile::encodeName(path).toStdString());
    QVERIFY(Form4->isVisible());
    QCOMPARE(Form4->ListView1->rowCount(), 1);
    QVERIFY(Form4->windowTitle().startsWith(QStringLiteral("room.json - ")));
    QVERIFY(!Form1->document()->isModified());
    // Not a calculation: the main window says so and keeps its inputs.
    const QString bad = file("bad.json");
    writeText(bad, "42");
    ui::openAtStart(QFile::encodeName(bad).toStdString());
    QCOMPARE(messages->texts.size(), 1);
    QVERIFY(messages->texts.front().contains(QStringLiteral("bad.json")));
  }
};

QTEST_MAIN(CaseFileTest)
#include "CaseFileTest.moc"
