#include "app/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace refcalc::ui {

namespace {
MessagePresenter &presenter() {
  static MessagePresenter p;
  return p;
}
} // namespace

void showMessage(const QString &text) {
  if (presenter()) {
    presenter()(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void setMessagePresenter(MessagePresenter p) { presenter() = std::move(p); }

} // namespace refcalc::ui
