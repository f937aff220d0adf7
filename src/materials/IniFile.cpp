#include "materials/IniFile.h"

#include "calc/Convert.h"
#include "calc/Errors.h"
#include "calc/Format.h"

#include "materials/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <iconv.h>
#include <string_view>
#include <unordered_map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace refcalc {

namespace {

// The longest value a reader gets, as the profile functions of the platform gave it.
constexpr size_t kMaxValueChars = 2047;

// ---- Windows-1251 <-> UTF-8 -------------------------------------------------------------

class Converter {
public:
  Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (opened())
      iconv_close(cd_);
  }
  // iconv_open reports its failure as (iconv_t)-1, the only way to test it.
  bool opened() const {
    return cd_ != reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
  }
  Converter(const Converter &) = delete;
  Converter &operator=(const Converter &) = delete;

  // Converts `in`; an input unit that has no form in the target (or is not valid in the
  // source) is skipped by `skip(in)` bytes and replaced by `replacement`.
  template <class Skip>
  std::string run(std::string_view in, std::string_view replacement, Skip skip) const {
    std::string out;
    if (!opened()) {
      // No converter in this C library: keep the plain ASCII, replace the rest.
      for (size_t i = 0; i < in.size();) {
        if (static_cast<unsigned char>(in[i]) < 0x80) {
          out.push_back(in[i++]);
        } else {
          out.append(replacement);
          i += skip(in.substr(i));
        }
      }
      return out;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    size_t pos = 0;
    while (pos < in.size()) {
      char *src = const_cast<char *>(in.data() + pos);
      size_t srcLeft = in.size() - pos;
      char *dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      const int err = errno;
      out.append(buffer, static_cast<size_t>(dst - buffer));
      pos = static_cast<size_t>(src - in.data());
      if (rc != static_cast<size_t>(-1))
        break;
      if (err == E2BIG)
        continue;
      // EILSEQ or EINVAL (a sequence cut off at the end): replace one unit and go on.
      out.append(replacement);
      pos += skip(in.substr(pos));
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

private:
  iconv_t cd_;
};

// Length of the UTF-8 character at the start of `s`, 1 for a byte that begins none.
size_t utf8Unit(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  size_t len = 1;
  if (b >= 0xC2 && b <= 0xDF)
    len = 2;
  else if (b >= 0xE0 && b <= 0xEF)
    len = 3;
  else if (b >= 0xF0 && b <= 0xF4)
    len = 4;
  if (len > s.size())
    return 1;
  for (size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
      return 1;
  return len;
}

// A character with no Windows-1251 form (or a broken UTF-8 byte) is stored as "?",
// as the platform's own conversion did.
std::string toCp1251(std::string_view utf8) {
  static thread_local const Converter conv("CP1251", "UTF-8");
  return conv.run(utf8, "?", utf8Unit);
}

// The one byte Windows-1251 leaves undefined (0x98) reads as U+FFFD.
std::string fromCp1251(std::string_view cp) {
  static thread_local const Converter conv("UTF-8", "CP1251");
  return conv.run(cp, "\xEF\xBF\xBD", [](std::string_view) { return size_t{1}; });
}

// ---- Case folding on Windows-1251 bytes ---------------------------------------------------

// Lower-case partner of a Windows-1251 byte: Latin A-Z, the Russian alphabet
// (0xC0-0xDF -> 0xE0-0xFF, Ё 0xA8 -> ё 0xB8) and the other Cyrillic letters of the page.
// A fixed mapping of the code page, so no installed locale is needed.
unsigned char foldByte(unsigned char b) {
  if (b >= 'A' && b <= 'Z')
    return static_cast<unsigned char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF)
    return static_cast<unsigned char>(b + 32);
  switch (b) {
  case 0x80: // Ђ
    return 0x90;
  case 0x81: // Ѓ
    return 0x83;
  case 0x8A: // Љ
    return 0x9A;
  case 0x8C: // Њ
  case 0x8D: // Ќ
  case 0x8E: // Ћ
  case 0x8F: // Џ
    return static_cast<unsigned char>(b + 0x10);
  case 0xA1: // Ў
    return 0xA2;
  case 0xA3: // Ј
    return 0xBC;
  case 0xA5: // Ґ
    return 0xB4;
  case 0xA8: // Ё
    return 0xB8;
  case 0xAA: // Є
    return 0xBA;
  case 0xAF: // Ї
    return 0xBF;
  case 0xB2: // І
    return 0xB3;
  case 0xBD: // Ѕ
    return 0xBE;
  default:
    return b;
  }
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldByte(static_cast<unsigned char>(a[i])) != foldByte(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// ---- Lines ------------------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// What a line means to a reader. The text ends at a NUL byte, as a C string does.
struct LineMeaning {
  enum Kind { Other, Section, Key } kind = Other;
  std::string_view name;  // section or key name, trimmed
  std::string_view value; // key lines: the value, trimmed
};

LineMeaning interpret(std::string_view raw) {
  if (const auto nul = raw.find('\0'); nul != std::string_view::npos)
    raw = raw.substr(0, nul);
  const std::string_view line = trim(raw);
  LineMeaning m;
  if (line.empty() || line.front() == ';')
    return m;
  if (line.front() == '[') {
    // An unterminated header opens nothing; the line is ignored.
    const auto close = line.find(']');
    if (close != std::string_view::npos) {
      m.kind = LineMeaning::Section;
      m.name = trim(line.substr(1, close - 1));
    }
    return m;
  }
  const auto eq = line.find('=');
  if (eq == std::string_view::npos)
    return m;
  m.kind = LineMeaning::Key;
  m.name = trim(line.substr(0, eq));
  m.value = trim(line.substr(eq + 1));
  return m;
}

// Calls `each(offset, line)` for every line of `bytes`; a line ends at CR, LF or CR LF.
template <class Each> void forEachLine(std::string_view bytes, Each each) {
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      each(start, bytes.substr(start, i - start));
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < bytes.size())
    each(start, bytes.substr(start));
}

std::string_view lineAt(std::string_view bytes, size_t offset) {
  const auto end = bytes.find_first_of("\r\n", offset);
  return bytes.substr(offset, end == std::string_view::npos ? std::string_view::npos : end - offset);
}

std::string folded(std::string_view name) {
  std::string out(name);
  for (char &c : out)
    c = static_cast<char>(foldByte(static_cast<unsigned char>(c)));
  return out;
}

// FNV-1a over the case-folded bytes, seeded with a section's ordinal for key names.
uint64_t nameHash(std::string_view name, uint64_t seed = 0) {
  uint64_t h = 14695981039346656037ull ^ (seed * 0x9E3779B97F4A7C15ull);
  for (const char c : name) {
    h ^= foldByte(static_cast<unsigned char>(c));
    h *= 1099511628211ull;
  }
  return h;
}

// ---- Files ------------------------------------------------------------------------------

enum class ReadStatus { Ok, Missing, Failed, TooLarge };

// No data file of this program comes near this; a larger one is refused instead of read,
// since reading it would take memory for several times its size.
constexpr off_t kMaxDataFileBytes = 64 * 1024 * 1024;

// Reads a regular file whole. A missing file is not a failure; a directory or an
// unreadable file is.
ReadStatus readFile(const std::string &path, std::string &bytes) {
  bytes.clear();
  // Non-blocking, so a pipe standing where the file should be cannot hang the window.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadStatus::Failed;
  }
  if (st.st_size > kMaxDataFileBytes) {
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ::close(fd);
      return ReadStatus::Failed;
    }
    if (n == 0)
      break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > static_cast<size_t>(kMaxDataFileBytes)) { // it grew while read
      ::close(fd);
      bytes.clear();
      bytes.shrink_to_fit();
      return ReadStatus::TooLarge;
    }
  }
  ::close(fd);
  return ReadStatus::Ok;
}

[[noreturn]] void tooLarge(const std::string &path) {
  throw DataFileTooLarge("Файл " + path + " слишком велик (больше 64 МБ) и не прочитан");
}

// A value or name with a line break would split its line and forge keys on the next read.
std::string oneLine(std::string_view utf8) {
  std::string s(utf8);
  for (char &c : s)
    if (c == '\r' || c == '\n' || c == '\0')
      c = ' ';
  return s;
}

// ---- Editing ----------------------------------------------------------------------------

// A file split at its section headers, for a run of writes: each write finds its
// section through a map and its key within the section, so a batch of writes (a whole
// book rewritten) takes time in proportion to its size.
class Document {
public:
  explicit Document(std::string_view bytes) {
    forEachLine(bytes, [this](size_t, std::string_view line) {
      const LineMeaning m = interpret(line);
      if (m.kind == LineMeaning::Section) {
        // The first section of a name is the one written; a later twin is never reached.
        firstSection_.emplace(folded(m.name), sections_.size());
        sections_.push_back({{line}, {}, false});
      } else if (sections_.empty()) {
        preamble_.push_back(line);
      } else {
        sections_.back().lines.push_back(line);
      }
    });
  }

  void write(const std::string &section, const std::string &key, const std::string &value) {
    const auto it = firstSection_.find(folded(section));
    if (it == firstSection_.end()) {
      firstSection_.emplace(folded(section), sections_.size());
      sections_.push_back({{own("[" + section + "]"), own(key + "=" + value)}, {}, false});
      return;
    }
    Section &s = sections_[it->second];
    if (const size_t at = findKey(s, key); at != 0) {
      s.lines[at] = own(std::string(interpret(s.lines[at]).name) + "=" + value);
      return;
    }
    // A new key goes after the section's last non-empty line, so a blank line before
    // the next header stays there.
    size_t insertAt = s.lines.size();
    while (insertAt > 1 && trim(s.lines[insertAt - 1]).empty())
      --insertAt;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), own(key + "=" + value));
    if (s.indexed)
      s.keys.emplace(folded(key), insertAt); // only blank lines moved down
  }

  std::string text() const {
    size_t total = 0;
    for (const auto line : preamble_)
      total += line.size() + 2;
    for (const Section &s : sections_)
      for (const auto line : s.lines)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    const auto put = [&out](std::string_view line) {
      out += line;
      out += "\r\n";
    };
    for (const auto line : preamble_)
      put(line);
    for (const Section &s : sections_)
      for (const auto line : s.lines)
        put(line);
    return out;
  }

private:
  struct Section {
    std::vector<std::string_view> lines; // lines[0] is the header
    std::unordered_map<std::string, size_t> keys; // folded key -> first line, once indexed
    bool indexed;
  };

  // Line of the first `key` in the section, 0 when there is none. A long section gets
  // a map of its keys; a book's four keys are quicker to scan.
  static size_t findKey(Section &s, const std::string &key) {
    constexpr size_t kScanLines = 16;
    if (!s.indexed && s.lines.size() > kScanLines) {
      for (size_t i = 1; i < s.lines.size(); ++i) {
        const LineMeaning m = interpret(s.lines[i]);
        if (m.kind == LineMeaning::Key)
          s.keys.emplace(folded(m.name), i);
      }
      s.indexed = true;
    }
    if (s.indexed) {
      const auto it = s.keys.find(folded(key));
      return it == s.keys.end() ? 0 : it->second;
    }
    for (size_t i = 1; i < s.lines.size(); ++i) {
      const LineMeaning m = interpret(s.lines[i]);
      if (m.kind == LineMeaning::Key && sameName(m.name, key))
        return i;
    }
    return 0;
  }

  std::string_view own(std::string line) {
    owned_.push_back(std::move(line));
    return owned_.back();
  }

  std::vector<std::string_view> preamble_; // lines before the first header
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> firstSection_;
  std::deque<std::string> owned_; // new lines; a deque never moves its elements
};

std::string applyEntries(std::string_view bytes, const std::vector<IniEntry> &entries) {
  Document doc(bytes);
  for (const IniEntry &e : entries)
    doc.write(toCp1251(trim(oneLine(e.section))), toCp1251(trim(oneLine(e.key))),
              toCp1251(oneLine(e.value)));
  return doc.text();
}

[[noreturn]] void refuse(const std::string &path) {
  throw WriteError("Unable to write to " + path);
}

} // namespace

// ---- Reading ------------------------------------------------------------------------------

// The file's bytes and two sorted tables into them: the section headers by name, and
// the key lines by section and name. Each row is 16 bytes and stands for a line of at
// least 3, so a snapshot takes a few times the file's size at most.
struct IniSnapshot::Data {
  struct Row {
    uint64_t hash;
    uint32_t section; // ordinal of the section (header rows: its own)
    uint32_t offset;  // where its line starts
    bool operator<(const Row &o) const {
      return hash != o.hash ? hash < o.hash : offset < o.offset;
    }
  };
  std::string bytes; // Windows-1251
  std::vector<Row> sections, keys;

  void index() {
    size_t sectionCount = 0, keyCount = 0;
    bool inSection = false;
    forEachLine(bytes, [&](size_t, std::string_view line) {
      const LineMeaning m = interpret(line);
      if (m.kind == LineMeaning::Section) {
        ++sectionCount;
        inSection = true;
      } else if (m.kind == LineMeaning::Key && inSection) {
        ++keyCount;
      }
    });
    sections.reserve(sectionCount);
    keys.reserve(keyCount);
    uint32_t ordinal = 0;
    forEachLine(bytes, [&](size_t offset, std::string_view line) {
      const LineMeaning m = interpret(line);
      const auto at = static_cast<uint32_t>(offset);
      if (m.kind == LineMeaning::Section) {
        ordinal = static_cast<uint32_t>(sections.size());
        sections.push_back({nameHash(m.name), ordinal, at});
      } else if (m.kind == LineMeaning::Key && !sections.empty()) {
        keys.push_back({nameHash(m.name, ordinal + 1), ordinal, at});
      }
    });
    std::sort(sections.begin(), sections.end());
    std::sort(keys.begin(), keys.end());
  }

  // The first row of `hash` whose line passes `match`, in file order.
  template <class Match>
  const Row *find(const std::vector<Row> &rows, uint64_t hash, Match match) const {
    auto it = std::lower_bound(rows.begin(), rows.end(), Row{hash, 0, 0});
    for (; it != rows.end() && it->hash == hash; ++it)
      if (match(*it, interpret(lineAt(bytes, it->offset))))
        return &*it;
    return nullptr;
  }
};

IniSnapshot::IniSnapshot(const std::string &path) : data_(std::make_unique<Data>()) {
  const ReadStatus status = readFile(path, data_->bytes);
  if (status == ReadStatus::TooLarge)
    tooLarge(path);
  if (status != ReadStatus::Ok)
    data_->bytes.clear();
  data_->index();
}

IniSnapshot::~IniSnapshot() = default;
IniSnapshot::IniSnapshot(IniSnapshot &&) noexcept = default;
IniSnapshot &IniSnapshot::operator=(IniSnapshot &&) noexcept = default;

std::string IniSnapshot::ReadString(const std::string &section, const std::string &key,
                                    const std::string &def) const {
  const std::string wantSection = toCp1251(trim(section));
  const std::string wantKey = toCp1251(trim(key));
  using Row = Data::Row;
  const Row *header =
      data_->find(data_->sections, nameHash(wantSection), [&](const Row &, const LineMeaning &m) {
        return m.kind == LineMeaning::Section && sameName(m.name, wantSection);
      });
  if (header == nullptr)
    return def;
  const uint32_t ordinal = header->section;
  const Row *line = data_->find(data_->keys, nameHash(wantKey, ordinal + 1),
                                [&](const Row &row, const LineMeaning &m) {
                                  return row.section == ordinal && m.kind == LineMeaning::Key &&
                                         sameName(m.name, wantKey);
                                });
  if (line == nullptr)
    return def;
  return fromCp1251(interpret(lineAt(data_->bytes, line->offset)).value.substr(0, kMaxValueChars));
}

int IniSnapshot::ReadInteger(const std::string &section, const std::string &key, int def) const {
  const auto v = tryTextToInt(ReadString(section, key, std::string()));
  return v ? *v : def;
}

double IniSnapshot::ReadFloat(const std::string &section, const std::string &key,
                              double def) const {
  const auto v = tryTextToFloat(ReadString(section, key, std::string()));
  return v ? *v : def;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadString(const std::string &section, const std::string &key,
                                const std::string &def) const {
  return IniSnapshot(path_).ReadString(section, key, def);
}

int IniFile::ReadInteger(const std::string &section, const std::string &key, int def) const {
  return IniSnapshot(path_).ReadInteger(section, key, def);
}

double IniFile::ReadFloat(const std::string &section, const std::string &key, double def) const {
  return IniSnapshot(path_).ReadFloat(section, key, def);
}

// ---- Writing ------------------------------------------------------------------------------

std::string iniText(const std::vector<IniEntry> &entries) { return applyEntries({}, entries); }

void IniFile::WriteStrings(const std::vector<IniEntry> &entries) {
  // Another running copy may be between its read and its write of this file.
  const FolderLock lock(path_);
  std::string bytes;
  switch (readFile(path_, bytes)) {
  case ReadStatus::Failed:
    // A file that exists but cannot be read would be replaced by its edit alone.
    refuse(path_);
  case ReadStatus::TooLarge:
    tooLarge(path_);
  case ReadStatus::Ok:
  case ReadStatus::Missing:
    break;
  }
  const std::string out = applyEntries(bytes, entries);
  bytes.clear();
  bytes.shrink_to_fit();
  if (!writeFileAtomically(path_, out))
    refuse(path_);
}

void IniFile::WriteString(const std::string &section, const std::string &key,
                          const std::string &value) {
  WriteStrings({{section, key, value}});
}

void IniFile::WriteInteger(const std::string &section, const std::string &key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(const std::string &section, const std::string &key, double value) {
  WriteString(section, key, formatGeneral(value));
}

} // namespace refcalc
