#include "materials/DataFiles.h"

#include <filesystem>
#include <system_error>

namespace refcalc {

std::string programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/')
    folder.push_back('/');
  return folder;
}

std::string dataPath(const std::string &folder, const std::string &name) {
  if (folder.empty())
    return name;
  if (folder.back() == '/')
    return folder + name;
  return folder + "/" + name;
}

std::string sectionName(int k) { return std::to_string(k); }

} // namespace refcalc
