#include "app/DropDown.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <numeric>
#include <vector>

namespace refcalc::ui {

void fitDropDown(QComboBox &picker) {
  QAbstractItemView *view = picker.view();
  const QFontMetrics metrics(view->font());
  const int count = picker.count();
  // One change notice for the whole list instead of one per item: a book of 100 000
  // entries would otherwise take seconds to show its window.
  QAbstractItemModel *model = picker.model();
  {
    const QSignalBlocker quiet(model);
    for (int i = 0; i < count; ++i)
      picker.setItemData(i, picker.itemText(i), Qt::ToolTipRole);
  }
  if (count > 0)
    emit model->dataChanged(model->index(0, picker.modelColumn()),
                            model->index(count - 1, picker.modelColumn()), {Qt::ToolTipRole});
  // Shaping every text of a long list takes seconds too: beyond a few thousand items only
  // the texts longest in characters are measured, which are the widest in practice (the
  // full name is in the tooltip in any case).
  constexpr int kMeasureAll = 2000;
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  if (count > kMeasureAll) {
    std::vector<qsizetype> length(order.size());
    for (int i = 0; i < count; ++i)
      length[static_cast<size_t>(i)] = picker.itemText(i).size();
    std::partial_sort(order.begin(), order.begin() + kMeasureAll, order.end(),
                      [&length](int a, int b) {
                        return length[static_cast<size_t>(a)] > length[static_cast<size_t>(b)];
                      });
    order.resize(kMeasureAll);
  }
  int widest = 0;
  for (const int i : order)
    widest = std::max(widest, metrics.horizontalAdvance(picker.itemText(i)));
  // Room for the item's own margins, the frame and a scroll bar of a long list.
  const int extra = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                    2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width() + 16;
  view->setMinimumWidth(std::max(picker.width(), widest + extra));
}

} // namespace refcalc::ui
