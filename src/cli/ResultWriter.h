#pragma once
// The result of one case as compact JSON: {"memo":[...],"report":{"captions":[...],
// "values":[...]},"messages":[...]}, and "warnings":[...] after them when the case has any. Written
// straight from the record, since a batch of ten thousand full chains is millions of lines.
#include "calc/CalcIO.h"

#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace refcalc::cli {

// Appends `text` as a JSON string: quotes, backslashes and control characters escaped,
// UTF-8 kept as it is, and a byte that is no part of valid UTF-8 written as U+FFFD so
// the output is always valid JSON.
void appendJsonString(std::string &out, std::string_view text);

// Length of the valid UTF-8 sequence starting at text[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), 0 when there is none.
std::size_t utf8Sequence(std::string_view text, std::size_t i);

void appendResultJson(std::string &out, const RecordingOutput &record);

// A case's result written while it is pressed: each memo line escaped straight into the
// result, the report and boxes into columns of their own until the end; no line is kept.
// What it writes equals appendResultJson of a RecordingOutput given the same calls.
class JsonResultOutput : public CalcOutput {
public:
  // Starts a result at the end of `out`, which must outlive the press.
  void begin(std::string &out);
  // Closes the result; until then `out` holds an unfinished one.
  void end();
  // Takes back what was written since begin(), for a case that ends without a result.
  void abandon();

  void memoClear() override;
  void memoAdd(std::string line) override { memoAppend(line); }
  void memoAppend(std::string_view line) override { item(*out_, memoStart_, line); }
  void reportClear() override {
    captions_.clear();
    values_.clear();
  }
  void captionAdd(std::string line) override { item(captions_, 0, line); }
  void valueAdd(std::string line) override { item(values_, 0, line); }
  void reportPair(std::string_view caption, std::string_view value) override {
    item(captions_, 0, caption);
    item(values_, 0, value);
  }
  void message(std::string text) override { item(messages_, 0, text); }
  void cycle(const CycleStatePoints &c) override { cyclePoints = c; }
  void warningsAdd(const std::vector<Warning> &more) override { appendWarnings(warnings, more); }

  std::optional<CycleStatePoints> cyclePoints;
  std::vector<Warning> warnings; // as RecordingOutput keeps them

private:
  // A JSON string after the items of a column that starts at `start`.
  static void item(std::string &column, std::size_t start, std::string_view text) {
    if (column.size() > start)
      column += ',';
    appendJsonString(column, text);
  }

  std::string *out_ = nullptr;
  std::size_t resultStart_ = 0; // where the result begins in *out_
  std::size_t memoStart_ = 0;   // where the memo's first item goes
  std::string captions_, values_, messages_;
};

// [{"code":..,"quantity":..,"field":.. (only for a typed field),"value":..,"range":..,
// "text":..}, ...]; a value that is no finite number is written as its text ("NAN").
void appendWarningsJson(std::string &out, const std::vector<Warning> &warnings);

} // namespace refcalc::cli
