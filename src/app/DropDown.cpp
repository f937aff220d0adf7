#include "app/DropDown.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace refcalc::ui {

void fitDropDown(QComboBox &picker) {
  QAbstractItemView *view = picker.view();
  const QFontMetrics metrics(view->font());
  int widest = 0;
  for (int i = 0; i < picker.count(); ++i) {
    const QString text = picker.itemText(i);
    picker.setItemData(i, text, Qt::ToolTipRole);
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  // Room for the item's own margins, the frame and a scroll bar of a long list.
  const int extra = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                    2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width() + 16;
  view->setMinimumWidth(std::max(picker.width(), widest + extra));
}

} // namespace refcalc::ui
