#pragma once
// What every window test needs: a temporary program folder with small books, a recorder
// in place of the message box, and a watchdog that closes any real dialog and fails the
// test instead of letting it hang.
#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "materials/IniFile.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace refcalc::test {

// One entry of a heat-exchanger book; numbers as they stand in the file.
struct BookEntry {
  std::string section, name, specificHeat, conductivity, density;
};

// The heat-exchanger book of most tests: three materials, then a gap before "4".
inline const std::vector<BookEntry> &standardBook() {
  static const std::vector<BookEntry> book = {
      {"0", "Медь", "385", "390", "8900"},
      {"1", "Алюминий", "920", "209", "2700"},
      {"2", "Сталь углеродистая", "460", "45,5", "7850"},
      {"4", "Латунь", "380", "110", "8500"},
  };
  return book;
}

class TempProgramFolder {
public:
  TempProgramFolder() {
    if (!dir_.isValid())
      qFatal("no temporary folder");
    ui::setDataFolder(path());
  }
  ~TempProgramFolder() { ui::setDataFolder({}); }

  std::string path() const { return dir_.path().toStdString() + "/"; }
  std::string file(const char *name) const { return path() + name; }

  void writeBook(const std::vector<BookEntry> &entries) const {
    IniFile book(file("materials.mat"));
    for (const auto &e : entries) {
      book.WriteString(e.section, "Name", e.name);
      book.WriteString(e.section, "Specific Heat", e.specificHeat);
      book.WriteString(e.section, "Conductivity", e.conductivity);
      book.WriteString(e.section, "Density", e.density);
    }
  }
  void writeSelections(int combo1, int combo4) const {
    IniFile settings(file("compressor.ini"));
    settings.WriteInteger("Main", "combo1", combo1);
    settings.WriteInteger("Main", "combo4", combo4);
  }
  int savedSelection(const char *key) const {
    return IniFile(file("compressor.ini")).ReadInteger("Main", key, -100);
  }

private:
  QTemporaryDir dir_;
};

// Boxes shown through showMessage, in order.
class MessageRecorder {
public:
  MessageRecorder() {
    ui::setMessagePresenter([this](const QString &text) { messages.push_back(text); });
  }
  ~MessageRecorder() { ui::setMessagePresenter({}); }
  QStringList messages;
};

// A real modal dialog inside a test would wait for a user forever; the watchdog closes
// it from its own event loop and keeps its title for the failure.
class ModalWatchdog : public QObject {
public:
  ModalWatchdog() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(w);
        if (dialog && dialog->isVisible()) {
          seen.push_back(dialog->windowTitle());
          dialog->reject();
        }
      }
    });
    timer_.start(100);
  }
  QStringList seen;

private:
  QTimer timer_;
};

// Types text into a field as key presses. Qt's keyClicks handles Latin text only, so
// other characters go one by one.
inline void typeInto(QLineEdit *field, const QString &text) {
  field->setFocus();
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClicks(field, QString(c));
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

} // namespace refcalc::test
