#pragma once
#include "calc/CalcIO.h"

#include <QWidget>

// Holder of the calculation report: never shown itself, only its page is previewed.
class TQRListForm : public QWidget {
  Q_OBJECT
public:
  explicit TQRListForm(QWidget *parent = nullptr);

  // QRMemo1 (captions) and QRMemo2 (values): the calculations clear and append.
  refcalc::ReportColumns columns;
};

extern TQRListForm *QRListForm;
