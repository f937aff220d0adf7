// The windowed executable: the ten windows, or `refcalc calc` when it paints. Started by
// `refcalc`, which runs the plain command itself without loading any of Qt.
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "app/Windows.h"
#include "kit/UnitLayout.h"
#include "cli/CalcCommand.h"
#include "diagram/PhDiagram.h"
#include "coldroom/ui/LoadReport.h"
#include "report/ReportPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

namespace {

// The command's standard error carries its own one-line errors only: Qt's notes (for
// example on a missing XDG_RUNTIME_DIR) are no failure of the command.
void quietForTheCommand(QtMsgType type, const QMessageLogContext &, const QString &text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "refcalc calc: %s\n", line.toLocal8Bit().constData());
  }
  if (type == QtFatalMsg)
    ::_exit(1);
}

// Until the windows are up, a platform that cannot start (no display) is said in one
// line instead of Qt's notes and an abort.
void startUpMessages(QtMsgType type, const QMessageLogContext &, const QString &) {
  if (type != QtFatalMsg)
    return;
  static constexpr char kNoDisplay[] =
      "refcalc: окна не открыть: нет дисплея (расчёты без окон: refcalc calc CASE.json)\n";
  [[maybe_unused]] const auto written = ::write(2, kNoDisplay, sizeof kNoDisplay - 1);
  ::_exit(1);
}

// Reading the system's font configuration is about a quarter of the start-up, and the
// toolkit does it only when the first field asks for a font. It is read on a thread of
// its own while the toolkit connects to the display, so the toolkit finds it read. Where
// the toolkit uses no fontconfig there is nothing to read early.
std::thread readFontConfiguration() {
  using Init = int (*)();
  const auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"));
  if (init == nullptr)
    return {};
  return std::thread([init] { init(); });
}

} // namespace

int main(int argc, char **argv) {
  // The command runs before any window toolkit starts and needs no display.
  if (argc > 1 && std::string_view(argv[1]) == "calc") {
    qInstallMessageHandler(quietForTheCommand);
    refcalc::CliHooks hooks;
    // --report-pdf: the report form's page painter, which starts its own offscreen
    // application for the PDF.
    hooks.writeReportPdf = refcalc::report::writeReportPdf;
    hooks.writeLoadReportPdf = refcalc::coldroom::ui::writeLoadReportPdf;
    hooks.writeDiagram = refcalc::diagram::writeDiagramForCli;
    hooks.writeTsDiagram = refcalc::diagram::writeTsDiagramForCli;
    return refcalc::runCalcCommand(argc - 1, argv + 1, hooks);
  }
  // `refcalc` checked the command line: nothing, or a file to open.
  std::string startFile;
  if (argc == 2)
    startFile = argv[1];

  refcalc::ui::prepareProcess();
  std::thread fontConfiguration = readFontConfiguration();
  const QtMessageHandler standard = qInstallMessageHandler(startUpMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(standard);
  QApplication::setApplicationName(QStringLiteral("Расчет холодильной установки"));
  QApplication::setFont(refcalc::ui::windowFont());
  // Qt's own dialogs (message box buttons, print preview, printer choice) in Russian.
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);
  // The main window's close ends the program even while other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);

  if (fontConfiguration.joinable())
    fontConfiguration.join(); // read once: the windows' fonts are looked up from here on
  refcalc::ui::createWindows();
  Form1->show();
  // `refcalc FILE`: a saved calculation opens in its window.
  if (!startFile.empty() && QFileInfo(QFile::decodeName(startFile.c_str())).isFile())
    refcalc::ui::openAtStart(startFile);
  const int rc = QApplication::exec();

  refcalc::ui::destroyWindows();
  return rc;
}
