#include "plot/PlotWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace refcalc::plot {

PlotWidget::PlotWidget(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(320, 240);
  setFocusPolicy(Qt::WheelFocus);
}

void PlotWidget::setPlot(Plot plot) {
  plot_ = std::move(plot);
  update();
}

QRectF PlotWidget::frame() const { return plot_.frameIn(QRectF(rect())); }

void PlotWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  plot_.paint(painter, QRectF(rect()));
  if (overlay) {
    painter.setFont(plot_.font);
    overlay(painter, frame());
  }
}

void PlotWidget::wheelEvent(QWheelEvent *event) {
  const QRectF f = frame();
  const QPointF at = event->position();
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0 || !f.contains(at)) {
    event->ignore();
    return;
  }
  if (plot_.zoomAround(plot_.toValue(at, f), std::pow(kWheelFactor, notches))) {
    update();
    emit zoomed();
  }
  event->accept();
}

void PlotWidget::mouseMoveEvent(QMouseEvent *event) {
  const QRectF f = frame();
  if (f.contains(event->position()))
    emit pointerMoved(plot_.toValue(event->position(), f));
  else
    emit pointerLeft();
  QWidget::mouseMoveEvent(event);
}

void PlotWidget::leaveEvent(QEvent *event) {
  emit pointerLeft();
  QWidget::leaveEvent(event);
}

} // namespace refcalc::plot
