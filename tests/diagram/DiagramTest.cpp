// The lg p-h diagram: the SVG's structure, the PNG's pixels at the cycle's points, hollow
// points outside the checked range, the case without a press, and the window of each
// calculation window with its table, zoom, pointer values, pictures and printing.
#include "app/Windows.h"
#include "WindowChecks.h"

#include "app/Unit1.h"
#include "kit/WindowIO.h"
#include "base/Format.h"
#include "calc/CalcIO.h"
#include "calc/FluidChart.h"
#include "calc/FluidProps.h"
#include "calc/FieldDefaults.h"
#include "calc/PhChart.h"
#include "../calc/UnitButtons.h"
#include "diagram/DiagramForm.h"
#include "diagram/PhDiagram.h"
#include "fluids/Fluid.h"
#include "kit/UnitLayout.h"
#include "heatpump/ui/Unit6.h"
#include "report/Unit2.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

using namespace refcalc;
using namespace refcalc::test;

namespace {

// One drawn element of an SVG written by the painter: its kind, the colours of the group
// it stands in, its text or its number of points.
struct SvgItem {
  QString kind, stroke, fill, text;
  // Stays 0 for kinds other than path and polyline, so a test on the number of points passes over
  // texts and markers.
  int points = 0;
};

// Walks the file once and keeps a stack of open groups, so that an element gets the colours of the
// innermost group around it. A file that cannot be opened and one with broken XML both give an
// empty list, which is why the tests check for that before they count anything.
std::vector<SvgItem> readSvg(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QXmlStreamReader xml(&file);
  std::vector<SvgItem> items;
  std::vector<std::pair<QString, QString>> groups; // stroke, fill
  while (!xml.atEnd()) {
    xml.readNext();
    // Popping at the closing tag brings back the outer group's colours for the elements that
    // follow.
    if (xml.isEndElement() && xml.name() == QLatin1String("g") && !groups.empty())
      groups.pop_back();
    if (!xml.isStartElement())
      continue;
    const auto a = xml.attributes();
    if (xml.name() == QLatin1String("g")) {
      // A group without one of the attributes pushes an empty string; the colour of the group
      // outside it is not carried inward.
      groups.emplace_back(a.value(QLatin1String("stroke")).toString(),
                          a.value(QLatin1String("fill")).toString());
      continue;
    }
    SvgItem item;
    item.kind = xml.name().toString();
    if (!groups.empty()) {
      item.stroke = groups.back().first;
      item.fill = groups.back().second;
    }
    if (item.kind == QLatin1String("text")) {
      // A text's colour is taken from its own fill attribute and replaces the one copied from the
      // group.
      item.fill = a.value(QLatin1String("fill")).toString();
      // This reads on to the text's closing tag, so child elements are joined into the one string
      // and do not turn up as items of their own.
      item.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    } else if (item.kind == QLatin1String("path")) {
      // Counts coordinate pairs by their commas: "M1,2 L3,4" gives 2.
      item.points = static_cast<int>(a.value(QLatin1String("d")).count(QLatin1Char(',')));
    } else if (item.kind == QLatin1String("polyline")) {
      item.points = static_cast<int>(a.value(QLatin1String("points")).count(QLatin1Char(',')));
    }
    items.push_back(item);
  }
  // An error part way through drops the items already read, so a truncated picture cannot pass as
  // a smaller one.
  return xml.hasError() ? std::vector<SvgItem>{} : items;
}

// QColor::name() gives "#rrggbb", and the match is by exact string, so a fill written in another
// form would not be found.
QStringList textsIn(const std::vector<SvgItem> &items, const QColor &colour) {
  QStringList out;
  for (const SvgItem &i : items)
    if (i.kind == QLatin1String("text") && i.fill == colour.name())
      out << i.text;
  return out;
}

// Texts are joined in file order with a space between them, so a sentence drawn as several text
// elements can still be searched as a whole.
QString allText(const std::vector<SvgItem> &items) {
  QStringList out;
  for (const SvgItem &i : items)
    if (i.kind == QLatin1String("text"))
      out << i.text;
  return out.join(QLatin1Char(' '));
}

CycleStatePoints defaultCycle() { return cycleStatePoints(5, 55, 85); }

// The pixel of a state point on the written sheet.
QPoint pixelOf(const CycleStatePoint &s, const std::optional<CycleStatePoints> &cycle) {
  // The plot is built from the same optional cycle as the picture under test, because the marker's
  // pixel depends on the axes and frame of that very plot.
  const plot::Plot p = diagram::phPlot(cycle);
  const QRectF frame = p.frameIn(diagram::chartAreaOf(QRectF(QPointF(0, 0), diagram::kCanvas)));
  // The state holds h in J/kg and the axis runs in kJ/kg, hence the division by 1000; the pressure
  // goes in unchanged.
  return p.toPixel({s.h / 1000, s.p}, frame).toPoint();
}

// Wide limits instead of one exact colour leave room for smoothed edges. White fails on green and
// blue, and black fails on red.
bool isPointColour(const QColor &c) { return c.red() > 140 && c.green() < 70 && c.blue() < 70; }
bool isWhite(const QColor &c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }

// Turns line breaks and runs of spaces into single spaces, so a phrase is found even where the
// note was wrapped.
QString compact(QString s) { return s.simplified(); }

// A paint device that keeps where each text was drawn, with its pen's colour: the boxes of
// the labels as a reader sees them, whatever the device the sheet is painted on.
struct DrawnText {
  QString text;
  QRectF box;
  QColor colour;
};
class TextRecorder : public QPaintDevice {
public:
  explicit TextRecorder(QSize size) : size_(size) {}
  QPaintEngine *paintEngine() const override { return &engine_; }
  const std::vector<DrawnText> &texts() const { return engine_.texts; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
    case PdmWidth:
      return size_.width();
    case PdmHeight:
      return size_.height();
    case PdmWidthMM:
      return size_.width() * 254 / 960;
    case PdmHeightMM:
      return size_.height() * 254 / 960;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 96;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
    case PdmDepth:
      return 32;
    default:
      return 256;
    }
  }

private:
  class Engine : public QPaintEngine {
  public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override {
      if (state.state() & DirtyTransform)
        transform_ = state.transform();
      if (state.state() & DirtyPen)
        pen_ = state.pen();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override {
      const QFontMetricsF m(item.font());
      const QRectF box(p.x(), p.y() - m.ascent(), item.width(), m.ascent() + m.descent());
      texts.push_back({item.text(), transform_.mapRect(box), pen_.color()});
    }
    Type type() const override { return User; }
    std::vector<DrawnText> texts;

  private:
    QTransform transform_;
    QPen pen_;
  };
  mutable Engine engine_;
  QSize size_;
};

// The labels of lines and points as painted on the sheet (the black texts are the
// grid's, the table's and the notes').
std::vector<DrawnText> chartLabels(const plot::Plot &plot,
                                   const std::optional<CycleStatePoints> &cycle) {
  TextRecorder device(diagram::kCanvas);
  QPainter painter(&device);
  diagram::paintDiagramSheet(painter, QRectF(QPointF(0, 0), diagram::kCanvas), plot, cycle);
  painter.end();
  std::vector<DrawnText> labels;
  for (const DrawnText &t : device.texts())
    if (t.colour == diagram::kIsothermColour || t.colour == diagram::kQualityColour ||
        t.colour == diagram::kDomeColour || t.colour == diagram::kPointColour)
      labels.push_back(t);
  return labels;
}

// The labels of a fluid's sheet in one of its views.
std::vector<DrawnText> viewLabels(const plot::Plot &plot, diagram::DiagramView view,
                                  const CycleStatePoints &cycle) {
  TextRecorder device(diagram::kCanvas);
  QPainter painter(&device);
  diagram::paintDiagramSheet(painter, QRectF(QPointF(0, 0), diagram::kCanvas), plot, view,
                             cycle.refrigerant, cycle);
  painter.end();
  std::vector<DrawnText> labels;
  for (const DrawnText &t : device.texts())
    if (t.colour == diagram::kIsothermColour || t.colour == diagram::kQualityColour ||
        t.colour == diagram::kDomeColour || t.colour == diagram::kPointColour)
      labels.push_back(t);
  return labels;
}

// Every label inside the frame, over no other label and no point drawn in the frame; the
// points' own labels are handed back in `numbers`.
void expectLabelsApart(const plot::Plot &p, const QRectF &frame,
                       const std::vector<DrawnText> &labels, QStringList &numbers) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const DrawnText &a = labels[i];
    const QRectF inner = a.box.adjusted(0.5, 0.5, -0.5, -0.5);
    QVERIFY2(frame.contains(inner), qPrintable(a.text + " leaves the frame"));
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      QVERIFY2(!inner.intersects(labels[j].box.adjusted(0.5, 0.5, -0.5, -0.5)),
               qPrintable(a.text + " covers " + labels[j].text));
    for (const plot::Marker &m : p.markers) {
      const QPointF at = p.toPixel(m.at, frame);
      const QRectF disc(at - QPointF(m.radius, m.radius), QSizeF(2 * m.radius, 2 * m.radius));
      QVERIFY2(!frame.contains(at) || !inner.intersects(disc),
               qPrintable(a.text + " covers point " + m.label));
    }
    if (a.colour == diagram::kPointColour)
      numbers << a.text;
  }
}

// A press's cycle of a fluid through its equation, with the reached superheat and
// subcooling the exchangers of a sized unit give.
CycleStatePoints fluidCycle(const char *id, double t0, double tk, double td, double superheat,
                            double subcooling) {
  const auto f = fluidProps(id);
  CycleStatePoints c = cycleStatePoints(t0, tk, td, *f);
  addReachedStates(c, *f, superheat, subcooling);
  return c;
}

const fluids::Fluid &engine(const char *name) { return *fluids::find(name); }

} // namespace

class DiagramTest : public CalcWindowTest {
  Q_OBJECT
public:
  DiagramTest() : CalcWindowTest(DialogWatch::ModalOnly) {}

private:
  // Creates no folders, so a name such as "none/cycle.svg" points into a missing one, which the
  // refusal tests rely on.
  QString picture(const char *name) { return folder->top() + QLatin1Char('/') + name; }

  // The search covers the given window's children, so each main window yields its own diagram. A
  // null result means that the menu item made no form or left it hidden.
  TDiagramForm *openDiagram(QMainWindow *window) {
    window->findChild<QAction *>(QStringLiteral("N15"))->trigger();
    auto *form = window->findChild<TDiagramForm *>();
    return form && form->isVisible() ? form : nullptr;
  }

  // A missing cell becomes an empty string, so the list keeps one entry per column and can be
  // compared with a full row.
  static QStringList tableRow(QTableWidget *table, int row) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
      cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
  }

private slots:
  // Qt Test calls init before and cleanup after each test function, so no test builds on the
  // windows or files of another.
  void init() { beginCalcTest(); }
  void cleanup() { endCalcTest(); }

  void svgHasTheDomeTheIsothermsAndTheNumberedPoints() {
    QString error;
    const QString path = picture("cycle.svg");
    QVERIFY2(diagram::writeDiagramFile(defaultCycle(), path, error), qPrintable(error));
    const auto items = readSvg(path);
    QVERIFY(!items.empty());
    // The dome: the liquid and the vapour line, each one path of a hundred points.
    int domeLines = 0;
    for (const SvgItem &i : items)
      if ((i.kind == QLatin1String("path") || i.kind == QLatin1String("polyline")) &&
          i.stroke == diagram::kDomeColour.name() && i.points >= 100)
        ++domeLines;
    QCOMPARE(domeLines, 2);
    // The isotherms' names, but for the few left out where they would cover a point or
    // another name.
    const QStringList isothermLabels = textsIn(items, diagram::kIsothermColour);
    int named = 0;
    for (int t = -40; t <= 120; t += 10)
      named += isothermLabels.contains(QString::number(t) + QStringLiteral(" °C")) ? 1 : 0;
    QVERIFY2(named >= 13 && named == isothermLabels.size(), qPrintable(isothermLabels.join(", ")));
    QStringList numbers = textsIn(items, diagram::kPointColour);
    numbers.sort();
    QCOMPARE(numbers, QStringList({"1", "2", "2'", "3", "4"}));
    // Each number stands beside its filled marker.
    int filled = 0;
    for (const SvgItem &i : items)
      if ((i.kind == QLatin1String("ellipse") || i.kind == QLatin1String("circle")) &&
          i.fill == diagram::kPointColour.name())
        ++filled;
    QCOMPARE(filled, 5);
    // The table beside the chart, and the note under it.
    const QString text = allText(items);
    QVERIFY(text.contains(QStringLiteral("h, кДж/кг")));
    QVERIFY(text.contains(QStringLiteral("448,6")));
    QVERIFY(text.contains(QStringLiteral("0,32")));
    QVERIFY(compact(text).contains(QStringLiteral("построены по корреляциям")));
    QVERIFY(!compact(text).contains(QStringLiteral("Цикл не рассчитан")));
  }

  void withoutAPressTheDomeAndTheNote() {
    QString error;
    const QString path = picture("dome.svg");
    QVERIFY2(diagram::writeDiagramFile(std::nullopt, path, error), qPrintable(error));
    const auto items = readSvg(path);
    QVERIFY(!items.empty());
    QVERIFY(textsIn(items, diagram::kPointColour).isEmpty());
    int domeLines = 0;
    for (const SvgItem &i : items)
      if (i.stroke == diagram::kDomeColour.name() && i.points >= 100)
        ++domeLines;
    QCOMPARE(domeLines, 2);
    QVERIFY(compact(allText(items)).contains(QStringLiteral("Цикл не рассчитан")));
    QVERIFY(!allText(items).contains(QStringLiteral("Точка")));
  }

  void pngHasTheCycleWhereThePointsLie() {
    QString error;
    const QString path = picture("cycle.png");
    const CycleStatePoints c = defaultCycle();
    QVERIFY2(diagram::writeDiagramFile(c, path, error), qPrintable(error));
    const QImage image(path);
    // Has to hold before any pixel is read: pixelOf() computes in canvas units and takes one unit
    // as one pixel.
    QCOMPARE(image.size(), diagram::kCanvas);
    for (const auto &lp : cyclePointList(c)) {
      const QPoint at = pixelOf(lp.point, c);
      QVERIFY2(isPointColour(image.pixelColor(at)), lp.label);
    }
    // The line from 4 to 1 runs level along the boiling pressure.
    const QPoint four = pixelOf(c.expansionOutlet, c);
    const QPoint one = pixelOf(c.evaporatorOutlet, c);
    bool dark = false;
    // The midpoint is rounded to whole pixels and the line may fall on a neighbouring row, so
    // three rows are tried and one dark hit is enough.
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor mid = image.pixelColor((four + one) / 2 + QPoint(0, dy));
      dark = dark || (mid.red() < 70 && mid.green() < 70 && mid.blue() < 70);
    }
    QVERIFY(dark);
    // The sheet without a cycle has nothing of that colour there.
    const QString dome = picture("dome.png");
    QVERIFY(diagram::writeDiagramFile(std::nullopt, dome, error));
    const QImage empty(dome);
    // The positions are again computed with the cycle's plot, so these are the very pixels found
    // red above; this shows that the red came from the markers and not from the background.
    for (const auto &lp : cyclePointList(c))
      QVERIFY2(!isPointColour(empty.pixelColor(pixelOf(lp.point, c))), lp.label);
  }

  void pointOutsideTheCheckedRangeIsHollow() {
    // A discharge of 110 °C lies beyond the superheated vapour's 100 °C.
    const CycleStatePoints c = cycleStatePoints(5, 55, 110);
    QString error;
    const QString path = picture("hot.png");
    QVERIFY2(diagram::writeDiagramFile(c, path, error), qPrintable(error));
    const QImage image(path);
    const QPoint two = pixelOf(c.discharge, c);
    // The marker's centre must be white, while the ring around it keeps the point colour.
    QVERIFY(isWhite(image.pixelColor(two)));
    bool ring = false;
    // Steps right from the centre through 3 to 6 pixels, so the check does not depend on the exact
    // radius or pen width.
    for (int dx = 3; dx <= 6; ++dx)
      ring = ring || isPointColour(image.pixelColor(two + QPoint(dx, 0)));
    QVERIFY(ring);
    // Point 1 of the same picture stays filled: being out of range marks the single point, not the
    // whole cycle.
    QVERIFY(isPointColour(image.pixelColor(pixelOf(c.evaporatorOutlet, c))));
    QVERIFY(diagram::diagramNotes(c).contains(diagram::kOutOfRangeNote));
    QVERIFY(!diagram::diagramNotes(defaultCycle()).contains(diagram::kOutOfRangeNote));
    const plot::Plot p = diagram::phPlot(c);
    // The size is checked first because the loop indexes the markers. They follow the cycle's
    // order, so index 1 is point 2, the discharge.
    QCOMPARE(p.markers.size(), std::size_t(5));
    for (std::size_t i = 0; i < 5; ++i)
      QCOMPARE(p.markers[i].hollow, i == 1);
  }

  // Every name of a line and every number of a point stands wholly inside the frame and
  // covers no point and no other label, in the whole chart and around the cycle; the
  // points' numbers are all there.
  void labelsNeverOverlapPointsOrEachOther_data() {
    QTest::addColumn<double>("boiling");
    QTest::addColumn<double>("condensing");
    QTest::addColumn<double>("discharge");
    QTest::addColumn<bool>("close");
    const struct {
      const char *name;
      double t0, tk, td;
    } cycles[] = {{"default", 5, 55, 85},
                  {"hot discharge", 5, 55, 110},
                  {"cold room", -25, 45, 95},
                  {"condensing 30", 5, 30, 60},
                  {"beyond the chart", 5, 55, 145.5}};
    for (const auto &c : cycles) {
      QTest::newRow((std::string(c.name) + ", whole").c_str()) << c.t0 << c.tk << c.td << false;
      QTest::newRow((std::string(c.name) + ", close").c_str()) << c.t0 << c.tk << c.td << true;
    }
  }
  void labelsNeverOverlapPointsOrEachOther() {
    QFETCH(double, boiling);
    QFETCH(double, condensing);
    QFETCH(double, discharge);
    QFETCH(bool, close);
    const CycleStatePoints c = cycleStatePoints(boiling, condensing, discharge);
    plot::Plot p = diagram::phPlot(c);
    if (close)
      diagram::showCycleClosely(p, c);
    const QRectF frame = p.frameIn(diagram::chartAreaOf(QRectF(QPointF(0, 0), diagram::kCanvas)));
    const auto labels = chartLabels(p, c);
    QVERIFY(labels.size() >= 5);
    QStringList numbers;
    expectLabelsApart(p, frame, labels, numbers);
    if (QTest::currentTestFailed())
      return;
    const QStringList expected = discharge > 140 && !close
                                     ? QStringList({"1", "2'", "3", "4"})
                                     : QStringList({"1", "2", "2'", "3", "4"});
    numbers.sort();
    QCOMPARE(numbers, expected);
  }

  // A point beyond the chart's range is cut off at the frame in the SVG as in the PNG,
  // and the table says it lies outside the chart.
  void pointBeyondTheChartIsCutOffAndNamedInTheTable() {
    const CycleStatePoints c = cycleStatePoints(5, 55, 145.5);
    QVERIFY(c.discharge.h / 1000 > phChart().enthalpyMax);
    QString error;
    const QString path = picture("beyond.svg");
    QVERIFY2(diagram::writeDiagramFile(c, path, error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const plot::Plot p = diagram::phPlot(c);
    const QRectF frame = p.frameIn(diagram::chartAreaOf(QRectF(QPointF(0, 0), diagram::kCanvas)))
                             .adjusted(-1, -1, 1, 1);
    // Every point of the cycle's line and every marker lies inside the frame.
    QXmlStreamReader xml(&file);
    QStringList strokes;
    int markers = 0, cyclePoints = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement())
        continue;
      const auto a = xml.attributes();
      if (xml.name() == QLatin1String("g")) {
        strokes << a.value(QLatin1String("stroke")).toString();
        continue;
      }
      const QString stroke = strokes.isEmpty() ? QString() : strokes.last();
      if (xml.name() == QLatin1String("ellipse") || xml.name() == QLatin1String("circle")) {
        const QPointF at(a.value(QLatin1String("cx")).toDouble(),
                         a.value(QLatin1String("cy")).toDouble());
        if (stroke == diagram::kPointColour.name()) {
          ++markers;
          QVERIFY2(frame.contains(at),
                   qPrintable(QStringLiteral("marker at %1, %2").arg(at.x()).arg(at.y())));
        }
      }
      if (xml.name() == QLatin1String("path") && stroke == diagram::kCycleColour.name()) {
        const QString d = a.value(QLatin1String("d")).toString();
        static const QRegularExpression pair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
        for (auto m = pair.globalMatch(d); m.hasNext();) {
          const auto match = m.next();
          const QPointF at(match.captured(1).toDouble(), match.captured(2).toDouble());
          ++cyclePoints;
          QVERIFY2(frame.contains(at),
                   qPrintable(QStringLiteral("line at %1, %2").arg(at.x()).arg(at.y())));
        }
      }
    }
    QVERIFY(!xml.hasError());
    QCOMPARE(markers, 4);
    QVERIFY(cyclePoints >= 5);
    // The table: the row marked, the note under it naming the point.
    const auto rows = cycleTable(c);
    QVERIFY(rows[1].outsideChart);
    for (std::size_t i : {0, 2, 3, 4})
      QVERIFY(!rows[i].outsideChart);
    QCOMPARE(diagram::tablePointText(rows[1]), QStringLiteral("2*"));
    QCOMPARE(diagram::outsideChartNote(c),
             QStringLiteral("* Точка 2 лежит вне поля диаграммы и на ней не показана."));
    QVERIFY(diagram::outsideChartNote(defaultCycle()).isEmpty());
    const auto items = readSvg(path);
    QVERIFY(compact(allText(items)).contains(QStringLiteral("Точка 2 лежит вне поля диаграммы")));
  }

  void pdfIsOneLandscapePage() {
    QString error;
    const QString path = picture("cycle.pdf");
    QVERIFY2(diagram::writeDiagramFile(defaultCycle(), path, error), qPrintable(error));
    const QByteArray pdf = bytes(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    // The character after "Page" matters: a bare "/Type /Page" would also match the page tree's
    // "/Type /Pages" and count too many.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), qsizetype(1));
  }

  void unwritablePathIsRefusedAndNamed() {
    QString error;
    const QString missing = picture("none/cycle.svg");
    QVERIFY(!diagram::writeDiagramFile(defaultCycle(), missing, error));
    QVERIFY2(error.startsWith(QStringLiteral("Unable to write to ") + missing), qPrintable(error));
    // Here the folder exists and the suffix is what gets refused, and no file may be left behind.
    QVERIFY(!diagram::writeDiagramFile(defaultCycle(), picture("cycle.bmp"), error));
    QVERIFY(!QFile::exists(picture("cycle.bmp")));
  }

  // The main window: the table after a press is the press's numbers; a press that stops
  // before the compressor leaves the dome alone.
  // Each fluid's charts from its equation: the dome closes at the critical point of a pure
  // fluid, the frame suits the fluid (R717's enthalpies, R744's pressures), a pure fluid's
  // isotherms run level across the dome and a blend's fall from its bubble pressure to its
  // dew pressure, every point of them at the isotherm's own temperature.
  void fluidChartsFollowTheirEquations_data() {
    QTest::addColumn<QString>("fluid");
    for (const char *name : {"R134a", "R407C", "R744", "R717"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  void fluidChartsFollowTheirEquations() {
    QFETCH(QString, fluid);
    const fluids::Fluid &f = engine(fluid.toLatin1().constData());
    const bool blend = f.info().blend;
    const FluidChart &ph = fluidPhChart(f);
    QVERIFY(ph.liquidLine.size() > 100 && ph.vapourLine.size() > 100);
    if (!blend) {
      QCOMPARE(ph.liquidLine.back().x, ph.vapourLine.back().x);
      QVERIFY(std::abs(ph.liquidLine.back().y - f.info().pc / 1e5) < 0.01 * f.info().pc / 1e5);
    }
    // The whole dome inside the frame, and the critical pressure below its top.
    for (const auto *line : {&ph.liquidLine, &ph.vapourLine})
      for (const ChartPoint &p : *line)
        QVERIFY(p.x > ph.xMin && p.x < ph.xMax && p.y >= ph.yMin && p.y <= ph.yMax);
    QVERIFY(ph.yMax > f.info().pc / 1e5);
    if (fluid == QLatin1String("R744"))
      QVERIFY(ph.yMin > 3 && ph.yMax > 100);
    if (fluid == QLatin1String("R717"))
      QVERIFY(ph.xMax - ph.xMin > 3 * (phChart().enthalpyMax - phChart().enthalpyMin));
    int across = 0;
    for (const ChartCurve &c : ph.curves) {
      if (c.twoPhase.empty())
        continue;
      ++across;
      const ChartPoint &bubble = c.twoPhase.front(), &dew = c.twoPhase.back();
      QVERIFY(dew.x > bubble.x);
      if (blend)
        QVERIFY2(bubble.y > 1.02 * dew.y, qPrintable(QString::number(c.value)));
      else
        QCOMPARE(bubble.y, dew.y);
      for (const ChartPoint &p : c.twoPhase) {
        const double T = f.PH(p.y * 1e5, p.x * 1000).T - 273.15;
        QVERIFY2(std::abs(T - c.value) < 0.02, qPrintable(QString::number(c.value)));
      }
    }
    QVERIFY(across >= 6);
    // T-s: a pure fluid's isobars level across the dome, a blend's rising to the dew point.
    const FluidChart &ts = fluidTsChart(f);
    int isobars = 0;
    for (const ChartCurve &c : ts.curves) {
      if (c.twoPhase.empty())
        continue;
      ++isobars;
      const ChartPoint &bubble = c.twoPhase.front(), &dew = c.twoPhase.back();
      QVERIFY(dew.x > bubble.x);
      if (blend)
        QVERIFY(dew.y > bubble.y + 1);
      else
        QVERIFY(std::abs(dew.y - bubble.y) < 1e-6);
    }
    QVERIFY(isobars >= 2);
  }

  // A fluid's cycle on its own chart in both views: the method's five points and the two
  // reached states, each where the picture shows its marker, in the table with their
  // figures, and a blend's liquid and expansion outlet at their own temperatures.
  void fluidCycleOnItsCharts_data() {
    QTest::addColumn<QString>("fluid");
    QTest::addColumn<double>("t0");
    QTest::addColumn<double>("tk");
    QTest::addColumn<double>("td");
    QTest::newRow("R134a") << QStringLiteral("R134a") << 0.0 << 45.0 << 70.0;
    QTest::newRow("R407C") << QStringLiteral("R407C") << 5.0 << 55.0 << 85.0;
    QTest::newRow("R744") << QStringLiteral("R744") << -35.0 << 10.0 << 85.0;
  }
  void fluidCycleOnItsCharts() {
    QFETCH(QString, fluid);
    QFETCH(double, t0);
    QFETCH(double, tk);
    QFETCH(double, td);
    const CycleStatePoints c = fluidCycle(fluid.toLatin1().constData(), t0, tk, td, 6, 4);
    QCOMPARE(QString::fromStdString(c.refrigerant), fluid);
    QVERIFY(c.superheated && c.subcooled);
    const fluids::Fluid &f = engine(fluid.toLatin1().constData());
    const auto points = fluidCyclePoints(f, c);
    QStringList labels;
    for (const FluidCyclePoint &p : points)
      labels << QString::fromLatin1(p.label);
    QCOMPARE(labels, QStringList({"1", "1a", "2", "2'", "3", "3a", "4"}));
    QCOMPARE(points[1].t, t0 + 6);
    if (f.info().blend) {
      QVERIFY(points[4].t < tk - 3);                     // the bubble point at pk
      QVERIFY(points[6].t < t0 && points[6].t > t0 - 8); // inside the glide at p0
    } else {
      QCOMPARE(points[4].t, tk);
    }
    QCOMPARE(points[5].t, points[4].t - 4);
    for (const auto view : {diagram::DiagramView::Ph, diagram::DiagramView::Ts}) {
      const bool ts = view == diagram::DiagramView::Ts;
      const QString path = picture(ts ? "fluid-ts.png" : "fluid-ph.png");
      QString error;
      QVERIFY2(diagram::writeDiagramFile(view, c.refrigerant, c, path, error), qPrintable(error));
      const QImage image(path);
      QCOMPARE(image.size(), diagram::kCanvas);
      const plot::Plot p = diagram::diagramPlot(view, c.refrigerant, c);
      QVERIFY(p.title.contains(fluid));
      QCOMPARE(p.markers.size(), std::size_t(7));
      const QRectF frame = p.frameIn(diagram::chartAreaOf(QRectF(QPointF(0, 0), diagram::kCanvas)));
      for (const FluidCyclePoint &q : points) {
        const QPointF at = ts ? QPointF(q.s, q.t) : QPointF(q.h, q.p);
        QVERIFY2(isPointColour(image.pixelColor(p.toPixel(at, frame).toPoint())), q.label);
      }
      const auto rows = diagram::viewTable(view, c);
      QCOMPARE(rows.size(), std::size_t(7));
      for (const CycleTableRow &r : rows)
        QVERIFY2(!r.outsideChart, r.label.c_str());
      QCOMPARE(QString::fromStdString(rows[2].t), QString::number(td));
      QCOMPARE(diagram::viewHeaders(view)[3],
               ts ? QStringLiteral("s, кДж/(кг·К)") : QStringLiteral("h, кДж/кг"));
      QCOMPARE(
          QString::fromStdString(rows[5].h),
          QString::fromStdString(ts ? formatHundredths(points[5].s) : formatTenths(points[5].h)));
      const QStringList notes = diagram::diagramNotes(view, c.refrigerant, c);
      QVERIFY(notes.join(' ').contains(QStringLiteral("уравнению состояния ") + fluid));
      QVERIFY(notes.join(' ').contains(QStringLiteral("1a - пар после достигнутого перегрева")));
      QCOMPARE(notes.join(' ').contains(QStringLiteral("глайдом")), f.info().blend);
    }
    // Without the exchangers' figures the method's five points alone.
    const CycleStatePoints bare = cycleStatePoints(t0, tk, td, *fluidProps(fluid.toStdString()));
    QCOMPARE(diagram::viewTable(diagram::DiagramView::Ts, bare).size(), std::size_t(5));
    QVERIFY(!diagram::diagramNotes(diagram::DiagramView::Ph, bare.refrigerant, bare)
                 .join(' ')
                 .contains(QStringLiteral("1a")));
  }

  // A fluid's point beyond its chart is marked in the table and named under it, in either
  // view; its number is not written outside the frame.
  void fluidPointBeyondTheChartIsNamedInTheTable() {
    const CycleStatePoints c = fluidCycle("R744", -35, 10, 200, 5, 3);
    for (const auto view : {diagram::DiagramView::Ph, diagram::DiagramView::Ts}) {
      const auto rows = diagram::viewTable(view, c);
      QCOMPARE(rows.size(), std::size_t(7));
      for (std::size_t i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i].outsideChart, i == 2);
      QCOMPARE(diagram::tablePointText(rows[2]), QStringLiteral("2*"));
      QCOMPARE(diagram::viewOutsideNote(view, c),
               QStringLiteral("* Точка 2 лежит вне поля диаграммы и на ней не показана."));
      const plot::Plot p = diagram::diagramPlot(view, c.refrigerant, c);
      QStringList numbers;
      for (const DrawnText &t : viewLabels(p, view, c))
        if (t.colour == diagram::kPointColour)
          numbers << t.text;
      numbers.sort();
      QCOMPARE(numbers, QStringList({"1", "1a", "2'", "3", "3a", "4"}));
    }
  }

  // The labelling rules of the method's chart hold on every fluid's charts: inside the
  // frame, over no point and no other label, whole view and close.
  void fluidLabelsNeverOverlap_data() {
    QTest::addColumn<QString>("fluid");
    QTest::addColumn<double>("t0");
    QTest::addColumn<double>("tk");
    QTest::addColumn<bool>("ts");
    QTest::addColumn<bool>("close");
    const struct {
      const char *fluid;
      double t0, tk;
    } cases[] = {{"R407C", 5, 55}, {"R744", -35, 10}, {"R717", -10, 40}, {"R22-EOS", 5, 55}};
    for (const auto &k : cases)
      for (const bool ts : {false, true})
        for (const bool close : {false, true})
          QTest::newRow(
              (std::string(k.fluid) + (ts ? " T-s" : " p-h") + (close ? " close" : "")).c_str())
              << QString::fromLatin1(k.fluid) << k.t0 << k.tk << ts << close;
  }
  void fluidLabelsNeverOverlap() {
    QFETCH(QString, fluid);
    QFETCH(double, t0);
    QFETCH(double, tk);
    QFETCH(bool, ts);
    QFETCH(bool, close);
    const auto view = ts ? diagram::DiagramView::Ts : diagram::DiagramView::Ph;
    const CycleStatePoints c = fluidCycle(fluid.toLatin1().constData(), t0, tk, 90, 5, 3);
    plot::Plot p = diagram::diagramPlot(view, c.refrigerant, c);
    if (close)
      diagram::showCycleClosely(p, view, c);
    const QRectF frame = p.frameIn(diagram::chartAreaOf(QRectF(QPointF(0, 0), diagram::kCanvas)));
    const auto labels = viewLabels(p, view, c);
    QStringList numbers;
    expectLabelsApart(p, frame, labels, numbers);
    if (QTest::currentTestFailed())
      return;
    QVERIFY2(numbers.size() >= 5, qPrintable(numbers.join(", ")));
    QVERIFY(labels.size() >
            static_cast<std::size_t>(numbers.size()) + 5); // the lines are named too
  }

  // The main window: the table after a press is the press's numbers; a press that stops
  // before the compressor leaves the dome alone.
  void mainWindowDiagramFollowsEachPress() {
    // The constructor sets the global Form1, through which the window is used from here on.
    new TForm1;
    Form1->show();
    TDiagramForm *form = openDiagram(Form1);
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Диаграмма lg p-h"));
    QVERIFY(!form->isModal());
    auto *table = form->findChild<QTableWidget *>(QStringLiteral("CycleTable"));
    auto *note = form->findChild<QLabel *>(QStringLiteral("DiagramNote"));
    auto *zoom = form->findChild<QPushButton *>(QStringLiteral("CycleZoomButton"));
    QVERIFY(table && note && zoom);
    QVERIFY(note->text().contains(diagram::kNoCycleNote));
    QVERIFY(!zoom->isEnabled());
    // Without a cycle the cells have no items at all, so a null pointer is the sign of an empty
    // table.
    QVERIFY(!table->item(0, 0));

    Form1->findChild<QLineEdit *>(QStringLiteral("Edit23"))->setText(QStringLiteral("90"));
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
    QVERIFY(form->cycle().has_value());
    // The same numbers as the calculation records for the same fields.
    MapFields fields;
    for (const FieldDefault &d : unitFieldDefaults())
      fields.setText(d.component, d.text);
    // Must follow the loop, which would otherwise put the default text back over the 90.
    fields.setText("Edit23", "90");
    RecordingOutput record;
    // Runs the button's calculation without a window, giving the expected values independently of
    // what the form displays.
    unit::Button4Click(fields, record);
    QVERIFY(record.cyclePoints.has_value());
    const auto rows = cycleTable(*record.cyclePoints);
    for (int r = 0; r < 5; ++r) {
      const CycleTableRow &row = rows[static_cast<std::size_t>(r)];
      QCOMPARE(tableRow(table, r),
               QStringList({QString::fromStdString(row.label), QString::fromStdString(row.t),
                            QString::fromStdString(row.p), QString::fromStdString(row.h),
                            QString::fromStdString(row.quality)}));
    }
    QCOMPARE(tableRow(table, 1).at(1), QStringLiteral("90"));
    // The table's texts are rounded; this compares the number behind them.
    QCOMPARE(form->cycle()->discharge.h, record.cyclePoints->discharge.h);
    QVERIFY(!note->text().contains(diagram::kNoCycleNote));
    QVERIFY(zoom->isEnabled());

    // "Цикл крупно" shows the cycle's points, closer; "Вся диаграмма" the whole chart.
    auto *chart = form->findChild<plot::PlotWidget *>(QStringLiteral("PhChart"));
    QTest::mouseClick(zoom, Qt::LeftButton);
    const plot::Range h = chart->plot().x.range();
    // The width is in kJ/kg, the unit of the axis; the loop below makes sure that the closer view
    // still holds all the points.
    QVERIFY(h.max - h.min < 250);
    for (const auto &lp : cyclePointList(*form->cycle())) {
      QVERIFY(lp.point.h / 1000 > h.min && lp.point.h / 1000 < h.max);
      QVERIFY(lp.point.p > chart->plot().y.range().min && lp.point.p < chart->plot().y.range().max);
    }
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("WholeChartButton")),
                      Qt::LeftButton);
    QCOMPARE(chart->plot().x.range().min, phChart().enthalpyMin);
    QCOMPARE(chart->plot().y.range().max, phChart().pressureMax);

    // The values under the pointer: over point 1, saturated vapour at 5 °C.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const CycleStatePoint &one = form->cycle()->evaporatorOutlet;
    // Moving 20 kJ/kg left of point 1 enters the two-phase region, where pressure alone fixes the
    // temperature, so about 5 °C is expected there.
    const QPointF at = chart->plot().toPixel({one.h / 1000 - 20, one.p}, chart->frame());
    // Straight to the chart: the offscreen platform's cursor belongs to no window.
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the status label can be read on the next line without
    // waiting.
    QApplication::sendEvent(chart, &move);
    auto *status = form->findChild<QLabel *>(QStringLiteral("PointerStatus"));
    QVERIFY2(status->text().contains(QStringLiteral("t = ")), qPrintable(status->text()));
    QVERIFY(status->text().contains(QStringLiteral("бар")));
    // Half a pixel of lg p away from the boiling pressure: a few tenths of a kelvin.
    const QString t =
        status->text().section(QStringLiteral("t = "), 1).section(QLatin1Char(' '), 0, 0);
    QVERIFY2(std::abs(QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() - 5) < 0.5,
             qPrintable(status->text()));

    // A conversion error of Edit23 ends the compressor before its cycle: the dome alone.
    Form1->findChild<QLineEdit *>(QStringLiteral("Edit23"))->setText(QStringLiteral("абв"));
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
    // The earlier cycle must be cleared, not left standing beside fields it no longer belongs to.
    QVERIFY(!form->cycle().has_value());
    QVERIFY(!table->item(0, 0));
    QVERIFY(note->text().contains(diagram::kNoCycleNote));
    QCOMPARE(messages->texts.size(), qsizetype(1));
  }

  // A press before the window is first opened is shown when it opens; the heat pump's
  // window has a diagram of its own.
  void heatPumpWindowHasItsOwnDiagram() {
    new TForm1;
    new TForm6;
    Form6->show();
    // The press comes before the diagram form is asked for, so the window has to keep the cycle
    // until then.
    QTest::mouseClick(Form6->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
    TDiagramForm *form = openDiagram(Form6);
    QVERIFY(form);
    QVERIFY(form->cycle().has_value());
    QCOMPARE(form->cycle()->condenserOutlet.t, 30.0);
    // The main window exists too, and a press in the other window must not give it a diagram.
    QVERIFY(!Form1->findChild<TDiagramForm *>());
    auto *table = form->findChild<QTableWidget *>(QStringLiteral("CycleTable"));
    // Row 3 is point 3, since 2' takes row 2; column 1 is the temperature.
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("30"));
  }

  // The main window's diagram of another fluid: that fluid's chart with its seven points,
  // the T-s view at the switch, and the method's chart again for R22.
  void windowDrawsTheChosenFluidInBothViews() {
    new TForm1;
    Form1->show();
    auto *picker = Form1->findChild<QComboBox *>(QString::fromLatin1(ui::kRefrigerantPicker));
    QVERIFY(picker);
    chooseByKeys(picker, picker->findData(QStringLiteral("R407C")));
    Form1->findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("2000"));
    TDiagramForm *form = openDiagram(Form1);
    QVERIFY(form);
    // Before a press: the chosen fluid's chart, without a cycle.
    QVERIFY(!form->cycle().has_value());
    QCOMPARE(form->fluid(), std::string("R407C"));
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(form->cycle().has_value());
    QCOMPARE(form->fluid(), std::string("R407C"));
    auto *table = form->findChild<QTableWidget *>(QStringLiteral("CycleTable"));
    auto *chart = form->findChild<plot::PlotWidget *>(QStringLiteral("PhChart"));
    auto *note = form->findChild<QLabel *>(QStringLiteral("DiagramNote"));
    QVERIFY(chart->plot().title.contains(QStringLiteral("R407C")));
    QCOMPARE(chart->plot().x.range().max, fluidPhChart(engine("R407C")).xMax);
    const bool reached = form->cycle()->superheated && form->cycle()->subcooled;
    QVERIFY(reached);
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(tableRow(table, 1).at(0), QStringLiteral("1a"));
    QCOMPARE(tableRow(table, 5).at(0), QStringLiteral("3a"));
    QVERIFY(note->text().contains(QStringLiteral("R407C")));

    auto *ts = form->findChild<QPushButton *>(QStringLiteral("TsViewButton"));
    QVERIFY(ts);
    QTest::mouseClick(ts, Qt::LeftButton);
    QCOMPARE(form->view(), diagram::DiagramView::Ts);
    QCOMPARE(chart->plot().x.title(), QStringLiteral("s, кДж/(кг·К)"));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("s, кДж/(кг·К)"));
    const auto rows = diagram::viewTable(diagram::DiagramView::Ts, *form->cycle());
    QCOMPARE(tableRow(table, 6).at(3), QString::fromStdString(rows[6].h));
    QVERIFY(form->savePicture(picture("window-ts.png")));
    QCOMPARE(QImage(picture("window-ts.png")).size(), diagram::kCanvas);

    // Back to R22 with the T-s view on: R22's equation drawn, the method's five points.
    chooseByKeys(picker, 0);
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
    QCOMPARE(form->fluid(), std::string());
    QCOMPARE(table->rowCount(), 5);
    QVERIFY(note->text().contains(QStringLiteral("уравнения состояния R22")));
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("PhViewButton")),
                      Qt::LeftButton);
    QCOMPARE(chart->plot().x.range().min, phChart().enthalpyMin);
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("h, кДж/кг"));
    QVERIFY(note->text().contains(QStringLiteral("построены по корреляциям")));
  }

  void windowSavesPicturesAndPrints() {
    new TForm1;
    Form1->show();
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
    TDiagramForm *form = openDiagram(Form1);
    QVERIFY(form);
    for (const char *name : {"w.png", "w.svg", "w.pdf"}) {
      QVERIFY(form->savePicture(picture(name)));
      QVERIFY(bytes(picture(name)).size() > 1000);
    }
    QVERIFY(messages->texts.isEmpty());
    QVERIFY(!form->savePicture(picture("none/w.png")));
    QCOMPARE(messages->texts.size(), qsizetype(1));
    QVERIFY(messages->texts[0].startsWith(QStringLiteral("Unable to write to ")));
    QCOMPARE(messages->kinds, QStringList({"error"}));
    // The print preview of the report's kind, not modal, with the diagram's page.
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("PrintButton")),
                      Qt::LeftButton);
    QVERIFY(form->previewDialog());
    QTRY_VERIFY(form->previewDialog()->isVisible());
    QVERIFY(!form->previewDialog()->isModal());
    form->previewDialog()->close();
  }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(DiagramTest)
#include "DiagramTest.moc"
