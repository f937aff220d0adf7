// The recording output and the field map the presses and `refcalc calc` run on: lines
// kept from press to press must never leak into the next press, and the fields kept by
// number must never be confused with other names.
#include "calc/CalcIO.h"
#include "UnitButtons.h"
#include "calc/WindowDefinition.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using refcalc::MapFields;
using refcalc::RecordingOutput;
using Lines = std::vector<std::string>;

// Writes `memo` and `report` as one press does: clear, then line by line.
void press(RecordingOutput &out, const Lines &memo, const Lines &captions) {
  out.memoClear();
  out.reportClear();
  for (const std::string &line : memo)
    out.memoAdd(line);
  for (const std::string &caption : captions) {
    const std::string value = caption + "=";
    refcalc::CalcOutput::RowParts pair;
    pair.report = true;
    pair.caption = caption;
    pair.reportValue = value;
    out.rowAdd(pair);
  }
}

TEST(RecordingOutput, EachPressShowsOnlyItsOwnLines) {
  // Longer, shorter, empty and longer again: reused lines must carry nothing over, short
  // lines (kept inside their strings) and long ones alike.
  const std::vector<Lines> presses = {
      {"первая строка", "вторая, длинная строка результата расчёта", "3"},
      {"x"},
      {},
      {"a", "bb", "ccc", "dddd", "eeeee"},
      {"вторая, длинная строка результата расчёта", ""},
  };
  RecordingOutput out;
  for (const Lines &memo : presses) {
    press(out, memo, memo);
    EXPECT_EQ(out.memo, memo);
    EXPECT_EQ(out.report.captions, memo);
    ASSERT_EQ(out.report.values.size(), memo.size());
    for (std::size_t i = 0; i < memo.size(); ++i)
      EXPECT_EQ(out.report.values[i], memo[i] + "=");
  }
  out.memoClear();
  out.memoAdd("reused");
  out.memoAdd("added");
  out.memoAdd("reused again");
  EXPECT_EQ(out.memo, (Lines{"reused", "added", "reused again"}));
}

TEST(RecordingOutput, RepeatedChainsMatchAFreshOutput) {
  const MapFields fields = refcalc::freshFields(refcalc::WindowKind::Unit);
  const MapFields small = [&] {
    MapFields f = fields;
    f.setText("Edit4", "100"); // stops at the area message, fewer lines
    return f;
  }();
  RecordingOutput reused;
  for (const MapFields *f : {&fields, &small, &fields, &small}) {
    RecordingOutput fresh;
    refcalc::unit::Button1Click(*f, fresh);
    refcalc::unit::Button1Click(*f, reused);
    EXPECT_EQ(reused.memo, fresh.memo);
    EXPECT_EQ(reused.report.captions, fresh.report.captions);
    EXPECT_EQ(reused.report.values, fresh.report.values);
  }
}

TEST(MapFields, NamesKeptByNumberAndOthersStayApart) {
  MapFields f;
  // Names that look alike: each keeps its own text.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"Edit3", "3"},   {"Edit03", "03"}, {"Edit63", "63"},   {"Edit64", "64"},  {"Edit100", "100"},
      {"Edit", "bare"}, {"Edit1x", "1x"}, {"edit3", "lower"}, {"Edit0", "zero"}, {"Memo1", "memo"},
  };
  for (const auto &[name, text] : texts)
    f.setText(name, text);
  std::string scratch;
  for (const auto &[name, text] : texts) {
    EXPECT_EQ(f.text(name), text) << name;
    EXPECT_EQ(f.textView(name, scratch), text) << name;
    EXPECT_TRUE(f.hasText(name)) << name;
  }
  f.setText("Edit3", "changed");
  EXPECT_EQ(f.text("Edit3"), "changed");
  EXPECT_EQ(f.text("Edit03"), "03");
  for (const char *missing : {"Edit4", "Edit30", "Edit65", "Edit"}) {
    MapFields empty;
    EXPECT_THROW(empty.text(missing), std::logic_error) << missing;
    EXPECT_THROW(empty.textView(missing, scratch), std::logic_error) << missing;
    EXPECT_FALSE(empty.hasText(missing)) << missing;
  }

  f.setItem("ComboBox2", 1);
  f.setItem("ComboBox02", 5);
  f.setItem("ComboBox15", 7);
  f.setItem("ComboBox16", 8);
  f.setItem("ListView1", 9);
  EXPECT_EQ(f.itemIndex("ComboBox2"), 1);
  EXPECT_EQ(f.itemIndex("ComboBox02"), 5);
  EXPECT_EQ(f.itemIndex("ComboBox15"), 7);
  EXPECT_EQ(f.itemIndex("ComboBox16"), 8);
  EXPECT_EQ(f.itemIndex("ListView1"), 9);
  f.setItem("ComboBox2", -1); // no selection is a value of its own, not a missing list
  EXPECT_EQ(f.itemIndex("ComboBox2"), -1);
  EXPECT_THROW(f.itemIndex("ComboBox3"), std::logic_error);
}

// A source that copies its lists, as a window's widgets give them.
class CopiedLists : public refcalc::FormFields {
public:
  std::string text(const std::string &) const override { return {}; }
  int itemIndex(const std::string &) const override { return -1; }
  std::vector<refcalc::ListRow> rows(const std::string &list) const override {
    if (list == "ListView1")
      return {{"Стена 1", "Foam", "90"}, {"Пол", "Foam", "120"}};
    return {};
  }
};

// The rows a press reads through the view are the rows the list holds: the map's own (the
// view sees a later change), a copy kept in the scratch for any other source, none for a
// list the source has not.
TEST(MapFields, ListRowsAreSeenWhereTheyAreHeld) {
  MapFields f;
  f.lists["ListView1"] = {{"Стена 1", "Foam", "90"}, {"Пол", "Foam", "120"}};
  std::vector<refcalc::ListRow> scratch;
  const auto view = f.rowsView("ListView1", scratch);
  ASSERT_EQ(view.size(), 2u);
  EXPECT_TRUE(scratch.empty());
  EXPECT_EQ(std::vector<refcalc::ListRow>(view.begin(), view.end()), f.rows("ListView1"));
  f.lists["ListView1"][1][2] = "150";
  EXPECT_EQ(view[1][2], "150");
  EXPECT_TRUE(f.rowsView("ListView2", scratch).empty());

  const CopiedLists copied;
  const auto copiedView = copied.rowsView("ListView1", scratch);
  EXPECT_EQ(std::vector<refcalc::ListRow>(copiedView.begin(), copiedView.end()),
            copied.rows("ListView1"));
  EXPECT_EQ(copiedView.data(), scratch.data());
  EXPECT_TRUE(copied.rowsView("ListView2", scratch).empty());
}

TEST(MapFields, AssigningTheDefaultsForgetsEveryChange) {
  const MapFields defaults = refcalc::freshFields(refcalc::WindowKind::Unit);
  MapFields window = defaults;
  window.setText("Edit3", "1");
  window.setText("Edit47", "extra");
  window.setText("Other", "x");
  window.setItem("ComboBox2", 1);
  window = defaults;
  EXPECT_EQ(window.text("Edit3"), "3000");
  EXPECT_FALSE(window.hasText("Edit47"));
  EXPECT_FALSE(window.hasText("Other"));
  EXPECT_EQ(window.itemIndex("ComboBox2"), 0);
}

// The first thing two windows show differently (every numbered name, a few others, the
// public members), or nothing.
std::string difference(const MapFields &a, const MapFields &b) {
  std::vector<std::string> texts = {"Other", "Memo1", "Edit64"},
                           items = {"ListView1", "ComboBox16"};
  for (int n = 1; n < 64; ++n)
    texts.push_back("Edit" + std::to_string(n));
  for (int n = 1; n < 16; ++n)
    items.push_back("ComboBox" + std::to_string(n));
  for (const std::string &name : texts)
    if (a.hasText(name) != b.hasText(name) || (a.hasText(name) && a.text(name) != b.text(name)))
      return name;
  const auto item = [](const MapFields &f, const std::string &name) {
    try {
      return std::to_string(f.itemIndex(name));
    } catch (const std::logic_error &) {
      return std::string("none");
    }
  };
  for (const std::string &name : items)
    if (item(a, name) != item(b, name))
      return name;
  if (a.lists != b.lists)
    return "lists";
  if (a.evaporatorConductivity != b.evaporatorConductivity ||
      a.condenserConductivity != b.condenserConductivity)
    return "conductivity";
  if (static_cast<bool>(a.insulation) != static_cast<bool>(b.insulation))
    return "insulation";
  return {};
}

TEST(MapFields, RestoringTheDefaultsForgetsEveryChangeSinceTheLast) {
  const MapFields defaults = [] {
    MapFields f = refcalc::freshFields(refcalc::WindowKind::Unit);
    f.setText("Memo1", "memo");
    f.setItem("ListView1", 2);
    return f;
  }();
  using Change = void (*)(MapFields &);
  // Each round changes other things than the one before, so a bit left set or cleared
  // too early shows in the next round.
  const std::vector<std::pair<std::string, std::vector<Change>>> rounds = {
      {"first edit and list",
       {[](MapFields &f) { f.setText("Edit1", "changed"); },
        [](MapFields &f) { f.setItem("ComboBox1", 5); }}},
      {"last edit and list",
       {[](MapFields &f) { f.setText("Edit63", "set"); },
        [](MapFields &f) { f.setItem("ComboBox15", 3); }}},
      {"nothing", {}},
      {"other names",
       {[](MapFields &f) { f.setText("Other", "x"); },
        [](MapFields &f) { f.setText("Memo1", "y"); },
        [](MapFields &f) { f.setItem("ListView1", 7); },
        [](MapFields &f) { f.setItem("ComboBox16", 1); }}},
      {"public members",
       {[](MapFields &f) {
          f.lists["ListView2"] = {{"1", "2"}};
        },
        [](MapFields &f) { f.evaporatorConductivity = 7; },
        [](MapFields &f) { f.condenserConductivity = 8; },
        [](MapFields &f) { f.insulation = [](int) { return 0.5; }; }}},
      {"many at once", {[](MapFields &f) {
         for (int n = 1; n < 64; ++n)
           f.setText("Edit" + std::to_string(n), "v" + std::to_string(n));
         for (int n = 1; n < 16; ++n)
           f.setItem("ComboBox" + std::to_string(n), n);
       }}},
      {"the same edit twice",
       {[](MapFields &f) { f.setText("Edit3", "1"); },
        [](MapFields &f) { f.setText("Edit3", "2"); }}},
  };
  MapFields window = defaults;
  for (const auto &[round, changes] : rounds) {
    for (Change change : changes)
      change(window);
    if (!changes.empty()) {
      EXPECT_NE(difference(window, defaults), "") << round << ": the change does not show";
    }
    window.restore(defaults);
    EXPECT_EQ(difference(window, defaults), "") << round;
  }
}

} // namespace
