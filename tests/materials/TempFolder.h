#pragma once
// A fresh folder per test, removed afterwards, with helpers that read and write raw bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace refcalc::testing {

class TempFolder {
public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "refcalc-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed");
    path_ = tmpl + "/";
  }
  ~TempFolder() {
    std::error_code ec;
    // A test may have taken the write permission away.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  // The folder with its trailing separator, as the program folder is passed.
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + name; }

  void put(const std::string &name, const std::string &bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  std::string get(const std::string &name) const { return bytesOf(file(name)); }

  bool exists(const std::string &name) const {
    return std::filesystem::exists(std::filesystem::symlink_status(file(name)));
  }

  // Names in the folder, to see that no temporary file was left behind.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(path_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string bytesOf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string path_;
};

// Windows-1251 bytes of a UTF-8 fixture text (every character must have a form there).
inline std::string cp1251(const std::string &utf8) {
  iconv_t cd = iconv_open("CP1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("no CP1251 converter");
  std::string out(utf8.size(), '\0');
  char *src = const_cast<char *>(utf8.data());
  size_t srcLeft = utf8.size();
  char *dst = out.data();
  size_t dstLeft = out.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1))
    throw std::runtime_error("fixture text has no CP1251 form");
  out.resize(out.size() - dstLeft);
  return out;
}

// True when taking a folder's write permission away really stops writes (not so for root).
inline bool permissionsAreEnforced(const TempFolder &scratch) {
  const std::string probe = scratch.file("probe");
  std::filesystem::create_directory(probe);
  ::chmod(probe.c_str(), 0555);
  const bool enforced = ::access(probe.c_str(), W_OK) != 0;
  ::chmod(probe.c_str(), 0755);
  std::filesystem::remove(probe);
  return enforced;
}

} // namespace refcalc::testing
