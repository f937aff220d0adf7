#include "kit/WindowIO.h"

#include "kit/DropDown.h"
#include "kit/Messages.h"
#include "kit/NamedChild.h"
#include "kit/WarningsPane.h"
#include "kit/ProgramFolder.h"
#include "kit/UnitLayout.h"
#include "base/Errors.h"
#include "materials/MaterialPickers.h"
#include "kit/ReportList.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace refcalc::ui {

WidgetFields::WidgetFields(const QWidget *window, const double &evaporatorConductivity,
                           const double &condenserConductivity)
    : window_(window), evaporator_(evaporatorConductivity), condenser_(condenserConductivity) {}

WidgetFields::WidgetFields(const QWidget *window)
    : window_(window), evaporator_(kNoMaterial), condenser_(kNoMaterial) {}

std::string WidgetFields::text(const std::string &component) const {
  // A field the window does not have reads as an empty text, which the calculation then
  // reports as a failed conversion rather than ending the program.
  auto *field = namedChild<QLineEdit>(window_, QString::fromStdString(component));
  if (!field)
    return {};
  read_.push_back(field);
  return field->text().toStdString();
}

QLineEdit *WidgetFields::fieldQuotedBy(const std::string &boxText) const {
  const std::optional<std::string> quoted = quotedText(boxText);
  if (!quoted)
    return nullptr;
  for (auto it = read_.rbegin(); it != read_.rend(); ++it)
    if ((*it)->text().toStdString() == *quoted)
      return *it;
  return nullptr;
}

QLineEdit *WidgetFields::failedField(const ConversionError &error) const {
  if (error.field().empty())
    return fieldQuotedBy(error.text());
  return namedChild<QLineEdit>(window_, QString::fromStdString(error.field()));
}

std::optional<std::string> quotedText(const std::string &boxText) {
  for (const std::string tail :
       {"' is not a valid floating point value", "' is not a valid integer value"}) {
    if (boxText.size() > tail.size() && boxText.front() == '\'' &&
        boxText.compare(boxText.size() - tail.size(), tail.size(), tail) == 0)
      return boxText.substr(1, boxText.size() - tail.size() - 1);
  }
  return std::nullopt;
}

void focusFailedField(QLineEdit &field) {
  field.window()->activateWindow();
  field.setFocus(Qt::OtherFocusReason);
  field.selectAll();
}

int WidgetFields::itemIndex(const std::string &component) const {
  const auto *list = namedChild<QComboBox>(window_, QString::fromStdString(component));
  return list ? list->currentIndex() : -1;
}

std::string WidgetFields::refrigerant() const { return pickedRefrigerant(window_); }

std::vector<ListRow> WidgetFields::rows(const std::string &list) const {
  std::vector<ListRow> rows;
  const auto *table = namedChild<QTableWidget>(window_, QString::fromStdString(list));
  if (!table)
    return rows;
  for (int r = 0; r < table->rowCount(); ++r) {
    ListRow row;
    for (const QString &text : rowTexts(table, r))
      row.push_back(text.toStdString());
    rows.push_back(std::move(row));
  }
  return rows;
}

double WidgetFields::layerConductivity(int materialNumber) const {
  return insulationLayerConductivity(dataFolder(), materialNumber);
}

FormFields::LayerEntry WidgetFields::layerEntry(int materialNumber) const {
  InsulationEntry entry = insulationLayerEntry(dataFolder(), materialNumber);
  return {true, entry.present, std::move(entry.name), entry.conductivity};
}

namespace {

// The plain-text layout lets a line's shaped glyphs go after each layout and each paint,
// so every repaint and every cursor move shaped the line again. The memo's last lines,
// the ones a press rewrites, keep their glyphs (about 2 KB a line); older lines let them
// go, so a memo that grows press after press does not grow the memory with it.
void keepShapedLines(QTextDocument &doc) {
  constexpr int kKeptLines = 1000;
  int fromTheEnd = 0;
  for (QTextBlock b = doc.lastBlock(); b.isValid(); b = b.previous(), ++fromTheEnd) {
    QTextLayout *layout = b.layout();
    if (!layout)
      continue;
    if (fromTheEnd < kKeptLines) {
      if (!layout->cacheEnabled())
        layout->setCacheEnabled(true);
    } else if (layout->cacheEnabled()) {
      layout->setCacheEnabled(false);
      // An empty layout frees the glyphs; the line is laid out again when it is shown.
      layout->beginLayout();
      layout->endLayout();
    }
  }
}

// The lines an edit adds are laid out inside the edit, as the widget finds its scroll range
// from the last lines. Their glyphs are kept from that first layout on; set after the edit,
// the lines would be shaped once for the range and again for the paint.
class NewLinesKeepTheirGlyphs {
public:
  explicit NewLinesKeepTheirGlyphs(QTextDocument &doc)
      : connection_(QObject::connect(
            &doc, &QTextDocument::contentsChange, [&doc](int from, int, int added) {
              for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= from + added;
                   b = b.next())
                if (QTextLayout *layout = b.layout(); layout && !layout->cacheEnabled())
                  layout->setCacheEnabled(true);
            })) {}
  ~NewLinesKeepTheirGlyphs() { QObject::disconnect(connection_); }
  NewLinesKeepTheirGlyphs(const NewLinesKeepTheirGlyphs &) = delete;
  NewLinesKeepTheirGlyphs &operator=(const NewLinesKeepTheirGlyphs &) = delete;

private:
  QMetaObject::Connection connection_;
};

// The first line in view, its top, and the heights of the lines in view from there down.
struct LinesInView {
  int first = -1;
  qreal top = 0;
  std::vector<qreal> heights;
  bool operator==(const LinesInView &) const = default;
};

LinesInView linesInView(QPlainTextEdit &memo) {
  LinesInView lines;
  const QWidget *view = memo.viewport();
  QTextBlock block = memo.cursorForPosition(QPoint(0, 0)).block();
  lines.first = block.blockNumber();
  lines.top = memo.cursorRect(QTextCursor(block)).top();
  qreal top = lines.top;
  const QAbstractTextDocumentLayout *layout = memo.document()->documentLayout();
  for (; block.isValid() && top < view->height(); block = block.next()) {
    const qreal height = block.isVisible() ? layout->blockBoundingRect(block).height() : 0;
    lines.heights.push_back(height);
    top += height;
  }
  return lines;
}

// The lines in view among `blocks` (in ascending order) painted again, each by its own
// line's rect. `before` is what was in view before they were rewritten: when the view
// has moved, or a line in view has another height now and moves the lines under it, the
// whole view is painted again.
void repaintLines(QPlainTextEdit &memo, const std::vector<int> &blocks, const LinesInView &before) {
  if (blocks.empty())
    return;
  QWidget *view = memo.viewport();
  const LinesInView now = linesInView(memo);
  if (now != before) {
    view->update();
    return;
  }
  QTextBlock block = memo.document()->findBlockByNumber(now.first);
  qreal top = now.top;
  auto next = std::lower_bound(blocks.begin(), blocks.end(), now.first);
  for (const qreal height : now.heights) {
    if (next == blocks.end())
      break;
    if (block.blockNumber() == *next) {
      // A pixel over the line either way, as the widget pads a line it repaints itself.
      const int y = static_cast<int>(std::floor(top));
      view->update(
          QRect(0, y - 1, view->width(), static_cast<int>(std::ceil(top + height)) - y + 2));
      ++next;
    }
    top += height;
    block = block.next();
  }
}

// The last lines in view, each from its start: the cursor at the end of a line wider than the
// pane would scroll every line's beginning out of sight.
void showLastLines(QPlainTextEdit &memo) {
  memo.ensureCursorVisible();
  QScrollBar *across = memo.horizontalScrollBar();
  across->setValue(across->minimum());
}

} // namespace

WidgetOutput::WidgetOutput(QPlainTextEdit &memo, ReportColumns *report, WarningsPane *warnings)
    : memo_(memo), report_(report), warnings_(warnings),
      memoHasLines_(!memo.document()->isEmpty()) {}

WidgetOutput::~WidgetOutput() { flushMemo(); }

void WidgetOutput::memoClear() {
  pending_.clear();
  if (warnings_)
    warnings_->clear();
  // The memo changes when the lines are flushed, to as little as the new lines need.
  cleared_ = true;
}

void WidgetOutput::memoAdd(std::string_view line) {
  pending_.push_back(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void WidgetOutput::flushMemo() {
  if (cleared_) {
    setMemoLines(memo_, memoHasLines_, pending_);
    cleared_ = false;
    memoHasLines_ = !pending_.isEmpty();
    pending_.clear();
    return;
  }
  if (pending_.isEmpty())
    return;
  QTextDocument *doc = memo_.document();
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  // An empty document and a document of one empty line look the same to the text
  // widget, so a blank first line would be lost without counting it here.
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  const NewLinesKeepTheirGlyphs keep(*doc);
  cursor.beginEditBlock();
  if (memoHasLines_)
    cursor.insertBlock();
  cursor.insertText(pending_.join(QLatin1Char('\n'))); // each line a block, as one edit
  cursor.endEditBlock();
  doc->setUndoRedoEnabled(undo);
  keepShapedLines(*doc);
  pending_.clear();
  memoHasLines_ = true;
  memo_.setTextCursor(cursor);
  showLastLines(memo_);
}

void WidgetOutput::reportClear() {
  if (report_)
    report_->clear();
}

void WidgetOutput::rowAdd(const RowParts &row) {
  if (row.memo) {
    std::string line(row.memoPrefix);
    line += row.memoValue;
    memoAdd(line);
  }
  if (!row.report || !report_)
    return;
  report_->captions.emplace_back(row.caption);
  report_->values.emplace_back(row.reportValue);
}

void WidgetOutput::message(std::string text) {
  flushMemo();
  memo_.viewport()->repaint(); // painted now: the box's own loop may paint itself first
  showMessage(QString::fromStdString(text));
}

void WidgetOutput::failed(const UserError &error) {
  flushMemo();
  memo_.viewport()->repaint();
  showFailure(error);
}

void WidgetOutput::warningsAdd(const std::vector<Warning> &warnings) {
  if (warnings_)
    warnings_->add(warnings);
}

std::optional<CycleStatePoints> pressButton(const Press &press, const QWidget &window,
                                            QPlainTextEdit &memo, ReportColumns *report,
                                            const double &evaporatorConductivity,
                                            const double &condenserConductivity) {
  const WidgetFields fields(window, evaporatorConductivity, condenserConductivity);
  WidgetOutput out(memo, report,
                   namedChild<WarningsPane>(window, QString::fromLatin1(WarningsPane::ObjectName)));
  QLineEdit *failed = nullptr;
  runPress(
      [&] {
        try {
          press(fields, out);
        } catch (const ConversionError &e) {
          failed = fields.failedField(e);
          throw; // the box is shown as for any other error
        }
      },
      out);
  out.flushMemo();
  if (failed)
    focusFailedField(*failed);
  return out.cyclePoints();
}

void setMemoLines(QPlainTextEdit &memo, bool hasLines, const QStringList &lines) {
  QTextDocument *doc = memo.document();
  if (lines.isEmpty()) {
    if (hasLines || !doc->isEmpty())
      memo.clear();
    return;
  }
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  QTextCursor cursor(doc);
  const NewLinesKeepTheirGlyphs keep(*doc);
  std::vector<int> changed; // blocks whose text an edit replaced in place
  LinesInView before;
  if (!hasLines && doc->isEmpty()) {
    cursor.insertText(lines.join(QLatin1Char('\n'))); // each line a block, as one edit
  } else {
    QTextBlock block = doc->begin();
    qsizetype i = 0;
    {
      // One block's text as its own edit, so the layout redoes that line alone. The layout
      // reads such an edit as reaching into the next line and asks for the whole view to
      // be painted again; its asks are held, and the lines changed are painted by their
      // own rects below. A line of at most one character is laid out again at once, and
      // may then be the widest: the size is told again after the edits.
      const QSignalBlocker held(doc->documentLayout());
      for (; i < lines.size() && block.isValid(); ++i, block = block.next()) {
        if (block.text() == lines[i])
          continue;
        if (changed.empty())
          before = linesInView(memo); // as it stood, before the first line changes
        // Inside the edit the cursor does not lay the old line out to find its x.
        cursor.beginEditBlock();
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines[i]);
        cursor.endEditBlock();
        changed.push_back(block.blockNumber());
      }
    }
    if (!changed.empty()) {
      QAbstractTextDocumentLayout *layout = doc->documentLayout();
      emit layout->documentSizeChanged(layout->documentSize());
    }
    if (i < lines.size()) {
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(QLatin1Char('\n') + lines.mid(i).join(QLatin1Char('\n')));
    } else if (block.isValid()) {
      // Fewer lines than before: the rest goes, the last kept line's break with it.
      cursor.setPosition(block.previous().position() + block.previous().length() - 1);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
  }
  doc->setUndoRedoEnabled(undo);
  keepShapedLines(*doc);
  cursor.movePosition(QTextCursor::End);
  memo.setTextCursor(cursor);
  showLastLines(memo);
  repaintLines(memo, changed, before);
}

QStringList memoLines(const QPlainTextEdit &memo) {
  QStringList lines;
  const QTextDocument *doc = memo.document();
  if (doc->isEmpty() && doc->blockCount() == 1)
    return lines;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    lines.push_back(b.text());
  return lines;
}

namespace {

struct SharedReading {
  explicit SharedReading(const std::string &folder) : books(folder) {}
  BookReadings books;
  std::optional<QStringList> materialItems, insulationItems; // converted once, then shared
};
SharedReading *sharedReading = nullptr;

SharedReading *sharedFor(const std::string &folder) {
  return sharedReading != nullptr && sharedReading->books.folder() == folder ? sharedReading
                                                                             : nullptr;
}

QStringList listOf(const std::vector<std::string> &items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string &item : items)
    list.append(QString::fromStdString(item));
  return list;
}

// The picker's items: from the shared reading's list when it made one already.
QStringList itemsOf(const std::vector<std::string> &items, std::optional<QStringList> *shared) {
  if (shared == nullptr)
    return listOf(items);
  if (!*shared)
    *shared = listOf(items);
  return **shared;
}

} // namespace

SharedBookReading::SharedBookReading(const std::string &folder) : owner_(sharedReading == nullptr) {
  if (owner_)
    sharedReading = new SharedReading(folder);
}

SharedBookReading::~SharedBookReading() {
  if (!owner_)
    return;
  delete sharedReading;
  sharedReading = nullptr;
}

void pickSavedRefrigerant(QWidget &window, const std::string &folder) {
  std::string id;
  try {
    id = savedRefrigerant(folder);
  } catch (const UserError &) {
    // A compressor.ini too large to read: the material pickers, filled from it at the same
    // start, say so in their box; the window starts with R22.
  }
  pickRefrigerant(&window, id);
}

void fillPickerWidgets(QComboBox &evaporator, QComboBox &condenser, const std::string &folder) {
  SharedReading *shared = sharedFor(folder);
  MaterialPickersFill fill;
  try {
    fill = shared != nullptr ? shared->books.materialPickers() : fillMaterialPickers(folder);
  } catch (const UserError &e) { // a book too large to read: said once, the pickers stay empty
    showFailure(e);
    return;
  }
  const QStringList items = itemsOf(fill.items, shared ? &shared->materialItems : nullptr);
  setPickerItems(evaporator, items); // both share the one list
  setPickerItems(condenser, items);
  auto select = [](QComboBox &list, int index) {
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : -1);
  };
  select(evaporator, fill.evaporatorIndex);
  select(condenser, fill.condenserIndex);
}

double showMaterialIn(const std::string &folder, int index, QLabel *name, QLabel &specificHeat,
                      QLabel &conductivity, QLabel &density, QString *nameText) {
  MaterialView view{"none", "1", "1", "1", 1}; // as for a missing entry
  try {
    SharedReading *shared = sharedFor(folder);
    view = shared != nullptr ? shared->books.material(index) : showMaterial(folder, index);
  } catch (const UserError &) {
    // The book is too large to read; the picker's filling has said so already.
  }
  const QString materialName = QString::fromStdString(view.name);
  if (name)
    name->setText(materialName);
  specificHeat.setText(QString::fromStdString(view.specificHeat));
  conductivity.setText(QString::fromStdString(view.conductivity));
  density.setText(QString::fromStdString(view.density));
  if (nameText)
    *nameText = materialName;
  return view.conductivityValue;
}

void fillInsulationPickerWidget(QComboBox &picker, const std::string &folder) {
  SharedReading *shared = sharedFor(folder);
  InsulationPickerFill fill;
  try {
    fill = shared != nullptr ? shared->books.insulationPicker() : fillInsulationPicker(folder);
  } catch (const UserError &e) { // a book too large to read
    showFailure(e);
    fill.items.clear();
    fill.index = -1;
    shared = nullptr; // the empty list is not the book's
  }
  setPickerItems(picker, itemsOf(fill.items, shared ? &shared->insulationItems : nullptr));
  picker.setCurrentIndex(fill.index);
}

InsulationView insulationShown(const std::string &folder, int index) {
  InsulationView view{"none", "0", "0"}; // as for a missing entry
  try {
    SharedReading *shared = sharedFor(folder);
    view = shared != nullptr ? shared->books.insulation(index) : showInsulation(folder, index);
  } catch (const UserError &) {
    // The book is too large to read; filling the picker has said so already.
  }
  return view;
}

} // namespace refcalc::ui
