#include "app/StartUp.h"

#include "app/Windows.h"
#include "base/AtomicFile.h"
#include "case/CaseFile.h"
#include "kit/CaseDocument.h"
#include "kit/ProgramFolder.h"
#include "kit/WindowIO.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QString>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <csignal>

namespace refcalc::ui {

void prepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

template <class Window> void create(WindowRef<Window> &reference) {
  reference = new Window; // already set by the constructor; kept for windows that do not
}

// A window made at its first use.
template <class Window> void makeAtFirstUse(WindowRef<Window> &reference) {
  setMaker(reference.name(), [] { return static_cast<QWidget *>(new Window); });
  reference.allowMaking(true);
}

template <class Window> void destroy(WindowRef<Window> &reference) {
  delete reference.existing();
  reference = nullptr;
}

// The window shown as its menu item shows it, then the file opened in it.
void openInItsWindow(cli::Window window, const QString &file) {
  if (window == cli::Window::HeatPump && Form6) {
    Form6->present();
    Form6->document()->openFile(file);
  } else if (window == cli::Window::HeatGain && Form4) {
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
    Form4->document()->openFile(file);
  } else if (window == cli::Window::ColdRoom && Form9) {
    Form9->show();
    Form9->raise();
    Form9->activateWindow();
    Form9->document()->openFile(file);
  } else if (window == cli::Window::Unit && Form1) {
    Form1->present();
    Form1->document()->openFile(file);
  }
}

} // namespace

namespace {

// A top-level window built on a plain widget (the 3D view, the results pane, the diagram,
// Подбор) is "a client area" to Qt's accessibility, which screen readers and automation
// take for filler and do not list among the windows. Main windows and dialogs keep
// Qt's own interfaces; pop-ups and tool tips are not windows to them.
QAccessibleInterface *windowAccessible(const QString &key, QObject *object) {
  auto *widget = qobject_cast<QWidget *>(object);
  if (widget == nullptr || key != QLatin1String(object->metaObject()->className()) ||
      widget->windowType() != Qt::Window || qobject_cast<QMainWindow *>(widget) != nullptr ||
      qobject_cast<QDialog *>(widget) != nullptr)
    return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void createWindows() {
  static const bool windowsAccessible = [] {
    QAccessible::installFactory(windowAccessible);
    return true;
  }();
  (void)windowsAccessible;
  // Qt's raster painting hands a tall fill (a scroll bar, a frame's side) to the global
  // thread pool in pieces and waits for them; waking a thread a piece costs more than the
  // fill. One pooled thread takes them in turn with one wake-up, the pixels the same. The
  // program gives the pool no work of its own. Set here, so the program and its window
  // benchmarks paint alike.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  // A write killed before its rename leaves a copy of the file (megabytes, for a big
  // book) that only the next write of that same file would remove.
  removeDeadTemporaries(dataFolder());
  removeDeadTemporaries(dataFolder() + "material/");
  // The windows made here read each book once (the main window: its list and both
  // materials from one reading).
  const SharedBookReading books(dataFolder());
  create(Form1);
  create(Form16);
  create(Form14);
  create(QRListForm);
  create(Form3);
  // Made at their first use.
  makeAtFirstUse(Form4);
  makeAtFirstUse(Form5);
  makeAtFirstUse(Form6);
  makeAtFirstUse(Form7);
  makeAtFirstUse(Form8);
  makeAtFirstUse(Form9);
  makeAtFirstUse(FluidsForm);
  setCaseOpener(openInItsWindow);
}

void openAtStart(const std::string &path) {
  // Which window the file belongs to; anything else goes to the main window, whose
  // reading of the file then names the problem.
  cli::Window window = cli::Window::Unit;
  try {
    const nlohmann::json document = cli::parseCaseJson(cli::readCaseFileText(path), path);
    const auto name = document.is_object() ? document.find("window") : document.end();
    if (document.is_object() && name != document.end() && name->is_string()) {
      if (*name == "heatpump")
        window = cli::Window::HeatPump;
      else if (*name == "heatgain")
        window = cli::Window::HeatGain;
      else if (*name == "coldroom")
        window = cli::Window::ColdRoom;
    }
  } catch (const cli::CaseError &) {
  }
  openInItsWindow(window, QFile::decodeName(QByteArray::fromStdString(path)));
}

void destroyWindows() {
  setCaseOpener({});
  // Later windows may still reach earlier ones while they go, but none is made now.
  Form4.allowMaking(false);
  Form5.allowMaking(false);
  Form6.allowMaking(false);
  Form7.allowMaking(false);
  Form8.allowMaking(false);
  Form9.allowMaking(false);
  destroy(Form9);
  FluidsForm.allowMaking(false);
  destroy(FluidsForm);
  destroy(Form8);
  destroy(Form7);
  destroy(Form6);
  destroy(Form5);
  destroy(Form4);
  destroy(Form3);
  destroy(QRListForm);
  destroy(Form14);
  destroy(Form16);
  destroy(Form1);
}

} // namespace refcalc::ui
