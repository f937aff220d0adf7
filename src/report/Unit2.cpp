#include "report/Unit2.h"

#include "app/Messages.h"
#include "report/ReportPage.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QIcon>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

TQRListForm *QRListForm = nullptr;

TQRListForm::TQRListForm(QWidget *parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("QRListForm"));
}

TQRListForm::~TQRListForm() {
  delete previewDialog_.data();
  delete printer_;
}

void TQRListForm::preview() {
  QCoreApplication::processEvents();
  if (building_ || (previewDialog_ && previewDialog_->isVisible()))
    return;
  building_ = true;
  // The page shows the lines as they are now; a calculation run while the preview is
  // open changes the columns but not the page on screen.
  previewed_ = columns;
  delete previewDialog_.data();
  if (printer_ == nullptr) {
    printer_ = new QPrinter(QPrinter::HighResolution);
    refcalc::report::setUpReportPrinter(*printer_);
  }
  auto *dialog = new QPrintPreviewDialog(printer_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("ReportPreview"));
  dialog->setWindowModality(Qt::NonModal);
  connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
    QPainter painter(printer);
    refcalc::report::paintReportPage(painter, refcalc::report::paperRectOf(*printer), previewed_);
  });
  if (auto *toolBar = dialog->findChild<QToolBar *>()) {
    toolBar->addSeparator();
    auto *save = toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                                    QStringLiteral("Сохранить в PDF"));
    save->setObjectName(QStringLiteral("SaveAsPdf"));
    save->setToolTip(QStringLiteral("Сохранить страницу в файл PDF"));
    connect(save, &QAction::triggered, this, &TQRListForm::saveAsPdfClick);
  }
  previewDialog_ = dialog;
  dialog->show();
  building_ = false;
}

bool TQRListForm::savePreviewPdf(const QString &path) {
  std::string error;
  if (refcalc::report::writeReportPdf(previewed_, path.toStdString(), error))
    return true;
  refcalc::ui::showMessage(QString::fromStdString(error));
  return false;
}

void TQRListForm::saveAsPdfClick() {
  QString path = QFileDialog::getSaveFileName(previewDialog_, QStringLiteral("Сохранить в PDF"),
                                              QString(), QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty())
    return;
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    path += QStringLiteral(".pdf");
  savePreviewPdf(path);
}
