#include "materials/IniFile.h"

#include "calc/Convert.h"
#include "calc/Errors.h"
#include "calc/Format.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iconv.h>
#include <string_view>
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

std::vector<std::string> splitLines(const std::string &bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.emplace_back(bytes, start, i - start);
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < bytes.size())
    lines.emplace_back(bytes, start, bytes.size() - start);
  return lines;
}

// ---- Files ------------------------------------------------------------------------------

enum class ReadStatus { Ok, Missing, Failed };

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
  }
  ::close(fd);
  return ReadStatus::Ok;
}

bool writeAll(int fd, const std::string &data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The mode a plain creation of the file would give it: 0666 less the process's umask,
// read without changing it. mkstemp alone would leave a new book readable by its owner only.
mode_t newFileMode() {
  std::string status;
  if (readFile("/proc/self/status", status) == ReadStatus::Ok) {
    const auto at = status.find("\nUmask:");
    if (at != std::string::npos) {
      const unsigned long mask = std::strtoul(status.c_str() + at + 8, nullptr, 8);
      return static_cast<mode_t>(0666 & ~mask);
    }
  }
  return 0644;
}

// Replaces `target` with `data` through a temporary file in the same folder: the old
// file stays whole until the rename, and a failure leaves no temporary behind.
bool replaceFile(const std::string &target, const std::string &data) {
  std::string real = target;
  struct stat lst {};
  if (::lstat(target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    // A linked settings file stays linked: the file it names is the one replaced.
    if (char *resolved = ::realpath(target.c_str(), nullptr)) {
      real = resolved;
      std::free(resolved);
    }
  }
  const auto slash = real.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : real.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? real : real.substr(slash + 1);
  // A name close to the file-name limit would not take the suffix.
  std::string temp =
      base.size() + 11 <= NAME_MAX ? real + ".tmp-XXXXXX" : folder + ".ini.tmp-XXXXXX";

  mode_t mode = newFileMode();
  struct stat st {};
  if (::stat(real.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode))
      return false;
    mode = st.st_mode & 07777;
  }

  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return false;
  (void)::fchmod(fd, mode); // a mode we cannot set is no reason to fail
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok)
    ok = ::rename(temp.c_str(), real.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; a folder that cannot be synced changes nothing.
  const int dirFd =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// A value or name with a line break would split its line and forge keys on the next read.
std::string oneLine(std::string_view utf8) {
  std::string s(utf8);
  for (char &c : s)
    if (c == '\r' || c == '\n' || c == '\0')
      c = ' ';
  return s;
}

void applyWrite(std::vector<std::string> &lines, const std::string &section, const std::string &key,
                const std::string &value) {
  // Find the first section of that name, its first such key, and where the section ends
  // (after its last non-empty line, so a blank line before the next header stays there).
  size_t sectionLine = std::string::npos;
  size_t insertAt = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineMeaning m = interpret(lines[i]);
    if (sectionLine == std::string::npos) {
      if (m.kind == LineMeaning::Section && sameName(m.name, section)) {
        sectionLine = i;
        insertAt = i + 1;
      }
      continue;
    }
    if (m.kind == LineMeaning::Section)
      break;
    if (m.kind == LineMeaning::Key && sameName(m.name, key)) {
      lines[i] = std::string(m.name) + "=" + value;
      return;
    }
    if (!trim(lines[i]).empty())
      insertAt = i + 1;
  }
  if (sectionLine == std::string::npos) {
    lines.push_back("[" + section + "]");
    lines.push_back(key + "=" + value);
    return;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + "=" + value);
}

[[noreturn]] void refuse(const std::string &path) {
  throw WriteError("Unable to write to " + path);
}

} // namespace

void writeFileAtomically(const std::string &path, const std::string &data) {
  if (!replaceFile(path, data))
    refuse(path);
}

// ---- Reading ------------------------------------------------------------------------------

struct IniSnapshot::Data {
  std::vector<std::string> lines; // Windows-1251 bytes
};

IniSnapshot::IniSnapshot(const std::string &path) : data_(std::make_unique<Data>()) {
  std::string bytes;
  if (readFile(path, bytes) == ReadStatus::Ok)
    data_->lines = splitLines(bytes);
}

IniSnapshot::~IniSnapshot() = default;
IniSnapshot::IniSnapshot(IniSnapshot &&) noexcept = default;
IniSnapshot &IniSnapshot::operator=(IniSnapshot &&) noexcept = default;

std::string IniSnapshot::ReadString(const std::string &section, const std::string &key,
                                    const std::string &def) const {
  const std::string wantSection = toCp1251(trim(section));
  const std::string wantKey = toCp1251(trim(key));
  bool inSection = false;
  for (const std::string &line : data_->lines) {
    const LineMeaning m = interpret(line);
    if (m.kind == LineMeaning::Section) {
      // The first section of the name is the one read; a later twin is never reached.
      if (inSection)
        return def;
      inSection = sameName(m.name, wantSection);
    } else if (inSection && m.kind == LineMeaning::Key && sameName(m.name, wantKey)) {
      return fromCp1251(m.value.substr(0, kMaxValueChars));
    }
  }
  return def;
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

void IniFile::WriteStrings(const std::vector<IniEntry> &entries) {
  std::string bytes;
  // A file that exists but cannot be read would be replaced by its edit alone.
  if (readFile(path_, bytes) == ReadStatus::Failed)
    refuse(path_);
  std::vector<std::string> lines = splitLines(bytes);
  for (const IniEntry &e : entries)
    applyWrite(lines, toCp1251(trim(oneLine(e.section))), toCp1251(trim(oneLine(e.key))),
               toCp1251(oneLine(e.value)));
  std::string out;
  for (const std::string &line : lines) {
    out += line;
    out += "\r\n";
  }
  if (!replaceFile(path_, out))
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
