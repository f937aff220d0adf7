#pragma once
// Pictures for people: a painting on a canvas of logical pixels written as PNG, SVG or
// PDF, and the same painting fitted into a printer's page. Every file goes through a
// temporary file beside the target and is renamed over it only when complete.
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPagedPaintDevice;

namespace refcalc::plot {

enum class PictureFormat { Png, Svg, Pdf };

// By the file name's suffix (".png", ".svg", ".pdf", any case); nothing for another one.
std::optional<PictureFormat> pictureFormatOf(const QString &path);

// Paints inside `canvas` (origin 0,0, logical pixels).
using Painting = std::function<void(QPainter &, const QRectF &canvas)>;

// Writes the painting at `path`: PNG at `scale` device pixels per logical one, SVG with
// the canvas as its view box, PDF on one A4 landscape page with the canvas fitted in.
// False with "Unable to write to PATH" and the reason in `error`.
bool writePicture(const QString &path, PictureFormat format, QSize canvas, const Painting &paint,
                  QString &error, double scale = 1.0);

// Fits the canvas into the painter's `page` (device units) keeping its proportions,
// centred, and paints; the printer's pages and the PDF use it.
void paintFitted(QPainter &painter, const QRectF &page, QSize canvas, const Painting &paint);

// Sets A4 landscape with 10 mm margins: the page of a chart.
void setUpChartPage(QPagedPaintDevice &device);

// Fonts and pictures need a QGuiApplication. A headless command has none: the first
// call starts one on the offscreen platform (no display needed) for the rest of the run.
// False when another kind of application object runs.
bool ensureGuiApplication();

} // namespace refcalc::plot
