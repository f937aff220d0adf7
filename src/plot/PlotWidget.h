#pragma once
// A widget that shows one Plot: the mouse wheel zooms around the pointer, and the values
// under the pointer are announced while it moves over the frame.
#include "plot/Plot.h"

#include <QWidget>

#include <functional>

namespace refcalc::plot {

class PlotWidget : public QWidget {
  Q_OBJECT
public:
  explicit PlotWidget(QWidget *parent = nullptr);

  Plot &plot() { return plot_; }
  const Plot &plot() const { return plot_; }
  // Takes the chart and repaints.
  void setPlot(Plot plot);

  // The data frame in widget coordinates.
  QRectF frame() const;

  // Extra painting over the chart, in widget coordinates (for notes the owner writes).
  std::function<void(QPainter &, const QRectF &frame)> overlay;

  // Each notch of the wheel narrows (or widens) both axes by this factor.
  static constexpr double kWheelFactor = 0.8;

signals:
  // The axes' values under the pointer; pointerLeft when it leaves the frame.
  void pointerMoved(QPointF value);
  void pointerLeft();
  // The view changed by the wheel.
  void zoomed();

protected:
  void paintEvent(QPaintEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  Plot plot_;
};

} // namespace refcalc::plot
