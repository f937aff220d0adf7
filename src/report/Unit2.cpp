#include "report/Unit2.h"

TQRListForm *QRListForm = nullptr;

TQRListForm::TQRListForm(QWidget *parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("QRListForm"));
}
