#include "cli/ResultWriter.h"

#include "calc/WindowDefinition.h"
#include "coldroom/ColdRoom.h"
#include "../coldroom/ColdRoomCases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using refcalc::cli::appendJsonString;

TEST(ResultWriter, StringsComeBackAsTheyWent) {
  const struct {
    const char *text;
    const char *written;
  } cases[] = {
      {"", R"("")"},
      {"перегрев - 5,19", "\"перегрев - 5,19\""},
      {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
      {"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")"},
      {"\x01\x1f", R"("\u0001\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"€ 𝄞", "\"€ 𝄞\""},
  };
  for (const auto &c : cases) {
    std::string out;
    appendJsonString(out, c.text);
    EXPECT_EQ(out, c.written) << c.text;
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), c.text) << c.text;
  }
}

TEST(ResultWriter, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  const struct {
    std::string text;
    const char *decoded;
  } cases[] = {
      {"a\xff"
       "b",
       "a\uFFFDb"},
      {"\xd0", "\uFFFD"},                               // cut after the lead byte
      {"\xd0\xd0\xb9", "\uFFFD\u0439"},                 // lead byte, then a whole letter
      {"\xc0\xaf", "\uFFFD\uFFFD"},                     // overlong
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},           // surrogate
      {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
  };
  for (const auto &c : cases) {
    std::string out;
    appendJsonString(out, c.text);
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), c.decoded) << out;
  }
}

// The word-at-a-time scan must not miss a byte to escape wherever it falls in a word:
// every mix of plain text, escapes and multi-byte letters is written as the JSON
// library writes it.
TEST(ResultWriter, EveryPositionOfAnEscapeIsSeen) {
  const char *const pieces[] = {"a",    "Z",    " ", "\"", "\\", "\n", "\x01",
                                "\x1f", "\x7f", "й", "Ж",  "€",  "𝄞",  "0123456789"};
  std::uint32_t state = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = round % 40;
    for (int k = 0; k < count; ++k) {
      state = state * 1664525u + 1013904223u;
      text += pieces[(state >> 16) % std::size(pieces)];
    }
    std::string out;
    appendJsonString(out, text);
    ASSERT_EQ(out, nlohmann::json(text).dump()) << text;
  }
  // An invalid byte at each position of a long plain run.
  for (std::size_t at = 0; at < 24; ++at) {
    std::string text(24, 'x');
    text[at] = '\xff';
    std::string out;
    appendJsonString(out, text);
    std::string decoded(24, 'x');
    decoded.replace(at, 1, "\uFFFD");
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), decoded) << at;
  }
  // An overlong pair (C0/C1 leads) or a cut pair inside a run of two-byte letters.
  for (const std::string bad : {"\xC0\x80", "\xC1\xBF", "\xD0\xD0"}) {
    for (std::size_t letter = 0; letter < 12; ++letter) {
      std::string text, decoded;
      for (std::size_t k = 0; k < 12; ++k) {
        text += k == letter ? bad : "ж";
        decoded += k == letter ? "\uFFFD\uFFFD" : "ж";
      }
      std::string out;
      appendJsonString(out, text);
      EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), decoded) << letter;
    }
  }
}

// The writing one byte or sequence at a time, with no word tests: what the word-wise scan
// must give for any bytes at all, valid UTF-8 or not.
std::string escapedByteByByte(std::string_view text) {
  std::string out = "\"";
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = at(i);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      const char *named = c == '\n'   ? "\\n"
                          : c == '\r' ? "\\r"
                          : c == '\t' ? "\\t"
                          : c == '\b' ? "\\b"
                          : c == '\f' ? "\\f"
                                      : nullptr;
      if (named) {
        out += named;
      } else {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      // Lead byte ranges and the allowed range of the second byte, as UTF-8 defines them.
      std::size_t length = 0;
      unsigned char lo = 0x80, hi = 0xBF;
      if (c >= 0xC2 && c <= 0xDF)
        length = 2;
      else if (c >= 0xE0 && c <= 0xEF)
        length = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
      else if (c >= 0xF0 && c <= 0xF4)
        length = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
      bool valid = length > 0 && i + length <= text.size() && at(i + 1) >= lo && at(i + 1) <= hi;
      for (std::size_t k = 2; valid && k < length; ++k)
        valid = at(i + k) >= 0x80 && at(i + k) <= 0xBF;
      if (valid) {
        out.append(text.substr(i, length));
        i += length;
      } else {
        out += "\xEF\xBF\xBD";
        ++i;
      }
    }
  }
  return out + '"';
}

// Broken and whole sequences at every offset of a word: stray continuation bytes, the
// overlong leads C0 and C1, the edges C2 and DF, cut three- and four-byte sequences.
TEST(ResultWriter, AnyBytesAreWrittenAsOneSequenceAtATimeWouldWriteThem) {
  const char *const pieces[] = {
      "a",        " ",    "-",    "\"",           "\\",       "\n",       "\x1f",     "\x7f",
      "ж",        "°",    "²",    "\xC2\x80",     "\xDF\xBF", "\xC0\x80", "\xC1\xBF", "\xC2",
      "\xDF",     "\x80", "\xBF", "\xE0\xA0\x80", "\xE0\x80", "\xED\xA0", "€",        "𝄞",
      "\xF4\x90", "\xF8", "\xFF", "(Вт) - ",      "Re воздух"};
  std::uint32_t state = 777;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int count = round % 24;
    for (int k = 0; k < count; ++k) {
      state = state * 1664525u + 1013904223u;
      text += pieces[(state >> 16) % std::size(pieces)];
    }
    std::string out;
    appendJsonString(out, text);
    ASSERT_EQ(out, escapedByteByByte(text))
        << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  }
}

// Long runs of plain text are checked sixteen bytes at a time: one bad or special piece
// at every byte offset of such a run, two-byte letters across the block edges included,
// must still be written as the byte-wise writer writes it.
TEST(ResultWriter, OnePieceToLookAtIsFoundAtAnyOffsetOfALongPlainRun) {
  const char *const plain[] = {"a", "ж", "°", "Re воздух - ", "(Вт) - 1,25"};
  const char *const bad[] = {"",     "\"",   "\\",   "\n",       "\x01",     "\x7f", "\x80",
                             "\xBF", "\xC0", "\xC1", "\xC2",     "\xDF",     "\xE0", "\xFF",
                             "€",    "≤",    "𝄞",    "\xD0\xD0", "\xE2\x89", "ж"};
  std::uint32_t state = 4242;
  for (std::size_t length = 0; length < 70; ++length) {
    for (int variant = 0; variant < 6; ++variant) {
      std::string run;
      while (run.size() < length) {
        state = state * 1664525u + 1013904223u;
        run += plain[(state >> 16) % std::size(plain)];
      }
      for (std::size_t at = 0; at <= run.size(); ++at) {
        for (const char *piece : bad) {
          const std::string text = run.substr(0, at) + piece + run.substr(at);
          std::string out = "x";
          appendJsonString(out, text);
          ASSERT_EQ(out, "x" + escapedByteByByte(text))
              << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
        }
      }
    }
  }
}

TEST(ResultWriter, ResultHasTheFourListsInOrder) {
  refcalc::RecordingOutput record;
  record.memo = {"m1", "m2"};
  record.report.captions = {"c"};
  record.report.values = {""};
  record.messages = {"'x' is not a valid floating point value"};
  std::string out;
  refcalc::cli::appendResultJson(out, record);
  EXPECT_EQ(out, R"({"memo":["m1","m2"],"report":{"captions":["c"],"values":[""]},)"
                 R"("messages":["'x' is not a valid floating point value"]})");
}

TEST(ResultWriter, WarningsFollowTheMessagesOnlyWhenThereAreAny) {
  refcalc::RecordingOutput record;
  record.memo = {"m"};
  std::string quiet;
  refcalc::cli::appendResultJson(quiet, record);
  EXPECT_EQ(quiet.find("warnings"), std::string::npos) << quiet;

  refcalc::Warning typed;
  typed.code = refcalc::WarningCode::BoilingRange;
  typed.quantity = "cycle.boiling";
  typed.field = "Edit33";
  typed.value = -45.5;
  typed.range = "-40...+60 °C";
  typed.text = "Температура кипения -45,5 °C вне диапазона";
  refcalc::Warning derived;
  derived.code = refcalc::WarningCode::NotFinite;
  derived.quantity = "evaporator.superheat";
  derived.value = NAN;
  derived.range = "конечное число";
  derived.text = "«перегрев»";
  record.warnings = {typed, derived};
  std::string out;
  refcalc::cli::appendResultJson(out, record);
  const auto json = nlohmann::json::parse(out);
  ASSERT_EQ(json["warnings"].size(), 2u) << out;
  const auto &a = json["warnings"][0];
  EXPECT_EQ(a["code"], "r22.boiling");
  EXPECT_EQ(a["quantity"], "cycle.boiling");
  EXPECT_EQ(a["field"], "Edit33");
  EXPECT_EQ(a["value"].get<double>(), -45.5);
  EXPECT_EQ(a["range"], "-40...+60 °C");
  EXPECT_EQ(a["text"], typed.text);
  // A derived quantity has no field; a value JSON cannot hold is its text.
  const auto &b = json["warnings"][1];
  EXPECT_FALSE(b.contains("field"));
  EXPECT_EQ(b["value"], "NAN");
  // The four lists keep their place and form.
  EXPECT_EQ(out.rfind(quiet.substr(0, quiet.size() - 1), 0), 0u);
}

} // namespace

// A plain text is one the writer copies as it is: whatever the bytes, plainText never says
// so of a text that the writer escapes or replaces anything in.
TEST(ResultWriter, APlainTextGoesOutAsItIs) {
  const struct {
    std::string_view text;
    bool plain;
  } table[] = {
      {"", true},
      {"Re воздух - 1234,5", true},
      {"Площадь теплообмена (м^2)", true},
      {"м² °C", true},
      {"\x7f", true},
      {"a\"b", false},
      {"a\\b", false},
      {"a\nb", false},
      {"\x1f", false},
      {"ж\xD0", false}, // a lead cut at the end
      {"\xD0", false},
      {"\x80ж", false},    // a continuation after no lead
      {"\xC0\x80", false}, // overlong
      {"\xC1\xBF", false},
      {"€", false}, // three bytes: valid, but left to the writer's check
      {"𝄞", false},
      {std::string_view("a\0b", 3), false},
  };
  for (const auto &row : table) {
    EXPECT_EQ(refcalc::cli::plainText(row.text), row.plain)
        << nlohmann::json(std::string(row.text))
               .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  }
  const char *const pieces[] = {"a", " ",    "\"",   "\\",       "\n", "\x7f",     "ж",
                                "²", "\xC2", "\x80", "\xC0\x80", "€",  "\xDF\xBF", "(Вт) - "};
  std::uint32_t state = 99;
  int plainOnes = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int k = 0; k < round % 12; ++k) {
      state = state * 1664525u + 1013904223u;
      text += pieces[(state >> 16) % std::size(pieces)];
    }
    if (!refcalc::cli::plainText(text))
      continue;
    ++plainOnes;
    std::string out;
    appendJsonString(out, text);
    ASSERT_EQ(out, '"' + text + '"');
  }
  EXPECT_GT(plainOnes, 1000);
}

// A value as a sheet row of `format` prints it: a field's text is `text`, anything.
std::string_view sheetValue(refcalc::SheetFormat format, std::string_view text,
                            std::uint32_t pick) {
  using F = refcalc::SheetFormat;
  const char *const numbers[] = {"2650", "-0,125", "INF", "NAN"};
  switch (format) {
  case F::None:
    return {};
  case F::Text:
    return text;
  case F::Entry:
    return pick % 2 ? "с разных сторон" : "с одной стороны";
  case F::EntryShort:
    return pick % 2 ? "с разных" : "с одной стороны";
  default:
    return numbers[pick % std::size(numbers)];
  }
}

// A list item whose start is told plain is written as the escaping writes the whole text.
TEST(ResultWriter, AnItemWithAPlainStartIsWrittenAsEscaped) {
  const char *const texts[] = {"",
                               "Re воздух - 1234,5",
                               "\"q\"",
                               "a\nb",
                               "\xff",
                               "м²",
                               "0123456789abcdefghij\xd0",
                               "ab\"cdefghijklmnopqrstu",
                               "≤",
                               "жжжжжжжжжжжжжжжжx"};
  for (const char *text : texts) {
    const std::string_view t(text);
    for (std::size_t k = 0; k <= t.size(); ++k) {
      if (!refcalc::cli::plainText(t.substr(0, k)))
        continue;
      refcalc::cli::JsonList list;
      list.add("x");
      list.add(t, k);
      std::string expected = "\"x\",";
      appendJsonString(expected, t);
      EXPECT_EQ(list.items(), expected) << k;
    }
  }
}

// Ready bytes and a plain text of every length the copying takes apart (none, a few
// bytes, a word, two words, whole and partial blocks of sixteen) go out as they are, with
// a comma before all but the first item and the closing quote only when asked for.
TEST(ResultWriter, ReadyBytesAndAPlainTextAreCopiedWhole) {
  const std::string_view texts[] = {"",
                                    "7",
                                    "abc",
                                    "-0,1",
                                    "Re: 12,5",
                                    "0123456789abcde",
                                    "0123456789abcdef",
                                    "Температура кипения, °C: ",
                                    "жжжжжжжжжжжжжжжжжx"};
  for (const std::string_view head : texts) {
    for (const std::string_view plain : texts) {
      refcalc::cli::JsonList list;
      const std::string ready = "\"" + std::string(head);
      list.addReady(ready, plain, true);
      list.addReady(ready + std::string(plain) + "\"", {}, false);
      std::string one;
      appendJsonString(one, std::string(head) + std::string(plain));
      EXPECT_EQ(list.items(), one + "," + one) << head << " | " << plain;
    }
  }
}

namespace {

// A result line that is no sheet row, the way a press names its fluid: the memo line and
// the report pair (either may be left out).
void lineAdd(refcalc::CalcOutput &out, std::string_view memo, std::string_view caption,
             std::string_view value, bool withMemo = true, bool withReport = true) {
  refcalc::CalcOutput::RowParts line;
  line.memo = withMemo;
  line.report = withReport;
  line.memoPrefix = memo;
  line.memoValue = value;
  line.caption = caption;
  line.reportValue = value;
  out.rowAdd(line);
}

} // namespace

// The result written while a press runs equals the record's result, whatever the press
// calls in whatever order: clears in the middle, lines to escape, boxes, warnings.
// The writer copies a line the press words (a load with its share) unlooked at: every such
// line the cold-room press writes, with finite figures or not, needs no escaping.
TEST(ResultWriter, TheLinesAPressWordsArePlain) {
  const std::vector<std::pair<const char *, const char *>> kChanges[] = {
      {},
      {{"Edit1", "-25"}, {"Edit10", "-30"}},
      {{"Edit33", "0"}},
      refcalc::test::kNoColdRoomLoad,
      {{"Edit8", "1e308"}, {"Edit26", "1e308"}},
  };
  refcalc::ProductEntry product;
  product.name = "\"Сыр\"\n";
  product.water = 40;
  product.freezingPoint = -8;
  for (const auto &changes : kChanges) {
    refcalc::MapFields fields = refcalc::freshFields(refcalc::WindowKind::ColdRoom);
    for (const auto &[field, text] : changes)
      fields.setText(field, text);
    refcalc::RecordingOutput out;
    refcalc::ResultSheet sheet;
    refcalc::coldroom::pressColdRoom(
        fields, [&](int) { return product; }, out, &sheet);
    int worded = 0;
    for (const refcalc::SheetRow &row : sheet.rows) {
      if (row.definition().memoFormat != refcalc::SheetFormat::Worded)
        continue;
      ++worded;
      EXPECT_TRUE(refcalc::cli::plainText(refcalc::memoLine(row))) << refcalc::memoLine(row);
    }
    EXPECT_EQ(worded, 9);
  }
}

TEST(ResultWriter, ResultWrittenWhilePressedEqualsTheRecordsResult) {
  const char *const texts[] = {"",
                               "12,5",
                               "0123456789abcde",
                               "Re воздух - 1234,5",
                               "\"q\"",
                               "a\nb",
                               "\xff",
                               "(Вт) - ",
                               "м²",
                               "0123456789abcdefghij0123456789",
                               "0123456789abcdef",
                               "жжжжжжжж",
                               "жжжжжжжжжжжжжжжжx",
                               "0123456789abcdefghij\xd0",
                               "ab\"cdefghijklmnopqrstu",
                               "≤"};
  refcalc::Warning warning;
  warning.code = refcalc::WarningCode::ShortTube;
  warning.quantity = "condenser.vapourLength";
  warning.value = 49.4;
  warning.range = "≥ 50";
  warning.text = "L/d 49,4";
  std::uint32_t state = 31337;
  refcalc::cli::JsonResultOutput written; // one for all rounds, as a thread keeps it
  for (int round = 0; round < 500; ++round) {
    refcalc::RecordingOutput record;
    written.start();
    const int calls = round % 60;
    for (int k = 0; k < calls; ++k) {
      state = state * 1664525u + 1013904223u;
      const char *text = texts[(state >> 8) % std::size(texts)];
      const char *other = texts[(state >> 20) % std::size(texts)];
      std::vector<refcalc::CalcOutput *> both = {&record, &written};
      for (refcalc::CalcOutput *out : both) {
        switch ((state >> 16) % 14) {
        case 0:
          out->memoClear();
          break;
        case 1:
          out->reportClear();
          break;
        case 2:
          out->memoAdd(text);
          break;
        case 3:
          lineAdd(*out, "", text, "", false);
          break;
        case 4:
          lineAdd(*out, "", other, text, false);
          break;
        case 5:
          out->message(text);
          break;
        case 6:
          out->warningsAdd({warning});
          break;
        case 7:
        case 8:
        case 9: {
          // A sheet row in its parts, with its own prefix and caption: a field's text as
          // its value, or a value as the row's format prints it.
          const auto id = static_cast<refcalc::RowId>(
              (state >> 2) % static_cast<std::uint32_t>(refcalc::RowId::Count));
          const refcalc::SheetRowDefinition &d = refcalc::sheetRowDefinition(id);
          refcalc::CalcOutput::RowParts row;
          row.row = id;
          row.memo = d.memoPrefix != nullptr && (state >> 12) % 3 != 0;
          row.report = d.caption != nullptr && (state >> 12) % 3 != 1;
          row.memoPrefix = d.memoPrefix != nullptr ? d.memoPrefix : "";
          row.memoValue = sheetValue(d.memoFormat, text, state >> 24);
          row.caption = d.caption != nullptr ? d.caption : "";
          row.reportValue = sheetValue(d.reportFormat, other, state >> 26);
          out->rowAdd(row);
          break;
        }
        case 10:
          lineAdd(*out, text, other, text);
          break;
        default:
          out->memoAdd(text);
          lineAdd(*out, "", text, other, false);
        }
      }
    }
    std::string expected, actual = "x";
    refcalc::cli::appendResultJson(expected, record);
    written.appendTo(actual);
    ASSERT_EQ(actual, "x" + expected) << round;
  }
}

// A list kept from case to case holds each case's warnings alone, a repeated one once, as
// a fresh list given the same warnings: longer, shorter and no warnings in turn, the
// strings of the earlier ones written over.
TEST(ResultWriter, KeptWarningsHoldOnlyTheLastCasesOnes) {
  const auto warning = [](refcalc::WarningCode code, const char *quantity, const char *text) {
    refcalc::Warning w;
    w.code = code;
    w.quantity = quantity;
    w.field = "Edit4";
    w.value = 1.5;
    w.range = "> 0 мм";
    w.text = text;
    return w;
  };
  using refcalc::WarningCode;
  const refcalc::Warning longText =
      warning(WarningCode::NotPositive, "evaporator.width",
              "Ширина испарителя -1,5 мм: значение должно быть больше нуля");
  const refcalc::Warning shortText = warning(WarningCode::NotPositive, "evaporator.width", "x");
  const refcalc::Warning other = warning(WarningCode::Humidity, "evaporator.humidity", "y");
  const std::vector<std::vector<std::vector<refcalc::Warning>>> cases = {
      {{longText, other}, {longText}},     // the second press repeats one
      {{shortText}},                       // same code and quantity, another text
      {},                                  // none
      {{other, longText, other}, {other}}, // repeated within one press too
  };
  refcalc::cli::WarningList kept;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    kept.clear();
    std::vector<refcalc::Warning> fresh;
    for (const std::vector<refcalc::Warning> &press : cases[i]) {
      kept.add(press);
      refcalc::appendWarnings(fresh, press);
    }
    std::string expected, actual;
    refcalc::cli::appendWarningsJson(expected, fresh);
    refcalc::cli::appendWarningsJson(actual, kept.items());
    EXPECT_EQ(actual, expected) << i;
    EXPECT_EQ(kept.empty(), fresh.empty()) << i;
  }
}
