#include "case/CaseFile.h"

#include "case/CaseJson.h"
#include "heatgain/HeatGainFields.h"

#include "materials/IniFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace refcalc::cli {

using nlohmann::json;

namespace {

[[noreturn]] void unreadable(const std::string &path, int error) {
  const char *reason = "error";
  if (error == ENOENT || error == ENOTDIR)
    reason = "missing";
  else if (error == EACCES || error == EPERM)
    reason = "denied";
  else if (error == EISDIR)
    reason = "folder";
  throw CaseError("cannot read the case file " + path, CaseProblem::Unreadable, reason);
}

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

} // namespace

std::string readCaseFileText(const std::string &path) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0)
    unreadable(path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    unreadable(path, errno);
  // A pipe or a device could stream forever; a folder opens but does not read.
  if (S_ISDIR(st.st_mode))
    unreadable(path, EISDIR);
  if (!S_ISREG(st.st_mode))
    unreadable(path, EINVAL);
  if (static_cast<unsigned long long>(st.st_size) > kMaxCaseFileBytes)
    throw CaseError("the case file " + path + " is larger than 10 MB", CaseProblem::TooLarge);
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      unreadable(path, errno);
    }
    if (n == 0)
      break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The file may have grown since it was measured.
    if (text.size() > kMaxCaseFileBytes)
      throw CaseError("the case file " + path + " is larger than 10 MB", CaseProblem::TooLarge);
  }
  return text;
}

json parseCaseJson(const std::string &text, const std::string &source) {
  std::optional<std::string> duplicate;
  json document;
  try {
    document = parseStrictJson(text, duplicate);
  } catch (const JsonSyntaxError &e) { // a syntax error, or a number beyond any type
    // For the window's box: nothing at all, or the line and the character (not the byte:
    // a Cyrillic letter is two) where the writing goes wrong.
    std::string where = "empty";
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
      const std::string_view before(text.data(),
                                    std::min(e.byte() > 0 ? e.byte() - 1 : 0, text.size()));
      const std::string_view lineBefore = before.substr(before.rfind('\n') + 1); // npos + 1 is 0
      const auto line = 1 + std::count(before.begin(), before.end(), '\n');
      const auto character = 1 + std::count_if(lineBefore.begin(), lineBefore.end(), [](char c) {
                               return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                             });
      where = "syntax " + std::to_string(line) + " " + std::to_string(character);
    }
    throw CaseError("bad JSON in " + source + ": " + e.what(), CaseProblem::Malformed, where);
  }
  if (duplicate)
    throw CaseError("key " + json(*duplicate).dump(-1, ' ', false, json::error_handler_t::replace) +
                        " is given twice in one object of " + source,
                    CaseProblem::Duplicate, *duplicate);
  return document;
}

CalcCase loadCaseFile(const std::string &path, DataFolder &data, const CaseOptions &options) {
  const json document = parseCaseJson(readCaseFileText(path), path);
  if (document.is_array())
    throw CaseError("a saved calculation holds one case, not a batch", CaseProblem::Malformed,
                    "batch");
  return parseCase(document, data, options);
}

std::string caseFileText(const CalcCase &c) {
  nlohmann::ordered_json out;
  out["format"] = kCaseFormat;
  out["window"] = windowName(c.window);
  // The method's R22 writes no key: such files stay as they were, and a reader that knows
  // no other fluid refuses a file that names one instead of computing R22.
  if (windowHasRefrigerant(c.window) && c.refrigerant != MethodR22)
    out["refrigerant"] = c.refrigerant;
  out["press"] = nlohmann::ordered_json::array();
  for (Button b : c.presses)
    out["press"].push_back(buttonName(b));
  out["fields"] = nlohmann::ordered_json::object();
  for (const auto &[name, text] : c.fields)
    out["fields"][name] = text;
  out["combos"] = nlohmann::ordered_json::object();
  for (const auto &combo : c.combos) {
    const bool byName = std::any_of(c.materials.begin(), c.materials.end(),
                                    [&](const auto &m) { return m.first == combo.first; });
    if (!byName)
      out["combos"][combo.first] = combo.second;
  }
  out["materials"] = nlohmann::ordered_json::object();
  for (const auto &[name, material] : c.materials)
    out["materials"][name] = material;
  if (windowHasListRows(c.window)) {
    out[heatgain::kEnclosureList] = c.enclosureRows;
    out[heatgain::kWindowList] = c.windowRows;
  }
  // A field text cut in the middle of a character cannot reach here from a window, but a
  // file must stay UTF-8 whatever it holds.
  return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void saveCaseFile(const std::string &path, const CalcCase &c) {
  writeFileAtomically(path, caseFileText(c));
}

std::string problemText(const CaseError &error) {
  const std::string &s = error.subject();
  switch (error.problem()) {
  case CaseProblem::Malformed:
    if (s == "empty")
      return "файл пуст";
    if (s == "batch")
      return "это набор расчетов для refcalc calc, а не один расчет";
    if (s == "nesting")
      return "это не файл расчета: вложенность JSON глубже 64 уровней";
    if (s.rfind("syntax ", 0) == 0) {
      const std::size_t gap = s.find(' ', 7);
      return "это не файл расчета: ошибка в записи JSON, строка " + s.substr(7, gap - 7) +
             ", знак " + s.substr(gap + 1);
    }
    return "это не файл расчета (нет окна расчета)";
  case CaseProblem::OtherWindow:
    return std::string("это расчет окна «") +
           windowCaption(s == "unit"       ? Window::Unit
                         : s == "heatpump" ? Window::HeatPump
                         : s == "coldroom" ? Window::ColdRoom
                                           : Window::HeatGain) +
           "»";
  case CaseProblem::UnknownName:
    return "в этом окне нет поля или списка «" + s + "»";
  case CaseProblem::WrongType:
    return "у «" + s + "» значение не того вида (например, число вместо текста)";
  case CaseProblem::OutOfRange:
    return "номер в «" + s + "» вне его списка";
  case CaseProblem::UnknownFormat:
    return "версия формата " + s + " неизвестна этой программе";
  case CaseProblem::UnknownMaterial:
    return "в справочнике нет материала «" + s + "»";
  case CaseProblem::Duplicate:
    return "«" + s + "» задано дважды";
  case CaseProblem::TooLarge:
    return "файл больше 10 МБ";
  case CaseProblem::UnknownRefrigerant:
    return "хладагент «" + s + "» неизвестен этой программе";
  case CaseProblem::Unreadable:
    if (s == "missing")
      return "файла нет";
    if (s == "denied")
      return "нет прав на чтение файла";
    if (s == "folder")
      return "это папка, а не файл";
    return "файл не читается";
  }
  return "файл не прочитан";
}

} // namespace refcalc::cli
