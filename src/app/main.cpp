// The program: the headless `refcalc calc` command, or the ten windows.
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "app/UnitLayout.h"
#include "cli/CalcCommand.h"
#include "diagram/PhDiagram.h"
#include "report/ReportPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>

int main(int argc, char **argv) {
  // The command runs before any window toolkit starts and needs no display.
  if (argc > 1 && std::string_view(argv[1]) == "calc") {
    refcalc::CliHooks hooks;
    // --report-pdf: the report form's page painter, which starts its own offscreen
    // application for the PDF.
    hooks.writeReportPdf = refcalc::report::writeReportPdf;
    hooks.writeDiagram = refcalc::diagram::writeDiagramForCli;
    return refcalc::runCalcCommand(argc - 1, argv + 1, hooks);
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Расчет холодильной установки"));
  QApplication::setFont(refcalc::ui::windowFont());
  // Qt's own dialogs (message box buttons, print preview, printer choice) in Russian.
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);
  // The main window's close ends the program even while other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);

  refcalc::ui::createWindows();
  Form1->show();
  // `refcalc FILE`: a saved calculation opens in its window.
  if (argc == 2 && QFileInfo(QFile::decodeName(argv[1])).isFile())
    refcalc::ui::openAtStart(argv[1]);
  const int rc = QApplication::exec();

  refcalc::ui::destroyWindows();
  return rc;
}
