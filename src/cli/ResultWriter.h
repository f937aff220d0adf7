#pragma once
// The result of one case as compact JSON: {"memo":[...],"report":{"captions":[...],
// "values":[...]},"messages":[...]}, and "warnings":[...] after them when the case has any. Written
// straight from the record, since a batch of ten thousand full chains is millions of lines.
// With --rows, "rows" and "cycle" end it (ResultRows).
#include "calc/CalcIO.h"
#include "calc/ResultSheet.h"

#include <array>
#include <bitset>
#include <cassert>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <string_view>

namespace refcalc::cli {

// Whether a text is plain: printable ASCII bytes other than a quote or a backslash, and
// whole two-byte UTF-8 sequences (C2..DF, then 80..BF), as Cyrillic and "°", "²" are. Such
// a text needs no escaping in JSON and is valid UTF-8 as it stands.
constexpr bool plainText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == '"' || c == '\\')
        return false;
      continue;
    }
    if (c < 0xC2 || c > 0xDF || i + 1 >= text.size() ||
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80)
      return false;
    ++i;
  }
  return true;
}

// Appends `text` as a JSON string: quotes, backslashes and control characters escaped,
// UTF-8 kept as it is, and a byte that is no part of valid UTF-8 written as U+FFFD so
// the output is always valid JSON.
void appendJsonString(std::string &out, std::string_view text);

// Length of the valid UTF-8 sequence starting at text[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), 0 when there is none.
std::size_t utf8Sequence(std::string_view text, std::size_t i);

// The results of a case by row identity, for programs that read them: each row as the
// memo holds it (cleared with the memo; a row written again keeps its last figure), and
// the cycle's state points of the last press.
class ResultRows {
public:
  void note(const CalcOutput::RowParts &row);
  // The rows only: the memo was cleared.
  void clear();
  // The state points the last press computed, as far as it got; set by the command.
  std::optional<CycleStatePoints> cycle;
  // ,"rows":{"evaporator.superheat":{"value":5.4,"unit":"K"},...},"cycle":[{"point":"1",
  // "t":-10,"p":2.0,"h":391.6,"x":1},...]: rows in sheet order; a value that is no finite
  // number as the memo prints it ("NAN", "INF"); an echoed field's row with its "text", and
  // its value only when the press converted it; blank lines and headings left out. A point:
  // t in °C, p in bar absolute, h in kJ/kg, x where the state is two-phase; a point the
  // press did not reach left out.
  void appendJson(std::string &out) const;

private:
  struct Entry {
    double value = 0;
    std::string text;
  };
  std::array<Entry, static_cast<std::size_t>(RowId::Count)> entries_;
  std::bitset<static_cast<std::size_t>(RowId::Count)> written_;
};

// `rows`: the result's rows with --rows, or null. `refrigerant`: the case's, named first in
// the result unless it is the method's R22.
void appendResultJson(std::string &out, const RecordingOutput &record,
                      const ResultRows *rows = nullptr, std::string_view refrigerant = MethodR22);

// A record that also hands its rows to `rows`, when given (--rows with a painting option).
class RecordingWithRows final : public RecordingOutput {
public:
  ResultRows *rows = nullptr;
  void memoClear() override {
    RecordingOutput::memoClear();
    if (rows)
      rows->clear();
  }
  void rowAdd(const RowParts &row) override {
    if (rows)
      rows->note(row);
    RecordingOutput::rowAdd(row);
  }
};

// A list of JSON strings built in place: room is made once for each string, and the
// bytes are then written without further checks.
class JsonList {
public:
  // Appends `text` as one more item of the list (a comma before all but the first).
  // The first `plainBytes` of the text are known to be plain (plainText) and go out
  // as they are, unlooked at; a text plain throughout is copied in place.
  void add(std::string_view text, std::size_t plainBytes = 0) {
    if (plainBytes == text.size() || fewPlainBytes(text.substr(plainBytes)))
      addPlain(text);
    else
      addChecked(text, plainBytes);
  }
  // `first` then `second` as one item, both known to be plain: copied, not looked at.
  void addPlain(std::string_view first, std::string_view second = {}) {
    assert(plainText(first) && plainText(second));
    char *p = room(first.size() + second.size() + 3);
    if (size_ > 0)
      *p++ = ',';
    *p++ = '"';
    // An empty view may have no data at all, which memcpy must not be given.
    if (!first.empty())
      std::memcpy(p, first.data(), first.size());
    p += first.size();
    if (!second.empty())
      std::memcpy(p, second.data(), second.size());
    p += second.size();
    *p++ = '"';
    size_ = static_cast<std::size_t>(p - data_.get());
  }
  // `ready`, bytes as they go out in JSON (an opening quote and plain text, or a whole
  // quoted string), then `plain`, then a closing quote when `close`: copied, not looked at.
  void addReady(std::string_view ready, std::string_view plain, bool close);
  void clear() { size_ = 0; }
  std::string_view items() const { return {data_.get(), size_}; }
  // Most of the texts to look at are a typed number, a few bytes of plain ASCII: looked
  // at here, byte by byte, with no call.
  static bool fewPlainBytes(std::string_view rest) {
    if (rest.size() >= 16)
      return false;
    for (const char c : rest) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\')
        return false;
    }
    return true;
  }

private:
  // Room for `bytes` more; the check is inline, as it runs for every string.
  char *room(std::size_t bytes) {
    if (size_ + bytes > capacity_)
      grow(bytes);
    return data_.get() + size_;
  }
  void grow(std::size_t bytes);
  // add() for a text with bytes after its plain start to look at.
  void addChecked(std::string_view text, std::size_t plainBytes);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
  std::string scratch_; // a text with bytes to escape or replace
};

// Warnings as RecordingOutput keeps them (a repeated one once), kept from case to case:
// once cleared, the next case's warnings are copied into the strings of the last's, which
// keep their storage.
class WarningList {
public:
  void clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }
  void add(const std::vector<Warning> &more);
  std::span<const Warning> items() const { return {items_.data(), count_}; }

private:
  std::vector<Warning> items_; // the first count_ are the list
  std::size_t count_ = 0;
};

// A case's result written while it is pressed: each line escaped once, straight into its
// list, and no line kept as a string. What it writes equals appendResultJson of a
// RecordingOutput given the same calls.
class JsonResultOutput final : public CalcOutput {
public:
  // With --rows: the rows go to `rows` too, and the result ends with them.
  void keepRows(ResultRows *rows) { rows_ = rows; }
  // Empty again for the next case.
  void start();
  // Appends the result to `out`, naming `refrigerant` as appendResultJson does.
  void appendTo(std::string &out, std::string_view refrigerant = MethodR22) const;

  void memoClear() override;
  void memoAdd(std::string_view line) override { memo_.add(line); }
  void reportClear() override {
    captions_.clear();
    values_.clear();
  }
  // A sheet row's texts are copied unlooked at where the row's definition makes them plain;
  // a line that is no sheet row is looked at throughout.
  void rowAdd(const RowParts &row) override;
  void message(std::string text) override { messages_.add(text); }
  void cycle(const CycleStatePoints &c) override { cyclePoints = c; }
  void warningsAdd(const std::vector<Warning> &more) override { warnings.add(more); }

  std::optional<CycleStatePoints> cyclePoints;
  WarningList warnings;

private:
  JsonList memo_, captions_, values_, messages_;
  std::string line_; // a row's memo line joined, when it has bytes to look at
  ResultRows *rows_ = nullptr;
};

// [{"code":..,"quantity":..,"field":.. (only for a typed field),"value":..,"range":..,
// "text":..}, ...]; a value that is no finite number is written as its text ("NAN").
void appendWarningsJson(std::string &out, std::span<const Warning> warnings);

} // namespace refcalc::cli
