#pragma once
// What the calculation windows hand the core: their fields as FormFields, their output
// pane, the report columns and the message box as CalcOutput, and the material pickers.
#include "base/Errors.h"
#include "calc/CalcIO.h"
#include "materials/MaterialPickers.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace refcalc::ui {

// The one adapter of every calculation window: field texts, list selections and list
// view rows, found by object name when the core asks; the conductivities and the
// insulation book are read at that moment too. A name the window does not have reads as
// an empty text (and no selection, no rows), which the calculation then reports as a
// failed conversion rather than ending the program.
class WidgetFields : public FormFields {
public:
  WidgetFields(const QWidget *window, const double &evaporatorConductivity,
               const double &condenserConductivity);
  WidgetFields(const QWidget &window, const double &evaporatorConductivity,
               const double &condenserConductivity)
      : WidgetFields(&window, evaporatorConductivity, condenserConductivity) {}
  // A window without material pickers (or none at all): both conductivities are 1.
  explicit WidgetFields(const QWidget *window);
  std::string text(const std::string &component) const override;
  int itemIndex(const std::string &component) const override;
  double evaporatorMaterialConductivity() const override { return evaporator_; }
  double condenserMaterialConductivity() const override { return condenser_; }
  std::vector<ListRow> rows(const std::string &list) const override;
  std::string refrigerant() const override;
  double layerConductivity(int materialNumber) const override;
  LayerEntry layerEntry(int materialNumber) const override;

  // The field whose conversion failed with `boxText`: of the fields read so far, the last
  // one whose text the box quotes (a calculation converts a text as soon as it reads it).
  QLineEdit *fieldQuotedBy(const std::string &boxText) const;
  // The field a conversion error names; for a reader that names none, the quoted one.
  QLineEdit *failedField(const ConversionError &error) const;

private:
  static constexpr double kNoMaterial = 1;
  const QWidget *window_;
  mutable std::vector<QLineEdit *> read_;
  const double &evaporator_;
  const double &condenser_;
};

class WarningsPane;

// Memo lines go to `memo`, report lines to `report` (none when null), boxes to showMessage,
// warnings to `warnings` (none when null), which clears with the memo.
// A press that clears the memo rewrites only the lines that differ from what the memo
// shows (see setMemoLines), and every line written before a box is on screen when the box
// appears.
class WidgetOutput : public CalcOutput {
public:
  WidgetOutput(QPlainTextEdit &memo, ReportColumns *report, WarningsPane *warnings = nullptr);
  ~WidgetOutput() override;
  WidgetOutput(const WidgetOutput &) = delete;
  WidgetOutput &operator=(const WidgetOutput &) = delete;
  // Puts the lines written so far into the memo.
  void flushMemo();
  void memoClear() override;
  void memoAdd(std::string_view line) override;
  void reportClear() override;
  void rowAdd(const RowParts &row) override;
  void message(std::string text) override;
  void failed(const UserError &error) override;
  void warningsAdd(const std::vector<Warning> &warnings) override;
  void cycle(const CycleStatePoints &points) override { cycle_ = points; }
  // The cycle of this press, if it reached the compressor calculation.
  const std::optional<CycleStatePoints> &cyclePoints() const { return cycle_; }

private:
  QPlainTextEdit &memo_;
  ReportColumns *report_;
  WarningsPane *warnings_;
  bool memoHasLines_;
  bool cleared_ = false; // the memo is to show pending_ alone
  QStringList pending_;
  std::optional<CycleStatePoints> cycle_;
};

using Press = std::function<void(const FormFields &, CalcOutput &)>;

// Runs one button of a calculation window into its memo, its warnings pane (found by its
// object name) and the report's columns (none: no report); a conversion error shows its box
// and ends the press. Returns the press's cycle, or nothing when it stopped before the
// compressor calculation.
std::optional<CycleStatePoints> pressButton(const Press &press, const QWidget &window,
                                            QPlainTextEdit &memo, ReportColumns *report,
                                            const double &evaporatorConductivity,
                                            const double &condenserConductivity);

// The text a conversion box quotes ("'3 000' is not a valid floating point value" gives
// "3 000"); none for another box.
std::optional<std::string> quotedText(const std::string &boxText);
// After a conversion box the user corrects the failed field: it takes the focus with its
// text selected, so typing replaces it.
void focusFailedField(QLineEdit &field);

// The memo's lines, one per text block (an empty memo has none).
QStringList memoLines(const QPlainTextEdit &memo);
// Makes the memo show exactly `lines`, with the cursor at the end. Lines that are already
// there stay untouched; each differing line is rewritten on its own, so the memo lays out
// and repaints just those, and the scroll bars stay as they are when the count is the same.
// `hasLines` tells a memo of one empty line from an empty one. The memo's own undo history
// is dropped, as a cleared memo drops it.
void setMemoLines(QPlainTextEdit &memo, bool hasLines, const QStringList &lines);

// While one lives, the pickers and material boxes of its data folder are filled from one
// reading of each book (refcalc::BookReadings): the windows the program makes at start-up
// read materials.mat and Insulator.mat once, not once a picker and once a material shown.
class SharedBookReading {
public:
  explicit SharedBookReading(const std::string &folder);
  ~SharedBookReading();
  SharedBookReading(const SharedBookReading &) = delete;
  SharedBookReading &operator=(const SharedBookReading &) = delete;

private:
  bool owner_ = false; // within another one, that one's reading is used
};

// Appends the materials of materials.mat in `folder` to both pickers and selects the
// saved items ("combo1", "combo4"); an index that names no item leaves no selection.
void fillPickerWidgets(QComboBox &evaporator, QComboBox &condenser, const std::string &folder);

// Selects in a calculation window's "Хладагент" the refrigerant the main window saved in
// compressor.ini of `folder`; "R22" when none (or one this program lacks) was saved.
void pickSavedRefrigerant(QWidget &window, const std::string &folder);

// Shows material `index` of materials.mat in the group box labels (name may be null)
// and returns its conductivity; the name is returned in `name`.
double showMaterialIn(const std::string &folder, int index, QLabel *name, QLabel &specificHeat,
                      QLabel &conductivity, QLabel &density, QString *nameText);

// Appends the insulations of Insulator.mat in `folder` to the heat-gain window's picker
// and selects the saved item ("combo2f4"); a book too large to read is said in a box and
// leaves the picker empty with no selection.
void fillInsulationPickerWidget(QComboBox &picker, const std::string &folder);
// Insulation `index` of Insulator.mat in `folder`; "none", "0", "0" when the book is too
// large to read (filling the picker has said so).
InsulationView insulationShown(const std::string &folder, int index);

} // namespace refcalc::ui
