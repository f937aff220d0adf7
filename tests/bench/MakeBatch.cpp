// Writes a benchmark batch to a file: `cli_batch CASES OUT.json|OUT.jsonl`. A million
// cases are written case by case, so the tool itself needs no memory for them.
#include "BatchText.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cli_batch CASES OUT.json|OUT.jsonl\n");
    return 2;
  }
  const std::size_t cases = std::strtoull(argv[1], nullptr, 10);
  const std::string path = argv[2];
  const bool jsonLines = std::string_view(path).ends_with(".jsonl");
  std::ofstream out(path, std::ios::binary);
  refcalc::bench::CaseMaker maker;
  if (!jsonLines)
    out << '[';
  for (std::size_t i = 0; i < cases; ++i) {
    if (i > 0 && !jsonLines)
      out << ",\n";
    out << maker.next(i);
    if (jsonLines)
      out << '\n';
  }
  if (!jsonLines)
    out << "]\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "cli_batch: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
