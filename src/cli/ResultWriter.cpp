#include "cli/ResultWriter.h"

#include "base/Format.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cassert>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace refcalc::cli {

namespace {} // namespace

std::size_t utf8Sequence(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  std::size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0)
      lo = 0xA0; // no overlong forms
    if (b0 == 0xED)
      hi = 0x9F; // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0)
      lo = 0x90;
    if (b0 == 0xF4)
      hi = 0x8F; // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size())
    return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi)
    return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
      return 0;
  return length;
}

namespace {

std::uint64_t load64(const char *p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// How many bytes from the start of `w` (eight bytes in memory order, as a little-endian
// word) go out as they are: plain printable ASCII other than a quote or a backslash, and
// two-byte sequences (lead C2..DF, then 80..BF) whole inside the word, as Cyrillic and signs
// like "°" and "²" are. Each test marks the high bit of a byte that must be looked at; the
// first marked byte ends the count. The bit tricks (x - 0x01..) & ~x & 0x80.. mark a zero
// byte exactly for the lowest one, and higher marks only above it, so the first mark is
// always true.
std::size_t plainBytes(std::uint64_t w) {
  if constexpr (std::endian::native != std::endian::little)
    return 0;
  const auto hasZero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  const std::uint64_t below20 = (w - kOnes * 0x20) & ~w & kHigh;
  std::uint64_t look = below20 | hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '\\'));
  const std::uint64_t high = w & kHigh;
  if (high != 0) {
    const std::uint64_t leads = high & (w << 1);       // 11xxxxxx
    const std::uint64_t continuations = high & ~leads; // 10xxxxxx
    // Bits 1..4 of a two-byte lead not all clear: C0 and C1 would be overlong forms.
    const std::uint64_t someBits = ((w & (kOnes * 0x1E)) + kOnes * 0x7F) & kHigh;
    look |= leads & ~(continuations >> 8); // a lead with no continuation after it here
    look |= leads & (w << 2);              // 111xxxxx: a longer sequence
    look |= leads & ~someBits;
    look |= continuations & ~(leads << 8); // a continuation after no lead
  }
  return look == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(look)) / 8;
}

#if defined(__SSE2__)
// Marks of sixteen bytes: the high bit of each byte (`high`), the leads of sequences
// (C0..FF), and the bytes that stop a plain run outright: controls, quotes, backslashes,
// and leads other than C2..DF (overlong C0/C1; three- and four-byte sequences). Signed
// compares: 80..BF are -128..-65, C0..FF are -64..-1.
struct BlockMarks {
  unsigned high, leads, stops;
};

[[gnu::always_inline]] inline BlockMarks marks(__m128i v) {
  const __m128i belowBlank = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)); // controls and 80..FF
  const __m128i special =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  const __m128i lead = _mm_cmpgt_epi8(v, _mm_set1_epi8(-65)); // C0..FF and ASCII
  const __m128i twoByteLead = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)),  // C2..
                                            _mm_cmplt_epi8(v, _mm_set1_epi8(-32))); // ..DF
  const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
  const unsigned leads = high & static_cast<unsigned>(_mm_movemask_epi8(lead));
  const unsigned stops = (static_cast<unsigned>(_mm_movemask_epi8(belowBlank)) & ~high) |
                         static_cast<unsigned>(_mm_movemask_epi8(special)) |
                         (leads & ~static_cast<unsigned>(_mm_movemask_epi8(twoByteLead)));
  return BlockMarks{high, leads, stops};
}

// Whether a block goes out as it is, given whether the byte before it was a lead: every
// continuation right after a lead, every lead but the last byte's followed by one.
[[gnu::always_inline]] inline bool plainBlock(const BlockMarks &m, unsigned carry) {
  const unsigned continuations = m.high & ~m.leads;
  return m.stops == 0 && (((m.leads << 1) | carry) & 0xFFFF) == continuations;
}

// Copies `n` bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two words that may overlap.
template <typename Word> void copyTwoWords(char *to, const char *from, std::size_t n) {
  Word head = 0, tail = 0;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// Copies `n` bytes with no call: sixteen bytes at a time, the last block overlapping the
// one before, and a text under sixteen bytes in two overlapping pieces of fixed size. Reads
// and writes nothing outside the `n` bytes.
[[gnu::always_inline]] inline void copyBytes(char *to, const char *from, std::size_t n) {
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + n - 16),
                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + n - 16)));
  } else if (n >= 8) {
    copyTwoWords<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    copyTwoWords<std::uint32_t>(to, from, n);
  } else {
    for (std::size_t k = 0; k < n; ++k)
      to[k] = from[k];
  }
}

// How many bytes from the start of `text` surely go out as they are, sixteen at a time:
// the same bytes as plainBytes lets through, with two-byte sequences also across the
// blocks. Stops at the start of the block with the first byte to look at, or one byte
// before it when a two-byte sequence begins at the end of the block before; the byte-wise
// writer goes on from there. Each block that passes goes to `store(offset, block)`: the
// last one may overlap the one before, and a text under sixteen bytes comes as one block
// padded with blanks.
template <typename Store> std::size_t scanPlain(std::string_view text, Store &&store) {
  const std::size_t n = text.size();
  const char *data = text.data();
  unsigned carry = 0; // a lead at the end of the block before: the first byte continues it
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
    const BlockMarks m = marks(block);
    if (!plainBlock(m, carry))
      return i - carry;
    store(i, block);
    carry = m.leads >> 15;
  }
  if (i == n)
    return carry != 0 ? i - 1 : i; // a lead as the last byte is cut
  if (n >= 16) {
    // The last sixteen bytes, overlapping bytes already seen (they passed): the byte
    // before them settles their first one.
    const auto before = static_cast<unsigned char>(n > 16 ? data[n - 17] : 0);
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + n - 16));
    const BlockMarks m = marks(block);
    if ((m.leads >> 15) != 0 || !plainBlock(m, before >= 0xC0 ? 1 : 0))
      return i - carry; // a lead as the last byte is cut, or a byte to look at
    store(n - 16, block);
    return n;
  }
  // A short text, padded with blanks: plain bytes, so a lead cut at the end is seen.
  char tail[16];
  std::memset(tail, ' ', sizeof tail);
  copyBytes(tail, data, n);
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(tail));
  if (!plainBlock(marks(block), 0))
    return 0;
  store(0, block);
  return n;
}

std::size_t plainPrefix(std::string_view text) {
  return scanPlain(text, [](std::size_t, __m128i) {});
}
#endif

template <typename LineList> void appendArray(std::string &out, const LineList &lines) {
  out += '[';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      out += ',';
    appendJsonString(out, lines[i]);
  }
  out += ']';
}

} // namespace

void appendJsonString(std::string &out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t runStart = 0; // text that goes out as it is, appended in one piece
#if defined(__SSE2__)
  std::size_t i = plainPrefix(text);
  if (i == text.size()) {
    // Most texts: the quotes and the text in one piece.
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    char *p = out.data() + at;
    p[0] = '"';
    if (!text.empty()) // an empty view may hold no storage at all
      std::memcpy(p + 1, text.data(), text.size());
    p[text.size() + 1] = '"';
    return;
  }
  out += '"';
#else
  out += '"';
  std::size_t i = 0;
#endif
  const auto flush = [&] { out.append(text.substr(runStart, i - runStart)); };
  const std::size_t n = text.size();
  while (i < n) {
#if defined(__SSE2__)
    // Sixteen bytes at a time again past each byte looked at: the warnings' texts are
    // long runs of Cyrillic with a sign of three bytes ("№", "≥") here and there.
    i += plainPrefix(text.substr(i));
#endif
    // A word at a time while its bytes go out as they are.
    while (i + 8 <= n) {
      const std::size_t plain = plainBytes(load64(text.data() + i));
      i += plain;
      if (plain < 8)
        break;
    }
    if (i >= n)
      break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // Cyrillic is two bytes, D0/D1 and a continuation byte: the common case first.
      if (c >= 0xC2 && c <= 0xDF && i + 1 < n &&
          (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
        i += 2;
        continue;
      }
      if (const std::size_t length = utf8Sequence(text, i)) {
        i += length;
        continue;
      }
      flush();
      out += "\xEF\xBF\xBD";
      runStart = ++i;
      continue;
    }
    flush();
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\b':
      out += "\\b";
      break;
    case '\f':
      out += "\\f";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
    runStart = ++i;
  }
  flush();
  out += '"';
}

namespace {

// A result opens with its fluid, except the method's R22: those results read as before.
void openResult(std::string &out, std::string_view refrigerant) {
  out += '{';
  if (refrigerant != MethodR22) {
    out += "\"refrigerant\":";
    appendJsonString(out, refrigerant);
    out += ',';
  }
}

// The shortest text that reads back as the same double; JSON has no NAN or INF, so those
// are written as the text the memo shows.
void appendJsonNumber(std::string &out, double value) {
  if (std::isfinite(value)) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
  } else {
    appendJsonString(out, formatGeneral(value));
  }
}

} // namespace

void appendResultJson(std::string &out, const RecordingOutput &record, const ResultRows *rows,
                      std::string_view refrigerant) {
  openResult(out, refrigerant);
  out += "\"memo\":";
  appendArray(out, record.memo);
  out += ",\"report\":{\"captions\":";
  appendArray(out, record.report.captions);
  out += ",\"values\":";
  appendArray(out, record.report.values);
  out += "},\"messages\":";
  appendArray(out, record.messages);
  // Only a result with warnings has the key, so a case without any reads as before.
  if (!record.warnings.empty()) {
    out += ",\"warnings\":";
    appendWarningsJson(out, record.warnings);
  }
  if (rows)
    rows->appendJson(out);
  out += '}';
}

void JsonList::grow(std::size_t bytes) {
  const std::size_t capacity = std::max(size_ + bytes, 2 * capacity_ + 256);
  auto data = std::make_unique<char[]>(capacity);
  if (size_ > 0)
    std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void JsonList::addChecked(std::string_view text, std::size_t plainBytes) {
  assert(plainBytes < text.size() && plainText(text.substr(0, plainBytes)));
  const bool comma = size_ > 0;
#if defined(__SSE2__)
  // The rest checked and copied in one pass, sixteen bytes at a time; room for a last
  // block that runs past the text (its padding is written over or left beyond the end).
  // A plain start ends with a whole sequence, so the rest reads alike on its own.
  char *p = room(text.size() + 3 + 16);
  if (comma)
    *p++ = ',';
  *p++ = '"';
  copyBytes(p, text.data(), plainBytes);
  const std::string_view rest = text.substr(plainBytes);
  char *q = p + plainBytes;
  const auto store = [q](std::size_t at, __m128i block) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(q + at), block);
  };
  if (scanPlain(rest, store) == rest.size()) {
    q[rest.size()] = '"';
    size_ = static_cast<std::size_t>(q + rest.size() + 1 - data_.get());
    return;
  }
#endif
  scratch_.clear();
  if (comma)
    scratch_ += ',';
  appendJsonString(scratch_, text);
  std::memcpy(room(scratch_.size()), scratch_.data(), scratch_.size());
  size_ += scratch_.size();
}

namespace {

// Which texts of each sheet row are plain: its prefix and caption as they stand; a value
// printed as a number or an entry ("с разных сторон") is, a field's text (Text) is the
// user's and may hold anything.
// A plain row's constant parts are also kept as the JSON bytes they go out as: the memo
// line's opening quote and prefix, and the whole quoted caption.
struct RowPlain {
  bool prefix = false, caption = false, memoValue = false, reportValue = false;
  std::string memoHead, captionItem;
};

std::array<RowPlain, static_cast<std::size_t>(RowId::Count)> rowPlainTable() {
  std::array<RowPlain, static_cast<std::size_t>(RowId::Count)> t{};
  for (const SheetRowDefinition &d : sheetRowDefinitions()) {
    RowPlain &p = t[static_cast<std::size_t>(d.row)];
    p.prefix = d.memoPrefix != nullptr && plainText(d.memoPrefix);
    p.caption = d.caption != nullptr && plainText(d.caption);
    p.memoValue = d.memoFormat != SheetFormat::Text;
    p.reportValue = d.reportFormat != SheetFormat::Text;
    if (p.prefix)
      p.memoHead = std::string("\"") + d.memoPrefix;
    if (p.caption)
      p.captionItem = std::string("\"") + d.caption + '"';
  }
  return t;
}

// The definitions are constant data, so the table is ready before any output is written.
const std::array<RowPlain, static_cast<std::size_t>(RowId::Count)> kRowPlain = rowPlainTable();

const RowPlain kNoRow{};

} // namespace

void JsonList::addReady(std::string_view ready, std::string_view plain, bool close) {
  assert(plainText(plain));
  char *p = room(ready.size() + plain.size() + 2);
  if (size_ > 0)
    *p++ = ',';
#if defined(__SSE2__)
  copyBytes(p, ready.data(), ready.size());
  copyBytes(p + ready.size(), plain.data(), plain.size());
#else
  // An empty view may have no data at all, which memcpy must not be given.
  if (!ready.empty())
    std::memcpy(p, ready.data(), ready.size());
  if (!plain.empty())
    std::memcpy(p + ready.size(), plain.data(), plain.size());
#endif
  p += ready.size() + plain.size();
  if (close)
    *p++ = '"';
  size_ = static_cast<std::size_t>(p - data_.get());
}

void JsonResultOutput::rowAdd(const RowParts &row) {
  if (rows_)
    rows_->note(row);
  const RowPlain &plain = row.row ? kRowPlain[static_cast<std::size_t>(*row.row)] : kNoRow;
  assert(!row.row || !plain.prefix || plain.memoHead.substr(1) == row.memoPrefix);
  assert(!row.row || !plain.caption ||
         plain.captionItem.substr(1, plain.captionItem.size() - 2) == row.caption);
  if (row.memo) {
    if (plain.prefix && (plain.memoValue || JsonList::fewPlainBytes(row.memoValue))) {
      memo_.addReady(plain.memoHead, row.memoValue, true);
    } else {
      // A line with bytes to look at is joined first, as every output joins it.
      line_.assign(row.memoPrefix);
      line_ += row.memoValue;
      memo_.add(line_, plain.prefix ? row.memoPrefix.size() : 0);
    }
  }
  if (row.report) {
    if (plain.caption)
      captions_.addReady(plain.captionItem, {}, false);
    else
      captions_.add(row.caption);
    if (plain.reportValue || JsonList::fewPlainBytes(row.reportValue))
      values_.addReady("\"", row.reportValue, true);
    else
      values_.add(row.reportValue);
  }
}

void JsonResultOutput::start() {
  memo_.clear();
  captions_.clear();
  values_.clear();
  messages_.clear();
  warnings.clear();
  cyclePoints.reset();
  if (rows_) {
    rows_->clear();
    rows_->cycle.reset();
  }
}

void JsonResultOutput::memoClear() {
  memo_.clear();
  if (rows_)
    rows_->clear();
  warnings.clear(); // the window's list goes with its memo
}

void JsonResultOutput::appendTo(std::string &out, std::string_view refrigerant) const {
  openResult(out, refrigerant);
  out += "\"memo\":[";
  out += memo_.items();
  out += "],\"report\":{\"captions\":[";
  out += captions_.items();
  out += "],\"values\":[";
  out += values_.items();
  out += "]},\"messages\":[";
  out += messages_.items();
  out += ']';
  if (!warnings.empty()) {
    out += ",\"warnings\":";
    appendWarningsJson(out, warnings.items());
  }
  if (rows_)
    rows_->appendJson(out);
  out += '}';
}

void WarningList::add(const std::vector<Warning> &more) {
  for (const Warning &w : more) {
    const std::span<const Warning> held = items();
    if (std::any_of(held.begin(), held.end(), [&](const Warning &k) { return k.sameAs(w); }))
      continue;
    if (count_ < items_.size())
      items_[count_] = w;
    else
      items_.push_back(w);
    ++count_;
  }
}

void appendWarningsJson(std::string &out, std::span<const Warning> warnings) {
  out += '[';
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    const Warning &w = warnings[i];
    if (i > 0)
      out += ',';
    out += "{\"code\":";
    appendJsonString(out, warningCodeId(w.code));
    out += ",\"quantity\":";
    appendJsonString(out, w.quantity);
    if (!w.field.empty()) {
      out += ",\"field\":";
      appendJsonString(out, w.field);
    }
    out += ",\"value\":";
    appendJsonNumber(out, w.value);
    out += ",\"range\":";
    appendJsonString(out, w.range);
    out += ",\"text\":";
    appendJsonString(out, w.text);
    out += '}';
  }
  out += ']';
}

} // namespace refcalc::cli

namespace refcalc::cli {

namespace {

bool textRow(const SheetRowDefinition &d) {
  return d.memoFormat == SheetFormat::Text || d.reportFormat == SheetFormat::Text;
}

void appendPoint(std::string &out, const char *name, const CycleStatePoint &p) {
  out += "{\"point\":";
  appendJsonString(out, name);
  out += ",\"t\":";
  appendJsonNumber(out, p.t);
  out += ",\"p\":";
  appendJsonNumber(out, p.p);
  out += ",\"h\":";
  appendJsonNumber(out, p.h / 1000);
  if (!std::isnan(p.quality)) {
    out += ",\"x\":";
    appendJsonNumber(out, p.quality);
  }
  out += '}';
}

} // namespace

void ResultRows::note(const CalcOutput::RowParts &row) {
  if (!row.row)
    return; // the fluid's line: the result names its fluid first
  const auto i = static_cast<std::size_t>(*row.row);
  Entry &e = entries_[i];
  e.value = row.value;
  const SheetRowDefinition &d = sheetRowDefinition(*row.row);
  if (textRow(d))
    e.text.assign(d.memoFormat == SheetFormat::Text ? row.memoValue : row.reportValue);
  written_.set(i);
}

void ResultRows::clear() { written_.reset(); }

void ResultRows::appendJson(std::string &out) const {
  out += ",\"rows\":{";
  bool first = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!written_.test(i))
      continue;
    const SheetRowDefinition &d = sheetRowDefinition(static_cast<RowId>(i));
    const Entry &e = entries_[i];
    const bool text = textRow(d);
    if (text && e.text.empty() && std::isnan(e.value))
      continue; // a blank line or a heading
    if (!first)
      out += ',';
    first = false;
    appendJsonString(out, d.id);
    out += ":{";
    if (!text || !std::isnan(e.value)) {
      out += "\"value\":";
      appendJsonNumber(out, e.value);
      out += ',';
    }
    out += "\"unit\":";
    appendJsonString(out, internationalUnit(d));
    if (text) {
      out += ",\"text\":";
      appendJsonString(out, e.text);
    }
    out += '}';
  }
  out += "},\"cycle\":[";
  if (cycle) {
    // In the order of the diagram's table; 1a and 3a only where the press reached them.
    const std::pair<const char *, const CycleStatePoint *> points[] = {
        {"1", &cycle->evaporatorOutlet},
        {"1a", cycle->superheated ? &*cycle->superheated : nullptr},
        {"2", &cycle->discharge},
        {"2'", &cycle->condensingVapour},
        {"3", &cycle->condenserOutlet},
        {"3a", cycle->subcooled ? &*cycle->subcooled : nullptr},
        {"4", &cycle->expansionOutlet}};
    bool any = false;
    for (const auto &[name, point] : points) {
      if (!point || !point->known)
        continue;
      if (any)
        out += ',';
      any = true;
      appendPoint(out, name, *point);
    }
  }
  out += ']';
}

} // namespace refcalc::cli
