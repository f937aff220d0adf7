// `refcalc calc` on arbitrary case text: a well-formed case gives exit 0 and a JSON
// result, anything else exit 2 with one line on standard error and either nothing on
// standard output or (a batch already begun) valid JSON holding an error
// object; never a crash or a hang.
#include "cli/CalcCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#ifndef REFCALC_FUZZ_DATA_DIR
#error "REFCALC_FUZZ_DATA_DIR names the starter books"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
  std::ostringstream out, err;
  refcalc::CliHooks hooks;
  hooks.in = &in;
  hooks.out = &out;
  hooks.err = &err;
  std::string a0 = "calc", a1 = "--data-dir", a2 = REFCALC_FUZZ_DATA_DIR, a3 = "-";
  char *argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  const int rc = refcalc::runCalcCommand(4, argv, hooks);
  if (rc == 0) {
    if (!err.str().empty() || !nlohmann::json::accept(out.str()))
      std::abort();
  } else if (rc == 2) {
    const std::string e = err.str();
    if (e.empty() || e.find('\n') != e.size() - 1)
      std::abort(); // one line
    if (!out.str().empty()) {
      const auto results = nlohmann::json::parse(out.str(), nullptr, false);
      if (!results.is_array() ||
          std::none_of(results.begin(), results.end(),
                       [](const nlohmann::json &r) { return r.contains("error"); }))
        std::abort();
    }
  } else {
    std::abort();
  }
  return 0;
}
