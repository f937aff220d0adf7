#include "plot/Plot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace refcalc::plot {

namespace {

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

QFont scaledFont(const QFont &base, double factor, bool bold = false) {
  QFont f = base;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(base.pixelSize() * factor))));
  f.setBold(bold);
  return f;
}

} // namespace

void drawAnchoredText(QPainter &painter, QPointF anchor, Qt::Alignment alignment,
                      const QString &text, const QColor &halo) {
  const QFontMetricsF m(painter.font());
  const double w = m.horizontalAdvance(text);
  const double h = m.height();
  double left = anchor.x();
  if (alignment & Qt::AlignHCenter)
    left -= w / 2;
  else if (alignment & Qt::AlignRight)
    left -= w;
  double top = anchor.y();
  if (alignment & Qt::AlignVCenter)
    top -= h / 2;
  else if (alignment & Qt::AlignBottom)
    top -= h;
  const QRectF box(left, top, w + 1, h);
  if (halo.isValid())
    painter.fillRect(box.adjusted(-1, 0, 1, 0), halo);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

Plot::Plot() {
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
}

QRectF Plot::frameIn(const QRectF &area) const {
  const QFontMetricsF m(font);
  const double line = m.height();
  // Room for the widest lg p label ("0,01") or a long linear one, plus the axis title.
  const double left = m.horizontalAdvance(QStringLiteral("00000")) + 2 * line;
  const double bottom = 2.6 * line;
  const double top = (title.isEmpty() ? 0.8 : 2.0) * line;
  const double right = 1.5 * line;
  return area.adjusted(left, top, -right, -bottom);
}

QPointF Plot::toPixel(QPointF value, const QRectF &frame) const {
  return {frame.left() + x.fraction(value.x()) * frame.width(),
          frame.bottom() - y.fraction(value.y()) * frame.height()};
}

QPointF Plot::toValue(QPointF pixel, const QRectF &frame) const {
  return {x.valueAt((pixel.x() - frame.left()) / frame.width()),
          y.valueAt((frame.bottom() - pixel.y()) / frame.height())};
}

void Plot::paintGrid(QPainter &painter, const QRectF &frame) const {
  const QFontMetricsF m(painter.font());
  const double line = m.height();
  auto paintTicks = [&](const Axis &axis, bool horizontal) {
    for (const Tick &t : axis.ticks()) {
      const double f = axis.fraction(t.value);
      if (!std::isfinite(f) || f < -1e-9 || f > 1 + 1e-9)
        continue;
      QPen pen(t.major ? gridColour : minorGridColour, t.major ? 1.0 : 0.8);
      painter.setPen(pen);
      if (horizontal) {
        const double px = frame.left() + f * frame.width();
        painter.drawLine(QPointF(px, frame.top()), QPointF(px, frame.bottom()));
        if (!t.label.isEmpty()) {
          painter.setPen(Qt::black);
          drawAnchoredText(painter, QPointF(px, frame.bottom() + 3),
                           Qt::AlignHCenter | Qt::AlignTop, t.label);
        }
      } else {
        const double py = frame.bottom() - f * frame.height();
        painter.drawLine(QPointF(frame.left(), py), QPointF(frame.right(), py));
        if (!t.label.isEmpty()) {
          painter.setPen(Qt::black);
          drawAnchoredText(painter, QPointF(frame.left() - 4, py),
                           Qt::AlignRight | Qt::AlignVCenter, t.label);
        }
      }
    }
  };
  paintTicks(x, true);
  paintTicks(y, false);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  // Axis titles: under the frame, and turned along the left edge.
  drawAnchoredText(painter, QPointF(frame.center().x(), frame.bottom() + 1.3 * line),
                   Qt::AlignHCenter | Qt::AlignTop, x.title());
  painter.save();
  painter.translate(frame.left() - m.horizontalAdvance(QStringLiteral("00000")) - 0.6 * line,
                    frame.center().y());
  painter.rotate(-90);
  drawAnchoredText(painter, QPointF(0, 0), Qt::AlignHCenter | Qt::AlignBottom, y.title());
  painter.restore();
}

void Plot::paintSeries(QPainter &painter, const QRectF &frame) const {
  for (const Series &s : series) {
    painter.setPen(s.pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    bool open = false;
    bool seen = false;
    QPointF firstPixel, lastPixel;
    for (const QPointF &v : s.points) {
      const QPointF px = toPixel(v, frame);
      if (!finite(v) || !finite(px)) {
        open = false;
        continue;
      }
      if (open)
        path.lineTo(px);
      else
        path.moveTo(px);
      open = true;
      if (frame.contains(px)) {
        if (!seen)
          firstPixel = px;
        seen = true;
        lastPixel = px;
      }
    }
    painter.drawPath(path);
    if (!s.label.isEmpty() && seen) {
      painter.setPen(s.labelColour.isValid() ? s.labelColour : s.pen.color());
      const QPointF at = s.labelAnchor == LabelAnchor::Start ? firstPixel : lastPixel;
      drawAnchoredText(painter, at + s.labelOffset, s.labelAlignment, s.label, s.labelHalo);
    }
  }
}

void Plot::paintMarkers(QPainter &painter, const QRectF &frame) const {
  for (const Marker &mk : markers) {
    const QPointF px = toPixel(mk.at, frame);
    if (!finite(px))
      continue;
    painter.setPen(QPen(mk.colour, mk.hollow ? 1.6 : 1.0));
    painter.setBrush(mk.hollow ? QBrush(background) : QBrush(mk.colour));
    painter.drawEllipse(px, mk.radius, mk.radius);
    if (!mk.label.isEmpty()) {
      painter.setPen(mk.colour);
      drawAnchoredText(painter, px + mk.labelOffset, mk.labelAlignment, mk.label, mk.labelHalo);
    }
  }
}

void Plot::paintLegend(QPainter &painter, const QRectF &frame) const {
  std::vector<const Series *> entries;
  for (const Series &s : series)
    if (!s.legend.isEmpty())
      entries.push_back(&s);
  if (entries.empty())
    return;
  const QFontMetricsF m(painter.font());
  const double line = m.height();
  double width = 0;
  for (const Series *s : entries)
    width = std::max(width, m.horizontalAdvance(s->legend));
  const QRectF box(frame.right() - width - 3.5 * line, frame.top() + 0.5 * line, width + 3 * line,
                   line * (entries.size() + 0.5));
  painter.setPen(QPen(gridColour, 1.0));
  painter.setBrush(background);
  painter.drawRect(box);
  double y0 = box.top() + 0.25 * line;
  for (const Series *s : entries) {
    painter.setPen(s->pen);
    painter.drawLine(QPointF(box.left() + 0.3 * line, y0 + line / 2),
                     QPointF(box.left() + 1.8 * line, y0 + line / 2));
    painter.setPen(Qt::black);
    drawAnchoredText(painter, QPointF(box.left() + 2.2 * line, y0), Qt::AlignLeft | Qt::AlignTop,
                     s->legend);
    y0 += line;
  }
}

void Plot::paint(QPainter &painter, const QRectF &area) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  painter.fillRect(area, background);
  const QRectF frame = frameIn(area);
  if (!title.isEmpty()) {
    painter.setFont(scaledFont(font, 1.15, true));
    painter.setPen(Qt::black);
    drawAnchoredText(painter, QPointF(frame.center().x(), area.top() + 0.3 * font.pixelSize()),
                     Qt::AlignHCenter | Qt::AlignTop, title);
    painter.setFont(font);
  }
  paintGrid(painter, frame);
  painter.save();
  painter.setClipRect(frame);
  paintSeries(painter, frame);
  paintMarkers(painter, frame);
  painter.restore();
  paintLegend(painter, frame);
  painter.restore();
}

bool Plot::zoomAround(QPointF value, double factor) {
  if (!(factor > 0) || !std::isfinite(factor))
    return false;
  Axis nx = x;
  Axis ny = y;
  if (!nx.setRange(x.zoomedAround(value.x(), factor)) ||
      !ny.setRange(y.zoomedAround(value.y(), factor)))
    return false;
  x = nx;
  y = ny;
  return true;
}

bool Plot::showBox(QPointF a, QPointF b, double margin) {
  Axis nx = x;
  Axis ny = y;
  if (!nx.setRange(x.padded(a.x(), b.x(), margin)) || !ny.setRange(y.padded(a.y(), b.y(), margin)))
    return false;
  x = nx;
  y = ny;
  return true;
}

} // namespace refcalc::plot
