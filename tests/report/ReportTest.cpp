// The report page (PDF and raster), its preview, and the 3D window where no GL context
// can be made.
#include "app/Windows.h"
#include "ReportFixture.h"
#include "calc/FieldDefaults.h"
#include "../calc/UnitButtons.h"
#include "report/ReportPage.h"
#include "report/Unit2.h"
#include "report/Unit3.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <span>

using refcalc::ReportColumns;

namespace {

struct PdfPage {
  int pages = 0;
  QString size;      // pdfinfo's "Page size" line
  QStringList lines; // pdftotext -layout
};

PdfPage readPdf(const QString &path) {
  PdfPage page;
  const QString info = refcalc::test::runTool(QStringLiteral("pdfinfo"), {path});
  for (const QString &line : info.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("Pages:")))
      page.pages = line.mid(6).trimmed().toInt();
    if (line.startsWith(QLatin1String("Page size:")))
      page.size = line.mid(10).trimmed();
  }
  page.lines = refcalc::test::runTool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), path, QStringLiteral("-")})
                   .split(QLatin1Char('\n'));
  return page;
}

// The printed line that holds `caption` followed further right by `value`, or -1.
int lineWith(const QStringList &lines, const QString &caption, const QString &value, int from = 0) {
  for (int i = from; i < lines.size(); ++i) {
    const int at = lines[i].indexOf(caption);
    if (at < 0)
      continue;
    if (value.isEmpty())
      return i;
    const int valueAt = lines[i].indexOf(value, at + caption.size());
    // Another line of the table between them would mean they do not stand level.
    if (valueAt > at)
      return i;
  }
  return -1;
}

// Every caption with a value stands beside it, and the pairs come in column order.
void checkPairsBeside(const QStringList &lines, const ReportColumns &columns) {
  int from = 0;
  for (std::size_t i = 0; i < columns.captions.size() && i < columns.values.size(); ++i) {
    const QString caption = QString::fromStdString(columns.captions[i]).trimmed();
    const QString value = QString::fromStdString(columns.values[i]).trimmed();
    if (caption.isEmpty())
      continue;
    const int at = lineWith(lines, caption, value, from);
    QVERIFY2(at >= 0, qPrintable(QStringLiteral("line %1: \"%2\" not beside \"%3\"\n%4")
                                     .arg(i)
                                     .arg(caption, value, lines.join(QLatin1Char('\n')))));
    from = at;
  }
}

ReportColumns fixtureColumns() {
  ReportColumns c;
  auto add = [&c](const char *caption, const char *value) {
    c.captions.emplace_back(caption);
    c.values.emplace_back(value);
  };
  add("Холодопроизводительность (Вт)", "2000");
  add("", "");
  add("Испаритель", "");
  add("Габариты испарителя (мм)", "590*180*300");
  add("Завод труб", "с одной стороны");
  add("Температура кипения (С)", "-10,5");
  add("", "");
  add("Компрессор", "");
  add("Мощность компрессора (Вт)", "INF");
  return c;
}

// A window's fields at their start texts, with the given capacity and exchanger
// conductivity (W/(m·K)) and both lists on their first item.
refcalc::MapFields startFields(std::span<const refcalc::FieldDefault> defaults,
                               const char *capacity, double conductivity) {
  refcalc::MapFields f = refcalc::freshFields(
      defaults.data() == refcalc::heatPumpFieldDefaults().data() ? refcalc::WindowKind::HeatPump
                                                                 : refcalc::WindowKind::Unit);
  f.setText("Edit3", capacity);
  for (const char *list : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
    f.setItem(list, 0);
  f.evaporatorConductivity = conductivity;
  f.condenserConductivity = conductivity;
  return f;
}

// Dark pixels of a raster of the page inside a millimetre rectangle.
int darkPixels(const QImage &image, double pxPerMm, QRectF mm) {
  const QRect r(qRound(mm.left() * pxPerMm), qRound(mm.top() * pxPerMm),
                qRound(mm.width() * pxPerMm), qRound(mm.height() * pxPerMm));
  int dark = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128)
        ++dark;
  return dark;
}

bool rowHasInk(const QImage &image, int y, int x0, int x1) {
  for (int x = x0; x < x1; ++x)
    if (qGray(image.pixel(x, y)) < 128)
      return true;
  return false;
}

QImage rasterOf(const ReportColumns &columns, double pxPerMm) {
  QImage image(qRound(210 * pxPerMm), qRound(297 * pxPerMm), QImage::Format_RGB32);
  image.fill(Qt::gray); // the page must paint its own white sheet
  QPainter painter(&image);
  refcalc::report::paintReportPage(painter, QRectF(image.rect()), columns);
  return image;
}

} // namespace

class ReportTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // The windows' settings (the pickers' choices, the report's last PDF folder) go to a
  // temporary program folder, not to the build's; made before the windows, gone after them.
  refcalc::test::ProgramFolder data_;
  QStringList messages_;

  QString file(const char *name) const { return dir_.filePath(QLatin1String(name)); }

  PdfPage write(const ReportColumns &columns, const char *name) {
    std::string error;
    const QString path = file(name);
    if (!refcalc::report::writeReportPdf(columns, path.toStdString(), error))
      qWarning("writeReportPdf: %s", error.c_str());
    // For a look at the pages themselves.
    const QByteArray keep = qgetenv("REFCALC_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
      const QString copy = QString::fromLocal8Bit(keep) + QLatin1Char('/') + QLatin1String(name);
      QFile::remove(copy);
      QFile::copy(path, copy);
    }
    return readPdf(path);
  }

private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    refcalc::ui::setMessagePresenter([this](const QString &text) { messages_.append(text); });
  }
  void init() { messages_.clear(); }
  void cleanupTestCase() { refcalc::ui::setMessagePresenter({}); }

  void emptyReportHoldsTitleAndRuleOnly() {
    const PdfPage page = write({}, "empty.pdf");
    QCOMPARE(page.pages, 1);
    QVERIFY2(page.size.contains(QLatin1String("(A4)")), qPrintable(page.size));
    QStringList text;
    for (const QString &line : page.lines)
      if (!line.trimmed().isEmpty())
        text.append(line.trimmed());
    QCOMPARE(text, QStringList{refcalc::report::kReportTitle});

    const double k = 4; // pixels per millimetre
    const QImage image = rasterOf({}, k);
    // The rule: dark along its whole height, nothing either side of it.
    QVERIFY(darkPixels(image, k, QRectF(129.12, 32.5, 0.26, 246)) > 0);
    for (double y = 32; y < 279; y += 10)
      QVERIFY2(darkPixels(image, k, QRectF(129.0, y, 0.5, 1)) > 0, qPrintable(QString::number(y)));
    QCOMPARE(darkPixels(image, k, QRectF(127.5, 30, 1.2, 250)), 0);
    QCOMPARE(darkPixels(image, k, QRectF(130.3, 30, 1.2, 250)), 0);
    QCOMPARE(darkPixels(image, k, QRectF(129.0, 282, 1.0, 10)), 0); // ends at 279,66 mm
    // Empty columns, white paper; the title centred in its band.
    QCOMPARE(darkPixels(image, k, QRectF(19.05, 33.87, 103.98, 250.03)), 0);
    QCOMPARE(darkPixels(image, k, QRectF(137.58, 33.87, 57.41, 250.03)), 0);
    QCOMPARE(darkPixels(image, k, QRectF(0, 0, 210, 12.7)), 0);
    const int titleLeft = darkPixels(image, k, QRectF(12.7, 12.7, 92.34, 10.58));
    const int titleRight = darkPixels(image, k, QRectF(105.04, 12.7, 92.34, 10.58));
    QVERIFY(titleLeft > 100);
    QVERIFY2(qAbs(titleLeft - titleRight) < titleLeft / 4,
             qPrintable(QStringLiteral("%1 / %2").arg(titleLeft).arg(titleRight)));
  }

  void captionsStandBesideTheirValues() {
    const ReportColumns columns = fixtureColumns();
    const PdfPage page = write(columns, "pairs.pdf");
    QCOMPARE(page.pages, 1);
    QVERIFY(lineWith(page.lines, refcalc::report::kReportTitle, {}) >= 0);
    checkPairsBeside(page.lines, columns);
    // A heading has nothing beside it.
    const int heading = lineWith(page.lines, QStringLiteral("Испаритель"), {});
    QCOMPARE(page.lines[heading].trimmed(), QStringLiteral("Испаритель"));
  }

  void linesStandLevelInARaster() {
    // Both columns share top, font and line height: the ink of line i starts at one height.
    ReportColumns columns;
    for (int i = 0; i < 20; ++i) {
      columns.captions.push_back(i % 3 == 0 ? "" : "Ш");
      columns.values.push_back(i % 3 == 0 ? "" : "Ш");
    }
    const double k = 8;
    const QImage image = rasterOf(columns, k);
    for (int y = qRound(33.87 * k); y < qRound(120 * k); ++y) {
      const bool left = rowHasInk(image, y, qRound(19.05 * k), qRound(29.05 * k));
      const bool right = rowHasInk(image, y, qRound(137.58 * k), qRound(147.58 * k));
      QVERIFY2(left == right, qPrintable(QStringLiteral("row %1 mm").arg(y / k)));
    }
    QVERIFY(darkPixels(image, k, QRectF(19.05, 33.87, 10, 90)) > 0);
  }

  void fullEvaporatorRunPrintsEveryPairLevel() {
    const refcalc::MapFields in = startFields(refcalc::unitFieldDefaults(), "2000", 200);
    refcalc::RecordingOutput out;
    refcalc::runPress([&] { refcalc::unit::Button1Click(in, out); }, out);
    // The condenser's area message ends only the condenser; the compressor still writes.
    for (const std::string &m : out.messages)
      QVERIFY2(m.find("is not a valid") == std::string::npos, m.c_str());
    QVERIFY(std::find(out.report.captions.begin(), out.report.captions.end(), "Компрессор") !=
            out.report.captions.end());
    QCOMPARE(out.report.captions.size(), out.report.values.size());
    QVERIFY(out.report.captions.size() > 20);
    QCOMPARE(out.report.captions.front(), std::string("Холодопроизводительность (Вт)"));
    QCOMPARE(out.report.values.front(), std::string("2000"));

    const PdfPage page = write(out.report.columns(), "unit.pdf");
    QCOMPARE(page.pages, 1);
    QVERIFY(lineWith(page.lines, refcalc::report::kReportTitle, {}) >= 0);
    // Only what fits in the column prints; the pairs that do stand level.
    ReportColumns printed = out.report.columns();
    const std::size_t fits = 60;
    if (printed.captions.size() > fits) {
      printed.captions.resize(fits);
      printed.values.resize(fits);
    }
    checkPairsBeside(page.lines, printed);
    for (const char *heading : {"Испаритель", "Конденсатор", "Компрессор"}) {
      const auto at = std::find(out.report.captions.begin(), out.report.captions.end(), heading);
      if (at - out.report.captions.begin() < static_cast<long>(fits))
        QVERIFY2(lineWith(page.lines, QString::fromUtf8(heading), {}) >= 0, heading);
    }
  }

  void heatPumpRunKeepsTheTitle() {
    refcalc::RecordingOutput out;
    const refcalc::MapFields unit = startFields(refcalc::unitFieldDefaults(), "2000", 200);
    refcalc::runPress([&] { refcalc::unit::Button1Click(unit, out); }, out);
    const std::size_t unitLines = out.report.captions.size();
    const refcalc::MapFields pump = startFields(refcalc::heatPumpFieldDefaults(), "3000", 200);
    refcalc::runPress([&] { refcalc::heatpump::Button1Click(pump, out); }, out);
    QCOMPARE(out.report.captions.size(), out.report.values.size());
    QVERIFY(out.report.captions.size() > 0);
    QCOMPARE(out.report.values.front(), std::string("3000")); // replaced, not appended
    QVERIFY(out.report.captions.size() < unitLines + 10);

    const PdfPage page = write(out.report.columns(), "pump.pdf");
    QCOMPARE(page.pages, 1);
    QStringList text;
    for (const QString &line : page.lines)
      if (!line.trimmed().isEmpty())
        text.append(line.trimmed());
    QVERIFY(!text.isEmpty());
    QCOMPARE(text.front(), refcalc::report::kReportTitle);
    QVERIFY(text.at(1).startsWith(QStringLiteral("Холодопроизводительность (Вт)")));
    QVERIFY(text.at(1).endsWith(QStringLiteral("3000")));
  }

  void aLongReportStaysOnOnePage() {
    ReportColumns columns;
    for (int i = 1; i <= 200; ++i) {
      columns.captions.push_back("Строка " + std::to_string(i));
      columns.values.push_back("з" + std::to_string(i));
    }
    const PdfPage page = write(columns, "long.pdf");
    QCOMPARE(page.pages, 1);
    const QRegularExpression row(QStringLiteral("Строка (\\d+)\\s+з(\\d+)\\s*$"));
    int last = 0;
    for (const QString &line : page.lines) {
      const auto m = row.match(line);
      if (!m.hasMatch())
        continue;
      QCOMPARE(m.captured(1), m.captured(2)); // still level at the foot of the column
      QCOMPARE(m.captured(1).toInt(), last + 1);
      last = m.captured(1).toInt();
    }
    // 250,03 mm of 10 pt lines: some sixty lines, then the column is cut.
    QVERIFY2(last >= 55 && last <= 66, qPrintable(QString::number(last)));
    QVERIFY(!page.lines.join(QLatin1Char('\n')).contains(QStringLiteral("Строка 70")));
  }

  void aWrappedCaptionPushesItsColumnDown() {
    ReportColumns columns;
    columns.captions = {"Очень длинная подпись величины, которая не помещается в ширину "
                        "столбца подписей и переносится на следующую строку (Вт)",
                        "Вторая"};
    columns.values = {"1", "2"};
    const PdfPage page = write(columns, "wrap.pdf");
    QCOMPARE(page.pages, 1);
    const int first = lineWith(page.lines, QStringLiteral("Очень длинная"), QStringLiteral("1"));
    QVERIFY(first >= 0);
    // The value "2" prints on the wrapped part's line; "Вторая" one line lower.
    const int second = lineWith(page.lines, QStringLiteral("Вторая"), {});
    const int value2 = lineWith(page.lines, QStringLiteral("2"), {}, first + 1);
    QVERIFY(second > value2);
    QVERIFY(value2 > first);
  }

  void refusedPathLeavesNoFileAndSaysWhy() {
    std::string error;
    const QString missing = file("no-such-folder/r.pdf");
    QVERIFY(!refcalc::report::writeReportPdf(fixtureColumns(), missing.toStdString(), error));
    QVERIFY2(error.find("no-such-folder") != std::string::npos, error.c_str());
    QVERIFY(!QFile::exists(missing));

    // A page written over an older one replaces it in full.
    const QString path = file("again.pdf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1 << 20, 'x'));
    old.close();
    PdfPage page = write(fixtureColumns(), "again.pdf");
    QCOMPARE(page.pages, 1);
    QVERIFY(QFile(path).size() < (1 << 20));
    QVERIFY(QDir(dir_.path()).entryList({QStringLiteral("again*")}, QDir::Files).size() == 1);
  }

  void previewShowsASnapshotAndOpensOnce() {
    QRListForm = new TQRListForm;
    QRListForm->columns = fixtureColumns();
    QRListForm->preview();
    QPointer<QPrintPreviewDialog> dialog = QRListForm->previewDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::NonModal);
    QVERIFY(!dialog->isModal());

    // A calculation while the preview shows changes the columns, not the page on screen.
    QRListForm->columns.values[0] = "9999";
    QRListForm->preview(); // showing already: nothing
    QCOMPARE(QRListForm->previewDialog(), dialog.data());
    QCOMPARE(QRListForm->previewedColumns().values[0], std::string("2000"));

    // The toolbar's "save as PDF" writes that same page.
    auto *save = dialog->findChild<QAction *>(QStringLiteral("SaveAsPdf"));
    QVERIFY(save);
    QVERIFY(!save->text().isEmpty());
    const QString path = file("preview.pdf");
    QVERIFY(QRListForm->savePreviewPdf(path));
    const PdfPage page = readPdf(path);
    QCOMPARE(page.pages, 1);
    checkPairsBeside(page.lines, fixtureColumns());
    QVERIFY(!page.lines.join(QLatin1Char('\n')).contains(QStringLiteral("9999")));

    // A refused save shows its reason.
    QVERIFY(!QRListForm->savePreviewPdf(file("none/x.pdf")));
    QCOMPARE(messages_.size(), 1);
    // A device that takes no byte (/dev/full; as root a node of that device of our own,
    // so nothing could replace the machine's) is a failure too, not a saved page.
    QString full = QStringLiteral("/dev/full");
    if (::geteuid() == 0) {
      full = file("full");
      QCOMPARE(::mknod(full.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    }
    QVERIFY(!QRListForm->savePreviewPdf(full));
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_[1], QStringLiteral("Unable to write to ") + full +
                               QStringLiteral(": No space left on device"));
    QVERIFY(QFileInfo(full).exists() && !QFileInfo(full).isFile());

    // Closed, the next "Отчет" shows the columns as they are by then.
    dialog->close();
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QRListForm->preview();
    QVERIFY(QRListForm->previewDialog());
    QVERIFY(QRListForm->previewDialog()->isVisible());
    QCOMPARE(QRListForm->previewedColumns().values[0], std::string("9999"));
    delete QRListForm;
    QRListForm = nullptr;
  }

  void viewWithoutGLShowsTheNoticeAndKeepsItsState() {
    Form1 = new TForm1;
    refcalc::test::ensureViewFields(Form1);
    Form3 = new TForm3;
    QVERIFY(!TForm3::openGLAvailable());
    QVERIFY(Form3->notice() == nullptr); // made at the first showing

    Form3->show();
    QVERIFY(Form3->glView() == nullptr);
    QVERIFY(Form3->notice() != nullptr);
    QVERIFY(Form3->notice()->text().contains(QStringLiteral("OpenGL")));
    QVERIFY(Form3->notice()->isVisible());
    Form3->hide();
    Form3->show();
    QCOMPARE(Form3->findChildren<QLabel *>(QStringLiteral("NoGLNotice")).size(), 1);
    const QByteArray keep = qgetenv("REFCALC_SCREENSHOT_DIR");
    if (!keep.isEmpty())
      Form3->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/form3-offscreen.png"));
    QCOMPARE(Form3->view().columns, 6);
    QCOMPARE(Form3->view().rows, 10);

    for (int i = 0; i < 4; ++i)
      QTest::keyClick(Form3, Qt::Key_Left);
    for (int i = 0; i < 6; ++i)
      QTest::keyClick(Form3, Qt::Key_Right);
    QCOMPARE(Form3->view().turn, 350.0f);
    QTest::keyClick(Form3, Qt::Key_Up);
    QCOMPARE(Form3->view().tilt, 355.0f);
    QTest::keyClick(Form3, Qt::Key_Plus, Qt::NoModifier);
    QCOMPARE(Form3->view().zoom, 1.05);
    QTest::keyClick(Form3, Qt::Key_Minus, Qt::NoModifier);
    QVERIFY(qAbs(Form3->view().zoom - 1.0) < 1e-15);

    // Read at each showing, not while visible.
    refcalc::test::setEntry(1);
    Form3->show();
    QCOMPARE(Form3->view().rows, 10);
    Form3->hide();
    Form3->show();
    QCOMPARE(Form3->view().rows, 9);
    QCOMPARE(Form3->view().turn, 350.0f); // angles survive hiding

    // A field that is no number: the standard box, the counts stay.
    refcalc::test::setField("Edit39", QStringLiteral("3O"));
    Form3->hide();
    Form3->show();
    QCOMPARE(messages_, QStringList{QStringLiteral("'3O' is not a valid floating point value")});
    QCOMPARE(Form3->view().rows, 9);
    // The field to correct takes the focus in the main window, its text selected.
    auto *pitch = Form1->findChild<QLineEdit *>(QStringLiteral("Edit39"));
    QCOMPARE(Form1->focusWidget(), pitch);
    QCOMPARE(pitch->selectedText(), QStringLiteral("3O"));
    refcalc::test::setField("Edit39", QStringLiteral("30"));
    refcalc::test::setEntry(0);

    delete Form3;
    Form3 = nullptr;
    delete Form1;
    Form1 = nullptr;
  }

  // The view says its keys in a tooltip, over the drawing as over the window, with
  // nothing added to the window (the drawing fills it as before, the caption as it was);
  // Escape hides it, the angles and the zoom kept for the next showing.
  void viewSaysItsKeysAndEscapeHidesIt() {
    Form1 = new TForm1;
    refcalc::test::ensureViewFields(Form1);
    Form3 = new TForm3;
    Form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    QCOMPARE(Form3->windowTitle(), QStringLiteral("Form3"));
    QCOMPARE(Form3->size(), QSize(640, 480));
    QWidget *drawing = Form3->notice();
    QVERIFY(drawing);
    QCOMPARE(drawing->geometry(), Form3->rect());
    QCOMPARE(Form3->findChildren<QWidget *>().size(), 1);
    for (const QString &key : {QStringLiteral("Стрелки"), QStringLiteral("«+»"),
                               QStringLiteral("«-»"), QStringLiteral("Esc")})
      QVERIFY2(kViewKeysHint.contains(key), qPrintable(key));
    const QPoint inside = drawing->rect().center();
    QHelpEvent help(QEvent::ToolTip, inside, drawing->mapToGlobal(inside));
    QApplication::sendEvent(drawing, &help);
    QTRY_COMPARE(QToolTip::text(), kViewKeysHint);
    QToolTip::hideText();

    QTest::keyClick(Form3, Qt::Key_Left);
    QTest::keyClick(Form3, Qt::Key_Plus, Qt::NoModifier);
    QTest::keyClick(Form3, Qt::Key_Escape);
    QVERIFY(!Form3->isVisible());
    Form3->show();
    QCOMPARE(Form3->view().turn, 5.0f);
    QCOMPARE(Form3->view().zoom, 1.05);
    QCOMPARE(Form3->size(), QSize(640, 480));
    QVERIFY(messages_.isEmpty());

    delete Form3;
    Form3 = nullptr;
    delete Form1;
    Form1 = nullptr;
  }
};

QTEST_MAIN(ReportTest)
#include "ReportTest.moc"
