#include "coldroom/ui/LoadReport.h"

#include "base/Format.h"
#include "plot/Plot.h"
#include "plot/PlotExport.h"
#include "report/ReportPage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace refcalc::coldroom::ui {

namespace {

constexpr double kMargin = report::kReportMargin; // mm

// The chart's canvas on the page, logical pixels: wide enough for the names and labels.
constexpr QSize kChartCanvas(760, 430);

QString shareLabel(const LoadShare &s) {
  if (!std::isfinite(s.share))
    return QStringLiteral("—");
  return QString::fromStdString(formatTenthsKeepingInf(s.share) + " % · " +
                                formatTenthsKeepingInf(s.value) + " Вт");
}

} // namespace

void paintLoadChart(QPainter &painter, const QRectF &area, const std::vector<LoadShare> &shares) {
  plot::Plot p;
  painter.save();
  painter.setFont(p.font);
  const QFontMetricsF m(p.font);
  double low = 0, high = 10;
  double nameWidth = 0;
  for (const LoadShare &s : shares) {
    nameWidth = std::max(nameWidth, m.horizontalAdvance(QString::fromUtf8(s.name)));
    if (std::isfinite(s.share)) {
      low = std::min(low, s.share);
      high = std::max(high, s.share);
    }
  }
  // Room at the bars' ends for their labels; the axis starts at zero unless a load is negative.
  const double span = high - low;
  p.x = plot::Axis(plot::Scale::Linear, QStringLiteral("доля суммарной нагрузки, %"),
                   {low < 0 ? low - 0.35 * span : 0, high + 0.45 * span});
  const int n = std::max<int>(1, static_cast<int>(shares.size()));
  p.y = plot::Axis(plot::Scale::Linear, QString(), {0.5, n + 0.5});
  // The names stand where the value axis's numbers would: the area gives them the room.
  const double ownLeft = m.horizontalAdvance(QStringLiteral("00000")) + 2 * m.height();
  const QRectF plotArea = area.adjusted(std::max(0.0, nameWidth + 10 - ownLeft), 0, 0, 0);
  painter.fillRect(area, p.background);
  p.paint(painter, plotArea);
  const QRectF frame = p.frameIn(plotArea);
  // Over the value axis's numbers and title, above the numbers of the share axis.
  painter.fillRect(QRectF(area.left(), frame.top() - m.height(), frame.left() - area.left() - 1,
                          frame.height() + m.height() + 1),
                   p.background);
  if (shares.empty()) {
    painter.setPen(Qt::black);
    plot::drawAnchoredText(painter, frame.center(), Qt::AlignCenter,
                           QStringLiteral("Нажмите «Рассчитать»"));
  }
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const LoadShare &s = shares[i];
    const double y = static_cast<double>(shares.size() - i); // the first load on top
    const QPointF base = p.toPixel({0, y}, frame);
    painter.setPen(Qt::black);
    plot::drawAnchoredText(painter, QPointF(frame.left() - 6, base.y()),
                           Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(s.name));
    double end = 0;
    if (std::isfinite(s.share)) {
      const QRectF bar =
          QRectF(p.toPixel({0, y + 0.32}, frame), p.toPixel({s.share, y - 0.32}, frame))
              .normalized();
      // The margin is not a load of its own: drawn paler.
      painter.fillRect(bar, s.row == RowId::ColdRoomSafety ? QColor(170, 170, 170)
                                                           : QColor(60, 110, 170));
      end = std::max(0.0, s.share);
    }
    plot::drawAnchoredText(painter, p.toPixel({end, y}, frame) + QPointF(5, 0),
                           Qt::AlignLeft | Qt::AlignVCenter, shareLabel(s));
  }
  painter.restore();
}

void LoadChartWidget::setShares(std::vector<LoadShare> shares) {
  shares_ = std::move(shares);
  update();
}

void LoadChartWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintLoadChart(painter, QRectF(rect()), shares_);
}

void paintLoadReport(QPainter &painter, const QRectF &paper, const LoadReport &report) {
  painter.save();
  const double unitsPerMm = report::beginPaper(painter, paper);
  auto mm = [unitsPerMm](double left, double top, double width, double height) {
    return QRectF(left * unitsPerMm, top * unitsPerMm, width * unitsPerMm, height * unitsPerMm);
  };
  painter.setPen(Qt::black);
  painter.setFont(report::reportFont(18));
  painter.drawText(mm(kMargin, kMargin + 1, 184.6, 8), Qt::AlignHCenter | Qt::AlignTop,
                   kLoadReportTitle);
  painter.setFont(report::reportFont(10));
  painter.drawText(mm(19, 27, 172, 6), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(report.heading));

  // One line a row: the caption, its value and, for a load, its share of the total.
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double line = metrics.height() * 1.25 / unitsPerMm;
  double top = 36;
  painter.fillRect(mm(19, top - 1.2, 172, 0.26), Qt::black);
  for (std::size_t i = 0; i < report.captions.size(); ++i) {
    const QString value =
        i < report.values.size() ? QString::fromStdString(report.values[i]) : QString();
    painter.drawText(mm(19, top, 120, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(report.captions[i]));
    painter.drawText(mm(140, top, 25, line), Qt::AlignRight | Qt::AlignVCenter, value);
    if (i < report.shares.size() && std::isfinite(report.shares[i].share))
      painter.drawText(
          mm(166, top, 25, line), Qt::AlignRight | Qt::AlignVCenter,
          QString::fromStdString(formatTenthsKeepingInf(report.shares[i].share) + " %"));
    top += line;
  }
  painter.fillRect(mm(19, top + 0.8, 172, 0.26), Qt::black);

  plot::paintFitted(painter, mm(19, top + 10, 172, 120), kChartCanvas,
                    [&report](QPainter &chart, const QRectF &canvas) {
                      paintLoadChart(chart, canvas, report.shares);
                    });
  painter.restore();
}

void setUpLoadReportPrinter(QPrinter &printer) { report::setUpReportPrinter(printer); }

bool writeLoadReportPdf(const LoadReport &report, const std::string &path, std::string &error) {
  return report::writePagePdf(
      path, kLoadReportTitle,
      [&report](QPainter &painter, const QRectF &paper) {
        paintLoadReport(painter, paper, report);
      },
      error);
}

} // namespace refcalc::coldroom::ui
