#pragma once
// How a calculation meets its window: it reads field texts, selections, list rows and
// the window's material conductivities through FormFields at the moment it converts
// them, and writes memo lines, report lines and boxes through CalcOutput. Every
// calculation window uses this one pair; the windows, `refcalc calc` and the tests
// each provide theirs.
#include "base/Errors.h"
#include "calc/Cycle.h"
#include "calc/Warning.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace refcalc {

enum class RowId : std::uint8_t; // calc/ResultSheet.h

// One row of a list view: its caption, then its sub-items, all text as the list holds it.
using ListRow = std::vector<std::string>;

class FormFields {
public:
  virtual ~FormFields() = default;
  // Text of an edit field by its component name ("Edit3"), as it stands.
  virtual std::string text(const std::string &component) const = 0;
  // The same text for a reader that only looks at it, valid while the fields stay as
  // they are: a source that holds its texts gives a view of its own; by default the text
  // is asked for through text() and kept in `scratch`.
  virtual std::string_view textView(std::string_view component, std::string &scratch) const;
  // Selected item of a drop-down list ("ComboBox2"); -1 when nothing is selected.
  virtual int itemIndex(const std::string &component) const = 0;
  // The window's EvaporatorMaterialConductivity / CondenserMaterialConductivity, W/(m·K);
  // a window without material pickers has none (1).
  virtual double evaporatorMaterialConductivity() const { return 1; }
  virtual double condenserMaterialConductivity() const { return 1; }
  // The rows of a list view ("ListView1"); none for a window without it.
  virtual std::vector<ListRow> rows(const std::string &list) const;
  // The same rows for a reader that only looks at them, valid while the fields stay as
  // they are: a source that holds its lists gives a view of its own; by default the rows
  // are asked for through rows() and kept in `scratch`.
  virtual std::span<const ListRow> rowsView(const std::string &list,
                                            std::vector<ListRow> &scratch) const;
  // The refrigerant the unit presses take, by its id ("R22", "R22-EOS", "R134a").
  virtual std::string refrigerant() const { return std::string(MethodR22); }
  // Conductivity of insulation material `materialNumber` (Insulator.mat), read at the
  // press; 1 when missing.
  virtual double layerConductivity(int materialNumber) const;
  // That entry as a press reads it, once: its conductivity and, to check it against the
  // name a layer row shows, whether there is a book to ask (`known`) and whether it has
  // the entry, by `name`. By default only the conductivity, from layerConductivity.
  struct LayerEntry {
    bool known = false;
    bool present = false;
    std::string name;
    double conductivity = 1;
  };
  virtual LayerEntry layerEntry(int materialNumber) const;
};

class CalcOutput {
public:
  virtual ~CalcOutput() = default;
  virtual void memoClear() = 0;
  // One memo line that is no result line; an output that stores lines copies the text
  // into storage of its own.
  virtual void memoAdd(std::string_view line) = 0;
  // The report columns: QRMemo1 captions, QRMemo2 values. Clear and append only.
  virtual void reportClear() = 0;
  // One result line in its parts: the memo line is `memoPrefix` then `memoValue` (none
  // when `memo` is false), the report pair `caption` and `reportValue` (none when `report`
  // is false), so the two report columns stay aligned. `row` is the sheet row it is, with
  // `value` its figure in the row's unit, for an output that keeps results by identity;
  // none for the one result line that is no sheet row (the fluid a press takes). A sheet
  // row's prefix and caption are its definition's and its values printed in the row's
  // formats: an output that escapes its texts may know from `row` which of them need
  // looking at. An output writes the parts where they go, joined or not.
  struct RowParts {
    bool memo = false, report = false;
    std::string_view memoPrefix, memoValue;
    std::string_view caption, reportValue;
    std::optional<RowId> row;
    double value = 0;
  };
  virtual void rowAdd(const RowParts &row) = 0;
  // A modal box with one text and an OK button.
  virtual void message(std::string text) = 0;
  // The box of an error that ended a press; a window tells the platform's standard error
  // box from the program's own checks by the error's kind.
  virtual void failed(const UserError &error);
  // The cycle's state points, once a press has reached the compressor calculation.
  virtual void cycle(const CycleStatePoints &) {}
  // The validity warnings of a press, once it has ended (also when a conversion error
  // ends it). The unit presses call it only when they have some; the heat gain on every
  // press, its window showing the last press's.
  virtual void warningsAdd(const std::vector<Warning> &) {}
  // A press with a results window of its own (the heat gain's) brings it up before its
  // first line.
  virtual void showResults() {}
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

// A list of text lines kept in one buffer, each line a stretch of it: a list cleared and
// filled again press after press reuses its storage and allocates nothing per line.
// A line reads as a view, valid until the list next changes.
class Lines {
public:
  class const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;
    const_iterator() = default;
    const_iterator(const Lines *lines, std::size_t i) : lines_(lines), i_(i) {}
    std::string_view operator*() const { return (*lines_)[i_]; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    const_iterator &operator++() { return *this += 1; }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    const_iterator &operator--() { return *this -= 1; }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --*this;
      return old;
    }
    const_iterator &operator+=(difference_type n) {
      i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
      return *this;
    }
    const_iterator &operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator &a, const const_iterator &b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator &a, const const_iterator &b) {
      return a.i_ == b.i_;
    }
    friend auto operator<=>(const const_iterator &a, const const_iterator &b) {
      return a.i_ <=> b.i_;
    }

  private:
    const Lines *lines_ = nullptr;
    std::size_t i_ = 0;
  };
  using value_type = std::string_view;
  using iterator = const_iterator;

  Lines() = default;
  Lines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
      add(line);
  }
  Lines(const Lines &other) { *this = other; }
  Lines &operator=(const Lines &other);
  Lines(Lines &&) noexcept = default;
  Lines &operator=(Lines &&) noexcept = default;
  ~Lines() = default;

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return {bytes_.get() + begin, ends_[i] - begin};
  }
  // The line, or std::out_of_range past the end.
  std::string_view at(std::size_t i) const;
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void clear() {
    size_ = 0;
    ends_.clear();
  }
  // One more line: `text` then `more`.
  void add(std::string_view text, std::string_view more = {}) {
    const std::size_t bytes = text.size() + more.size();
    if (size_ + bytes > capacity_)
      grow(bytes);
    char *p = bytes_.get() + size_;
    // An empty view may have no data at all, which memcpy must not be given.
    if (!text.empty())
      std::memcpy(p, text.data(), text.size());
    if (!more.empty())
      std::memcpy(p + text.size(), more.data(), more.size());
    size_ += bytes;
    ends_.push_back(size_);
  }
  // The lines as strings of their own.
  std::vector<std::string> strings() const { return {begin(), end()}; }

  friend bool operator==(const Lines &a, const Lines &b) {
    return a.ends_ == b.ends_ && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const Lines &a, const std::vector<std::string> &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

private:
  void grow(std::size_t bytes);
  std::unique_ptr<char[]> bytes_; // the lines one after another
  std::size_t size_ = 0, capacity_ = 0;
  std::vector<std::size_t> ends_; // where each line ends in bytes_
};

// Collects everything a calculation writes: the CLI's result and the tests' record.
// Cleared lines keep their storage for the next press into the same record: repeated
// presses (a sweep, a benchmark, a batch) then write without allocating.
class RecordingOutput : public CalcOutput {
public:
  Lines memo;
  struct Report {
    Lines captions; // QRMemo1
    Lines values;   // QRMemo2
    // The columns as a window's report holds them.
    ReportColumns columns() const { return {captions.strings(), values.strings()}; }
  } report;
  std::vector<std::string> messages;
  std::optional<CycleStatePoints> cyclePoints;
  // As the window lists them: cleared with the memo, a repeated warning kept once.
  std::vector<Warning> warnings;

  void memoClear() override {
    memo.clear();
    warnings.clear();
  }
  void memoAdd(std::string_view line) override { memo.add(line); }
  void reportClear() override {
    report.captions.clear();
    report.values.clear();
  }
  void rowAdd(const RowParts &row) override {
    if (row.memo)
      memo.add(row.memoPrefix, row.memoValue);
    if (row.report) {
      report.captions.add(row.caption);
      report.values.add(row.reportValue);
    }
  }
  void message(std::string text) override { messages.push_back(std::move(text)); }
  void cycle(const CycleStatePoints &c) override { cyclePoints = c; }
  void warningsAdd(const std::vector<Warning> &more) override { appendWarnings(warnings, more); }
};

// A fixed set of field texts and selections, starting from nothing. The edit fields
// and lists named as the windows name them ("Edit3", "ComboBox2") are kept by their
// number, so the presses find them without hashing; other names work as well.
class MapFields : public FormFields {
public:
  std::unordered_map<std::string, std::vector<ListRow>> lists;
  double evaporatorConductivity = 1;
  double condenserConductivity = 1;
  std::string refrigerantId{MethodR22};
  // The insulation book; null: every material conducts 1.
  std::function<double(int)> insulation;
  // Its entries whole, in place of `insulation`; null: no layer's name is checked.
  std::function<LayerEntry(int)> insulationEntry;

  void setText(std::string_view component, std::string_view value);
  void setItem(std::string_view component, int index);
  // Whether a field of that name has a text.
  bool hasText(std::string_view component) const;
  // Equal to `defaults` again, when this window is a copy of it changed since only through
  // setText, setItem and the public members: only the texts and selections set since the
  // copy (or the last restore) are copied back, so a window reused case after case does
  // not copy all its fields every time.
  void restore(const MapFields &defaults);

  std::string text(const std::string &component) const override;
  std::string_view textView(std::string_view component, std::string &scratch) const override;
  int itemIndex(const std::string &component) const override;
  double evaporatorMaterialConductivity() const override { return evaporatorConductivity; }
  double condenserMaterialConductivity() const override { return condenserConductivity; }
  std::vector<ListRow> rows(const std::string &list) const override;
  std::span<const ListRow> rowsView(const std::string &list,
                                    std::vector<ListRow> &scratch) const override;
  std::string refrigerant() const override { return refrigerantId; }
  double layerConductivity(int materialNumber) const override;
  LayerEntry layerEntry(int materialNumber) const override;

private:
  struct Text {
    bool set = false;
    std::string value;
  };
  static constexpr int kEdits = 64, kLists = 16;
  std::array<Text, kEdits> edits_;
  std::array<std::optional<int>, kLists> items_;
  std::unordered_map<std::string, std::string> otherTexts_;
  std::unordered_map<std::string, int> otherItems_;
  // What setText and setItem changed since the last restore (a copy takes the source's):
  // a bit per edit and per list, and whether a name of neither kind was set.
  std::uint64_t editsSet_ = 0;
  std::uint32_t itemsSet_ = 0;
  bool othersSet_ = false;
  const std::string *find(std::string_view component) const;
};

// Runs one button press the way the application runs a handler: a UserError that
// escapes it (a failed conversion, a refused write) becomes a box and ends the press.
template <typename Press> void runPress(const Press &press, CalcOutput &out) {
  try {
    press();
  } catch (const UserError &e) {
    out.failed(e);
  }
}

} // namespace refcalc
