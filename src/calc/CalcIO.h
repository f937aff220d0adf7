#pragma once
// How a calculation meets its window: it reads field texts, selections and the
// window's material conductivities through FormFields at the moment it converts
// them, and writes memo lines, report lines and boxes through CalcOutput. The
// windows, `refcalc calc` and the tests each provide their own pair.
#include "calc/Cycle.h"
#include "calc/Warning.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

namespace refcalc {

class FormFields {
public:
  virtual ~FormFields() = default;
  // Text of an edit field by its component name ("Edit3"), as it stands.
  virtual std::string text(const std::string &component) const = 0;
  // Selected item of a drop-down list ("ComboBox2"); -1 when nothing is selected.
  virtual int itemIndex(const std::string &component) const = 0;
  // The window's EvaporatorMaterialConductivity / CondenserMaterialConductivity, W/(m·K).
  virtual double evaporatorMaterialConductivity() const = 0;
  virtual double condenserMaterialConductivity() const = 0;
};

class CalcOutput {
public:
  virtual ~CalcOutput() = default;
  virtual void memoClear() = 0;
  // Lines are taken by value: a calculation hands over the text it just built.
  virtual void memoAdd(std::string line) = 0;
  // The report columns: QRMemo1 captions, QRMemo2 values. Clear and append only.
  virtual void reportClear() = 0;
  virtual void captionAdd(std::string line) = 0;
  virtual void valueAdd(std::string line) = 0;
  // One report line: its caption and its value, so the two columns stay aligned.
  virtual void reportPair(std::string caption, std::string value) {
    captionAdd(std::move(caption));
    valueAdd(std::move(value));
  }
  // A modal box with one text and an OK button.
  virtual void message(std::string text) = 0;
  // The cycle's state points, once a press has reached the compressor calculation.
  virtual void cycle(const CycleStatePoints &) {}
  // The validity warnings of a press, once it has ended (also when a conversion error
  // ends it). Only a press that has some calls this.
  virtual void warningsAdd(const std::vector<Warning> &) {}
};

// The two report columns as line lists.
struct ReportColumns {
  std::vector<std::string> captions; // QRMemo1
  std::vector<std::string> values;   // QRMemo2
  void clear() {
    captions.clear();
    values.clear();
  }
};

// Collects everything a calculation writes: the CLI's result and the tests' record.
class RecordingOutput : public CalcOutput {
public:
  std::vector<std::string> memo;
  ReportColumns report;
  std::vector<std::string> messages;
  std::optional<CycleStatePoints> cyclePoints;
  // As the window lists them: cleared with the memo, a repeated warning kept once.
  std::vector<Warning> warnings;

  void memoClear() override {
    memo.clear();
    warnings.clear();
  }
  void memoAdd(std::string line) override { memo.push_back(std::move(line)); }
  void reportClear() override { report.clear(); }
  void captionAdd(std::string line) override { report.captions.push_back(std::move(line)); }
  void valueAdd(std::string line) override { report.values.push_back(std::move(line)); }
  void message(std::string text) override { messages.push_back(std::move(text)); }
  void cycle(const CycleStatePoints &c) override { cyclePoints = c; }
  void warningsAdd(const std::vector<Warning> &more) override { appendWarnings(warnings, more); }
};

// A fixed set of field texts and selections, starting from nothing.
class MapFields : public FormFields {
public:
  std::unordered_map<std::string, std::string> texts;
  std::unordered_map<std::string, int> items;
  double evaporatorConductivity = 1;
  double condenserConductivity = 1;

  void setText(const std::string &component, const std::string &value);
  void setItem(const std::string &component, int index);

  std::string text(const std::string &component) const override;
  int itemIndex(const std::string &component) const override;
  double evaporatorMaterialConductivity() const override { return evaporatorConductivity; }
  double condenserMaterialConductivity() const override { return condenserConductivity; }
};

// Runs one button press the way the application runs a handler: a UserError that
// escapes it (a failed conversion, a refused write) becomes a box and ends the press.
void runPress(const std::function<void()> &press, CalcOutput &out);

} // namespace refcalc
