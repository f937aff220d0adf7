#pragma once
// The one way windows show a box: a modal message with one text, an OK button and the
// application title. Tests swap in a recorder, since a real modal box would block them.
#include <QString>

#include <functional>

namespace refcalc::ui {

using MessagePresenter = std::function<void(const QString &text)>;

void showMessage(const QString &text);
// An empty presenter restores the real box.
void setMessagePresenter(MessagePresenter presenter);

} // namespace refcalc::ui
