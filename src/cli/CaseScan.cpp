#include "cli/CaseScan.h"

#include "base/Errors.h"
#include "calc/WindowDefinition.h"
#include "cli/ResultWriter.h"
#include "heatgain/HeatGainFields.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace refcalc::cli {

namespace {

// Thrown inside the scanner when the text is left to the strict reader.
struct Decline {};

[[noreturn]] void decline() { throw Decline{}; }

// A number's text, as JSON writes numbers.
struct Number {
  std::string_view text;
  bool integer = false; // no fraction, no exponent
};

// The keys of a case, each allowed once.
enum Key : unsigned {
  kWindow = 1,
  kPress = 2,
  kFields = 4,
  kCombos = 8,
  kConductivity = 16,
  kFormat = 32,
  kEnclosureRows = 64,
  kWindowRows = 128,
  kRefrigerant = 256,
};

class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // The members of the case object, each value read by its key; then only blanks.
  template <typename Member> void object(Member &&member) {
    blanks();
    expect('{');
    blanks();
    if (accept('}'))
      return;
    std::string scratch; // a key with escapes; others are read where they stand
    for (;;) {
      blanks();
      const std::string_view key = string(scratch);
      blanks();
      expect(':');
      blanks();
      member(key);
      blanks();
      if (accept(','))
        continue;
      expect('}');
      return;
    }
  }

  template <typename Item> void array(Item &&item) {
    expect('[');
    blanks();
    if (accept(']'))
      return;
    for (;;) {
      blanks();
      item();
      blanks();
      if (accept(','))
        continue;
      expect(']');
      return;
    }
  }

  void end() {
    blanks();
    if (at_ != text_.size())
      decline();
  }

  // A JSON string without \u escapes, in valid UTF-8 and with no control characters:
  // the strings the library reads byte for byte as they stand. The view is of the text
  // itself, or of `scratch` when there are escapes to undo.
  std::string_view string(std::string &scratch) {
    expect('"');
    bool escaped = false;
    std::size_t run = at_;
    for (;;) {
      if (at_ >= text_.size())
        decline();
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        const std::string_view tail = text_.substr(run, at_ - run);
        ++at_;
        if (!escaped)
          return tail;
        scratch.append(tail);
        return scratch;
      }
      if (c == '\\') {
        if (!escaped)
          scratch.clear();
        escaped = true;
        scratch.append(text_.substr(run, at_ - run));
        if (++at_ >= text_.size())
          decline();
        switch (text_[at_]) {
        case '"':
          scratch += '"';
          break;
        case '\\':
          scratch += '\\';
          break;
        case '/':
          scratch += '/';
          break;
        case 'b':
          scratch += '\b';
          break;
        case 'f':
          scratch += '\f';
          break;
        case 'n':
          scratch += '\n';
          break;
        case 'r':
          scratch += '\r';
          break;
        case 't':
          scratch += '\t';
          break;
        default:
          decline(); // \u, or no escape at all
        }
        run = ++at_;
      } else if (c < 0x20) {
        decline();
      } else if (c < 0x80) {
        at_ = plainAscii(at_ + 1);
      } else {
        const std::size_t length = utf8Sequence(text_, at_);
        if (length == 0)
          decline();
        at_ += length;
      }
    }
  }

  Number number() {
    const std::size_t start = at_;
    accept('-');
    if (accept('0')) {
    } else if (digits() == 0) {
      decline();
    }
    Number n;
    n.integer = true;
    if (accept('.')) {
      n.integer = false;
      if (digits() == 0)
        decline();
    }
    if (accept('e') || accept('E')) {
      n.integer = false;
      if (!accept('+'))
        accept('-');
      if (digits() == 0)
        decline();
    }
    n.text = text_.substr(start, at_ - start);
    return n;
  }

private:
  // The first byte at or after `at` that is no printable ASCII other than a quote or a
  // backslash, sixteen bytes at a time (signed, 80..FF compare below a blank).
  std::size_t plainAscii(std::size_t at) const {
#if defined(__SSE2__)
    while (text_.size() - at >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text_.data() + at));
      const __m128i look = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                     _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
      if (const int mask = _mm_movemask_epi8(look))
        return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
      at += 16;
    }
#endif
    while (at < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
        break;
      ++at;
    }
    return at;
  }

  void blanks() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
        return;
      ++at_;
    }
  }
  bool accept(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!accept(c))
      decline();
  }
  std::size_t digits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      ++at_;
    return at_ - start;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// An integer as the library holds it, for numbers of up to nine digits (no "-0").
std::int64_t smallInteger(const Number &n) {
  const std::size_t digits = n.text.size() - (n.text[0] == '-' ? 1 : 0);
  if (!n.integer || digits > 9 || n.text == "-0")
    decline();
  std::int64_t value = 0;
  std::from_chars(n.text.data(), n.text.data() + n.text.size(), value);
  return value;
}

// A number as the library's get<double>() gives it: integers converted, others read
// correctly rounded, as strtod does in the C locale.
double anyNumber(const Number &n) {
  const std::size_t digits = n.text.size() - (n.text[0] == '-' ? 1 : 0);
  if (n.integer) {
    if (digits > 18 || n.text == "-0")
      decline();
    std::int64_t value = 0;
    std::from_chars(n.text.data(), n.text.data() + n.text.size(), value);
    return static_cast<double>(value);
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(n.text.data(), n.text.data() + n.text.size(), value);
  // Past the range of a double (1e999, 1e-400) is out of range here: the library reads
  // those otherwise, or refuses them.
  if (ec != std::errc() || end != n.text.data() + n.text.size())
    decline();
  return value;
}

// Sorted by name, as the library's objects hold their keys; a name twice is declined.
template <typename T> void sortByName(std::vector<std::pair<std::string_view, T>> &list) {
  std::sort(list.begin(), list.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i - 1].first == list[i].first)
      decline();
}

// A window's field names as its definition gives them, sorted once: a case's fields are
// placed by their name's place here, which puts them in the library's order and finds a
// name twice, with no sort.
class FieldNames {
public:
  static constexpr std::size_t kMost = 64; // one bit each

  explicit FieldNames(Window window) {
    for (const FieldDefinition &f : definitionOf(window).fields)
      names_.emplace_back(f.component);
    std::sort(names_.begin(), names_.end());
  }
  // The name's place, as windowHasField finds it; none is declined.
  std::size_t place(std::string_view name) const {
    const auto it = std::lower_bound(names_.begin(), names_.end(), name);
    if (it == names_.end() || *it != name)
      decline();
    return static_cast<std::size_t>(it - names_.begin());
  }
  std::size_t size() const { return names_.size(); }
  std::string_view name(std::size_t place) const { return names_[place]; }

private:
  std::vector<std::string_view> names_;
};

// One table for each window, in the order of kWindows.
const FieldNames &fieldNames(Window window) {
  static const auto kNames = [] {
    std::vector<FieldNames> names;
    for (const Window w : kWindows)
      names.emplace_back(w);
    return names;
  }();
  for (std::size_t i = 0; i < std::size(kWindows); ++i)
    if (kWindows[i] == window)
      return kNames[i];
  decline();
}

std::vector<heatgain::ListRow> rows(Scanner &scan, std::size_t texts) {
  std::vector<heatgain::ListRow> list;
  std::string scratch;
  scan.array([&] {
    heatgain::ListRow row;
    row.reserve(texts);
    scan.array([&] { row.emplace_back(scan.string(scratch)); });
    if (row.size() != texts)
      decline();
    list.push_back(std::move(row));
  });
  return list;
}

// The case's fields in the library's order; a name the window has not, or a name twice,
// is declined.
void placeFields(CalcCase &c, std::vector<std::pair<std::string_view, std::string>> &read) {
  const FieldNames &names = fieldNames(c.window);
  if (names.size() > FieldNames::kMost)
    decline(); // more than one bit each: left to the strict reader
  std::array<std::size_t, FieldNames::kMost> at{}; // place -> index in `read`
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < read.size(); ++i) {
    const std::size_t place = names.place(read[i].first);
    const std::uint64_t bit = std::uint64_t{1} << place;
    if (seen & bit)
      decline();
    seen |= bit;
    at[place] = i;
  }
  c.fields.reserve(read.size());
  for (std::uint64_t bits = seen; bits != 0; bits &= bits - 1) {
    const auto place = static_cast<std::size_t>(std::countr_zero(bits));
    c.fields.emplace_back(names.name(place), std::move(read[at[place]].second));
  }
}

// What a case is read into before it is checked, kept from case to case of a thread so
// that the lists' storage is made once, not for every case.
struct ScanLists {
  std::vector<std::pair<std::string_view, std::string>> fields;
  std::vector<std::pair<std::string_view, std::int64_t>> combos;
  std::vector<std::pair<std::string_view, double>> conductivities;
};

CalcCase scan(std::string_view text, DataFolder &data) {
  thread_local ScanLists lists;
  auto &fields = lists.fields;
  auto &combos = lists.combos;
  auto &conductivities = lists.conductivities;
  fields.clear();
  combos.clear();
  conductivities.clear();
  Scanner scan(text);
  unsigned seen = 0;
  std::string scratch;
  std::string window;
  std::vector<Button> presses;
  bool pressOfOther = false; // a name no window has: declined once the window is known
  CalcCase c;
  const auto once = [&](unsigned key) {
    if (seen & key)
      decline();
    seen |= key;
  };
  // Keys with escapes are kept as the text holds them: none of the known names has one,
  // so such a key is declined as unknown wherever it is looked up.
  const auto keyOf = [&](std::string_view key) {
    if (key.data() < text.data() || key.data() >= text.data() + text.size())
      decline();
    return key;
  };
  scan.object([&](std::string_view key) {
    if (key == "window") {
      once(kWindow);
      window = scan.string(scratch);
    } else if (key == "press") {
      once(kPress);
      scan.array([&] {
        if (const std::optional<Button> b = buttonByName(scan.string(scratch)))
          presses.push_back(*b);
        else
          pressOfOther = true;
      });
    } else if (key == "fields") {
      once(kFields);
      scan.object([&](std::string_view name) {
        const std::string_view kept = keyOf(name);
        fields.emplace_back(kept, scan.string(scratch));
      });
    } else if (key == "combos") {
      once(kCombos);
      scan.object([&](std::string_view name) {
        const std::string_view kept = keyOf(name);
        combos.emplace_back(kept, smallInteger(scan.number()));
      });
    } else if (key == "conductivity") {
      once(kConductivity);
      scan.object([&](std::string_view name) {
        const std::string_view kept = keyOf(name);
        conductivities.emplace_back(kept, anyNumber(scan.number()));
      });
    } else if (key == "format") {
      once(kFormat);
      if (scan.number().text != "1") // the one version, written as the library reads it
        decline();
    } else if (key == "refrigerant") {
      once(kRefrigerant);
      c.refrigerant = scan.string(scratch);
    } else if (key == heatgain::kEnclosureList) {
      once(kEnclosureRows);
      c.enclosureRows = rows(scan, heatgain::kEnclosureRowTexts);
    } else if (key == heatgain::kWindowList) {
      once(kWindowRows);
      c.windowRows = rows(scan, heatgain::kWindowRowTexts);
    } else {
      decline(); // "materials", or a key the case has not
    }
  });
  scan.end();

  const std::optional<Window> named = windowByName(window);
  if (!named)
    decline(); // none, or none of these
  c.window = *named;
  if (((seen & kConductivity) && !windowHasConductivity(c.window)) ||
      ((seen & kRefrigerant) && !windowHasRefrigerant(c.window)) ||
      ((seen & (kEnclosureRows | kWindowRows)) && !windowHasListRows(c.window)))
    decline();
  if (!knownRefrigerant(c.refrigerant))
    decline();

  if (pressOfOther)
    decline();
  for (const Button b : presses)
    if (!windowHasButton(c.window, b))
      decline();
  c.presses = std::move(presses);
  placeFields(c, fields);
  sortByName(combos);
  for (const auto &[name, index] : combos) {
    const std::string owned(name);
    const auto range = windowComboRange(c.window, owned, data);
    if (!range || index < (range->mayBeEmpty ? -1 : 0) || index >= range->count)
      decline();
    c.combos.emplace_back(owned, static_cast<int>(index));
  }
  sortByName(conductivities);
  for (const auto &[name, value] : conductivities) {
    if (name == kEvaporatorConductivity)
      c.evaporatorConductivity = value;
    else if (name == kCondenserConductivity)
      c.condenserConductivity = value;
    else
      decline();
  }
  checkListRows(c);
  return c;
}

} // namespace

std::optional<CalcCase> scanCase(std::string_view text, DataFolder &data) {
  try {
    return scan(text, data);
  } catch (const Decline &) {
  } catch (const CaseError &) {
  } catch (const UserError &) {
    // A book the checks read that cannot be read: the strict reader meets it in its own
    // order, after the errors of the case that come first.
  }
  return std::nullopt;
}

} // namespace refcalc::cli
