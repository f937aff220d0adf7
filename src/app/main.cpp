// The program: the headless `refcalc calc` command, or the ten windows.
#include "app/Unit1.h"
#include "app/UnitLayout.h"
#include "cli/CalcCommand.h"
#include "heatgain/ui/Unit4.h"
#include "heatgain/ui/Unit5.h"
#include "heatpump/ui/Unit6.h"
#include "materials/ui/Unit14.h"
#include "materials/ui/Unit16.h"
#include "materials/ui/Unit7.h"
#include "materials/ui/Unit8.h"
#include "report/ReportPage.h"
#include "report/Unit2.h"
#include "report/Unit3.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>

namespace {

// Destroys a window and clears its program-wide reference; the main window's
// destruction saves the pickers' selections.
template <class Window> void destroy(Window *&window) {
  delete window;
  window = nullptr;
}

} // namespace

int main(int argc, char **argv) {
  // The command runs before any window toolkit starts and needs no display.
  if (argc > 1 && std::string_view(argv[1]) == "calc") {
    refcalc::CliHooks hooks;
    // --report-pdf: the report form's page painter, which starts its own offscreen
    // application for the PDF.
    hooks.writeReportPdf = refcalc::report::writeReportPdf;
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

  // Each constructor sets its own reference first, so creation handlers may use it.
  Form1 = new TForm1;
  Form16 = new TForm16;
  Form14 = new TForm14;
  QRListForm = new TQRListForm;
  Form3 = new TForm3;
  Form4 = new TForm4;
  Form5 = new TForm5;
  Form6 = new TForm6;
  Form7 = new TForm7;
  Form8 = new TForm8;

  Form1->show();
  const int rc = QApplication::exec();

  // Later windows may still reach earlier ones while they go, so the last goes first.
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
  return rc;
}
