#pragma once
// A recorded press that also knows which memo line and which report pair each result row
// wrote, so a test finds a row by its identity instead of by its place among the lines:
// a row added to the sheet moves the lines, not the rows.
#include "calc/CalcIO.h"
#include "calc/ResultSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

namespace refcalc::test {

class RowRecording : public RecordingOutput {
public:
  RowRecording() = default;
  // What the output held before the press (its rows unknown).
  explicit RowRecording(const RecordingOutput &before) : RecordingOutput(before) {}

  void rowAdd(const RowParts &row) override {
    if (!row.row) {
      RecordingOutput::rowAdd(row);
      return;
    }
    Place &p = places_[static_cast<std::size_t>(*row.row)];
    if (row.memo)
      p.memo = static_cast<long>(memo.size());
    if (row.report)
      p.report = static_cast<long>(report.values.size());
    RecordingOutput::rowAdd(row);
  }
  void memoClear() override {
    RecordingOutput::memoClear();
    for (Place &p : places_)
      p.memo = -1;
  }
  void reportClear() override {
    RecordingOutput::reportClear();
    for (Place &p : places_)
      p.report = -1;
  }

  // The memo line the row wrote last; "" and a failure when it wrote none.
  std::string line(RowId row) const {
    const long i = places_[static_cast<std::size_t>(row)].memo;
    if (i < 0) {
      ADD_FAILURE() << "no memo line of " << sheetRowDefinition(row).id;
      return {};
    }
    return std::string(memo.at(static_cast<std::size_t>(i)));
  }
  // Whether the row wrote a memo line since the memo was last cleared.
  bool wrote(RowId row) const { return places_[static_cast<std::size_t>(row)].memo >= 0; }
  // The report value of the row's last pair; "" and a failure when it wrote none.
  std::string value(RowId row) const {
    const long i = places_[static_cast<std::size_t>(row)].report;
    if (i < 0) {
      ADD_FAILURE() << "no report pair of " << sheetRowDefinition(row).id;
      return {};
    }
    return std::string(report.values.at(static_cast<std::size_t>(i)));
  }
  // The places of the row's last memo line and report pair, -1 for none: for a test of
  // the lines' order.
  long memoIndex(RowId row) const { return places_[static_cast<std::size_t>(row)].memo; }
  long reportIndex(RowId row) const { return places_[static_cast<std::size_t>(row)].report; }
  // Whether the row's line is the memo's last, and its pair the report's: where a press
  // that stops early stopped.
  bool lastLine(RowId row) const {
    return !memo.empty() && memoIndex(row) == static_cast<long>(memo.size()) - 1;
  }
  bool lastPair(RowId row) const {
    return !report.values.empty() &&
           reportIndex(row) == static_cast<long>(report.values.size()) - 1;
  }

private:
  struct Place {
    long memo = -1, report = -1;
  };
  std::array<Place, static_cast<std::size_t>(RowId::Count)> places_{};
};

// A row's report pair as a test expects it.
struct RowPair {
  RowId row;
  const char *caption, *value;
};

// Each row's pair, the rows in the report in the order given.
inline void expectPairs(const RowRecording &out, std::initializer_list<RowPair> pairs) {
  long previous = -1;
  for (const RowPair &p : pairs) {
    const char *id = sheetRowDefinition(p.row).id;
    const long i = out.reportIndex(p.row);
    EXPECT_GT(i, previous) << id;
    previous = i;
    if (i < 0 || static_cast<std::size_t>(i) >= out.report.captions.size())
      continue;
    EXPECT_EQ(out.report.captions[static_cast<std::size_t>(i)], p.caption) << id;
    EXPECT_EQ(out.report.values.at(static_cast<std::size_t>(i)), p.value) << id;
  }
}

} // namespace refcalc::test
