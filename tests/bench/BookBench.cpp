// Large reference books: what the program reads at start-up, one `refcalc calc` case, and
// one deletion, each with books of 100 000 sections; and the memory a reading takes.
// Prints min / median / max over several runs. Run by hand: build/bin/book_bench [runs].
// `book_bench --write-books DIR` only writes the books, for timing the windows' start.
#include "cli/CalcCommand.h"
#include "materials/DataFiles.h"
#include "materials/IniFile.h"
#include "materials/MaterialPickers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A book of `sections` entries as the book windows write them.
std::string bookText(int sections, bool heatExchanger) {
  std::string text;
  for (int k = 0; k < sections; ++k) {
    text += "[" + std::to_string(k) + "]\r\nName=Material " + std::to_string(k) +
            "\r\nConductivity=" + std::to_string(10 + k % 400) +
            ",5\r\nDensity=" + std::to_string(1000 + k % 9000) + "\r\n";
    if (heatExchanger)
      text += "Specific Heat=" + std::to_string(300 + k % 600) + "\r\n";
  }
  return text;
}

void put(const fs::path &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `work` `runs` times (each after `prepare`, untimed) and prints its times.
void measure(const char *what, int runs, const std::function<void()> &prepare,
             const std::function<void()> &work) {
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-58s min %9.1f ms   median %9.1f ms   max %9.1f ms\n", what, ms.front(),
              ms[ms.size() / 2], ms.back());
}

long maxRssKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// In a fresh process (this tool run with --peak PATH): how much the peak memory grows
// while one snapshot of PATH is taken and read from.
int peakChild(const char *path) {
  const long before = maxRssKb();
  const refcalc::IniSnapshot snapshot(path);
  const bool ok =
      !snapshot.ReadString("0", "Name", "").empty() || !snapshot.ReadString("0", "N", "").empty();
  std::printf("%ld\n", maxRssKb() - before);
  return ok ? 0 : 1;
}

void peakMemory(const char *what, const fs::path &path) {
  const std::string command =
      "'" + fs::read_symlink("/proc/self/exe").string() + "' --peak '" + path.string() + "'";
  FILE *child = ::popen(command.c_str(), "r");
  long grownKb = -1;
  if (child == nullptr || std::fscanf(child, "%ld", &grownKb) != 1)
    grownKb = -1;
  const int status = child != nullptr ? ::pclose(child) : -1;
  const double bookMb = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  const double grownMb = static_cast<double>(grownKb) / 1024.0;
  std::printf("%-58s book %6.1f MB   peak memory +%6.1f MB (%.1f x)%s\n", what, bookMb, grownMb,
              grownMb / bookMb, status == 0 ? "" : "  FAILED");
}

// The four books of 100 000 sections and the selections, in `dir`.
void writeBooks(const fs::path &dir, const std::string &exchanger, const std::string &insulation) {
  for (const char *name : {"materials.mat", "materials_f.mat"})
    put(dir / name, exchanger);
  for (const char *name : {"Insulator.mat", "Insulator_f.mat"})
    put(dir / name, insulation);
  put(dir / "compressor.ini", "[Main]\r\ncombo1=99998\r\ncombo4=5\r\ncombo2f4=77777\r\n");
}

} // namespace

int main(int argc, char **argv) {
  constexpr int kSections = 100000;
  if (argc == 3 && std::string(argv[1]) == "--peak")
    return peakChild(argv[2]);
  // For the window's start-up (tests/bench/window-start-big-book.sh): the books only.
  if (argc == 3 && std::string(argv[1]) == "--write-books") {
    writeBooks(argv[2], bookText(kSections, true), bookText(kSections, false));
    return 0;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const fs::path dir =
      fs::temp_directory_path() / ("refcalc-book-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string exchanger = bookText(kSections, true);
  const std::string insulation = bookText(kSections, false);
  writeBooks(dir, exchanger, insulation);
  const std::string folder = dir.string() + "/";
  std::printf("books of %d sections (%.1f MB each), %d runs\n", kSections,
              static_cast<double>(exchanger.size()) / (1024.0 * 1024.0), runs);

  const auto nothing = [] {};
  // What the windows read while the program starts: both calculation windows fill their
  // material pickers and show the two selected materials, the heat-gain window its
  // insulation picker and material.
  measure("start-up reads (pickers and materials of three windows)", runs, nothing, [&] {
    for (int window = 0; window < 2; ++window) {
      const auto fill = refcalc::fillMaterialPickers(folder);
      refcalc::showMaterial(folder, fill.evaporatorIndex);
      refcalc::showMaterial(folder, fill.condenserIndex);
    }
    const auto insulationFill = refcalc::fillInsulationPicker(folder);
    refcalc::showInsulation(folder, insulationFill.index);
  });
  measure("book window shown (both lists of each book)", runs, nothing, [&] {
    for (const char *name :
         {"materials_f.mat", "materials.mat", "Insulator_f.mat", "Insulator.mat"})
      refcalc::enumerateBook(folder + name);
  });

  // One case of `refcalc calc` using the material pickers.
  const std::string oneCase =
      R"({"window": "unit", "combos": {"ComboBox1": 99998, "ComboBox4": 5}, "press": ["Button1"]})";
  std::vector<std::string> args = {"calc", "--data-dir", folder, "-"};
  std::vector<char *> cargv;
  for (auto &a : args)
    cargv.push_back(a.data());
  measure("refcalc calc, one case with the material pickers", runs, nothing, [&] {
    std::istringstream in(oneCase);
    std::ostringstream out, err;
    refcalc::CliHooks hooks;
    hooks.in = &in;
    hooks.out = &out;
    hooks.err = &err;
    if (refcalc::runCalcCommand(static_cast<int>(cargv.size()), cargv.data(), hooks) != 0)
      std::printf("  refcalc calc failed: %s\n", err.str().c_str());
  });

  // "Удалить" of one entry in the middle of the full book.
  const std::string fullBook = folder + "materials_f.mat";
  measure(
      "deletion of entry 50 000 of 100 000 (full book)", runs, [&] { put(fullBook, exchanger); },
      [&] {
        refcalc::rewriteBookWithout(fullBook, folder + "materials_temp.mat", kSections,
                                    kSections / 2, refcalc::BookKind::HeatExchanger);
      });
  // "Добавить" to the full book: its four keys in one write of the whole file.
  measure(
      "one added entry (full book)", runs, [&] { put(fullBook, exchanger); },
      [&] {
        const std::string section = refcalc::sectionName(kSections);
        refcalc::IniFile(fullBook).WriteStrings({{section, "Name", "New"},
                                                 {section, "Conductivity", "1"},
                                                 {section, "Density", "1"},
                                                 {section, "Specific Heat", "1"}});
      });

  peakMemory("memory, reading the 100 000-section book", dir / "materials.mat");
  // Near the 64 MB limit: sections of one short key each, the densest index there is.
  {
    std::string dense;
    dense.reserve(63u * 1024 * 1024);
    for (int k = 0; dense.size() < 62u * 1024 * 1024; ++k)
      dense += "[" + std::to_string(k) + "]\r\nN=x\r\n";
    put(dir / "dense.mat", dense);
  }
  peakMemory("memory, reading a 62 MB book of tiny sections", dir / "dense.mat");

  fs::remove_all(dir);
  return 0;
}
