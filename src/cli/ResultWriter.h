#pragma once
// The result of one case as compact JSON: {"memo":[...],"report":{"captions":[...],
// "values":[...]},"messages":[...]}, and "warnings":[...] after them when the case has any. Written
// straight from the record, since a batch of ten thousand full chains is millions of lines.
#include "calc/CalcIO.h"

#include <string>
#include <string_view>

namespace refcalc::cli {

// Appends `text` as a JSON string: quotes, backslashes and control characters escaped,
// UTF-8 kept as it is, and a byte that is no part of valid UTF-8 written as U+FFFD so
// the output is always valid JSON.
void appendJsonString(std::string &out, std::string_view text);

void appendResultJson(std::string &out, const RecordingOutput &record);

// [{"code":..,"quantity":..,"field":.. (only for a typed field),"value":..,"range":..,
// "text":..}, ...]; a value that is no finite number is written as its text ("NAN").
void appendWarningsJson(std::string &out, const std::vector<Warning> &warnings);

} // namespace refcalc::cli
