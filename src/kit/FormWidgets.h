#pragma once
// The small widgets the newer windows build their forms from, each named for the tests and
// the saved layouts.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace refcalc::ui::form {

QPushButton *button(QWidget *parent, const char *name, const QString &text);
QLineEdit *edit(QWidget *parent, const QString &name, const QString &text, int width = 60);
// A caption whose Alt letter moves the focus to `buddy`.
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy);

} // namespace refcalc::ui::form
