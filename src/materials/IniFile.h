#pragma once
// The INI layer: Windows-1251 text with CR LF lines on disk, UTF-8 in memory.
// Every read looks at the file as it stands now and every write replaces the file
// whole (temporary file in the same folder, renamed over the target), so nothing
// stays open between handlers and a crash never leaves half a file.
#include <string>

namespace refcalc {

class IniFile {
public:
  explicit IniFile(std::string path);

  const std::string &path() const { return path_; }

  // Section and key names match without regard to case (Cyrillic too); values are
  // trimmed and at most 2047 characters long; a missing file, section or key gives def.
  std::string ReadString(const std::string &section, const std::string &key,
                         const std::string &def) const;
  // Decimal or "0x" hexadecimal; anything else gives def.
  int ReadInteger(const std::string &section, const std::string &key, int def) const;
  // Decimal comma; a text that does not convert gives def.
  double ReadFloat(const std::string &section, const std::string &key, double def) const;

  // An existing key keeps its place, a new key goes to the end of its section, a new
  // section to the end of the file. Throws WriteError("Unable to write to PATH").
  void WriteString(const std::string &section, const std::string &key, const std::string &value);
  void WriteInteger(const std::string &section, const std::string &key, int value);
  // General number format.
  void WriteFloat(const std::string &section, const std::string &key, double value);

private:
  std::string path_;
};

} // namespace refcalc
