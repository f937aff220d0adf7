#include "kit/FormWidgets.h"

namespace refcalc::ui::form {

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QLineEdit *edit(QWidget *parent, const QString &name, const QString &text, int width) {
  auto *e = new QLineEdit(text, parent);
  e->setObjectName(name);
  e->setFixedWidth(width);
  return e;
}

QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy) {
  auto *l = new QLabel(text, parent);
  l->setBuddy(buddy);
  return l;
}

} // namespace refcalc::ui::form
