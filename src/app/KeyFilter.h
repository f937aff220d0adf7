#pragma once
// The numeric key filter of the calculation fields and the ceramic dialogs (Edit9KeyPress):
// a typed full stop becomes a comma; only digits, comma and backspace pass. It looks at
// typed characters only: pasted text and a second comma go through.
#include <QObject>

class QLineEdit;

namespace refcalc::ui {

class NumericKeyFilter : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // Installs the filter on the field; the filter is owned by the field.
  static void install(QLineEdit *field);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace refcalc::ui
