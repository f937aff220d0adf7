// The program without its windows: only `refcalc calc` and `refcalc sweep`.
#include "cli/CalcCommand.h"
#include "cli/SweepCommand.h"

#include <iostream>
#include <string_view>

int main(int argc, char **argv) {
  if (argc > 1 && std::string_view(argv[1]) == "calc")
    return refcalc::runCalcCommand(argc - 1, argv + 1, {});
  if (argc > 1 && std::string_view(argv[1]) == "sweep")
    return refcalc::runSweepCommand(argc - 1, argv + 1);
  std::cerr << "refcalc: this build has no windows; usage: refcalc calc [--data-dir DIR] "
               "CASE.json, or refcalc sweep --help\n";
  return 2;
}
