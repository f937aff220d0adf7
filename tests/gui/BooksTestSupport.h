#pragma once
// Shared by the heat-gain window, book and ceramic dialog tests: a temporary program
// folder per test, a message recorder in place of the real box, and a watchdog that
// closes any modal dialog a test did not expect (and fails the test) instead of hanging.
#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "materials/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <string>

namespace booktest {

class ProgramFolder {
public:
  ProgramFolder() {
    QDir(dir_.path()).mkpath(QStringLiteral("program/material"));
    refcalc::ui::setDataFolder(root());
  }
  ~ProgramFolder() { refcalc::ui::setDataFolder({}); }

  // The program folder lies one level below the temporary folder, so a name that
  // climbs out of it lands somewhere the test can still see.
  std::string root() const { return (dir_.path() + QStringLiteral("/program/")).toStdString(); }
  QString path(const QString &name) const {
    return dir_.path() + QStringLiteral("/program/") + name;
  }
  std::string file(const char *name) const { return path(QString::fromUtf8(name)).toStdString(); }
  QString top() const { return dir_.path(); }

  // Every file below the temporary folder with its bytes, to show that nothing else changed.
  QStringList snapshot() const {
    QStringList all;
    QDirIterator it(dir_.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString p = it.next();
      QFile f(p);
      QString entry = p.mid(dir_.path().size());
      if (f.open(QIODevice::ReadOnly))
        entry += QStringLiteral(" = ") + QString::fromLatin1(f.readAll().toHex());
      all << entry;
    }
    all.sort();
    return all;
  }

private:
  QTemporaryDir dir_;
};

inline QByteArray bytes(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

class Messages {
public:
  Messages() {
    refcalc::ui::setMessagePresenter([this](const QString &text) { texts << text; });
  }
  ~Messages() { refcalc::ui::setMessagePresenter({}); }
  QStringList texts;
};

class ModalWatchdog {
public:
  ModalWatchdog() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget *modal = QApplication::activeModalWidget()) {
        unexpected << modal->windowTitle();
        modal->close();
      }
    });
    timer_.start(100);
  }
  QStringList unexpected;

private:
  QTimer timer_;
};

// An entry of a book: written through the INI layer the program itself uses.
struct Entry {
  const char *name;
  const char *conductivity;
  const char *density;
  const char *specificHeat = nullptr;
};

inline void writeBook(const std::string &path, std::initializer_list<Entry> entries) {
  refcalc::IniFile book(path);
  int k = 0;
  for (const Entry &e : entries) {
    const std::string section = std::to_string(k++);
    book.WriteString(section, "Name", e.name);
    book.WriteString(section, "Conductivity", e.conductivity);
    book.WriteString(section, "Density", e.density);
    if (e.specificHeat)
      book.WriteString(section, "Specific Heat", e.specificHeat);
  }
}

inline QString rowText(const QTableWidget *list, int row, int column = 0) {
  const QTableWidgetItem *item = list->item(row, column);
  return item ? item->text() : QStringLiteral("<none>");
}

inline QStringList columnTexts(const QTableWidget *list, int column = 0) {
  QStringList texts;
  for (int r = 0; r < list->rowCount(); ++r)
    texts << rowText(list, r, column);
  return texts;
}

inline QStringList comboItems(const QComboBox *combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i)
    items << combo->itemText(i);
  return items;
}

// The user picks an item: the list's change handler runs as it does for a real choice.
inline void choose(QComboBox *combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Replaces a field's text by typing it (ASCII only; the fields take digits and commas).
inline void typeText(QLineEdit *edit, const char *text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromLatin1(text));
}

inline void selectRow(QTableWidget *list, int row) {
  list->clearSelection();
  if (row >= 0)
    list->selectRow(row);
}

inline void useProgramFont() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8)); }

} // namespace booktest
