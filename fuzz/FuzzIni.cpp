// The INI reader and writer on arbitrary file bytes: reads never crash and give the
// default or a value, and a write keeps what it did not touch.
#include "materials/DataFiles.h"
#include "materials/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string &scratchFolder() {
  // Never destroyed, so the clean-up at exit can still read it.
  static const std::string *dir = [] {
    // Memory-backed where there is one: every write syncs its file to the disk.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    const auto d = base / ("refcalc-fuzz-ini-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*dir, ec);
    });
    return new std::string(d.string() + "/");
  }();
  return *dir;
}

bool isPlainAscii(const std::string &s) {
  for (unsigned char c : s)
    if (c < 0x20 || c >= 0x7F)
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  const std::string path = scratchFolder() + "book.mat";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  refcalc::IniFile ini(path);
  const std::string name = ini.ReadString("0", "Name", "\x01");
  if (name.size() > 2047 * 4)
    std::abort(); // at most 2047 characters of a value
  if (ini.ReadString("0", "name", "\x01") != name)
    std::abort(); // key names match without regard to case
  (void)ini.ReadFloat("1", "Conductivity", 1);
  (void)ini.ReadInteger("Main", "combo1", 0);
  (void)refcalc::enumerateBook(path);
  (void)refcalc::enumerateCeramicList(path);

  ini.WriteString("Main", "combo1", "7");
  if (ini.ReadInteger("Main", "combo1", 0) != 7)
    std::abort();
  if (isPlainAscii(name) && ini.ReadString("0", "Name", "\x01") != name)
    std::abort(); // the write changed a key it did not name
  ini.WriteFloat("0", "Density", 0.5);
  if (ini.ReadFloat("0", "Density", 0) != 0.5 || ini.ReadInteger("Main", "combo1", 0) != 7)
    std::abort();
  return 0;
}
