// A batch of 10 000 cases through `refcalc calc`, as a script would run it: the
// batch text in, the results out, the data folder read once.
#include "cli/CalcCommand.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Full evaporator chains (evaporator, condenser, compressor), heat-pump compressors and
// heat-gain presses, in turn.
std::string batchText(int cases) {
  const char *const kinds[] = {
      R"({"window": "unit", "press": ["Button1"], "fields": {"Edit3": "2000"},
          "conductivity": {"EvaporatorMaterialConductivity": 200,
                           "CondenserMaterialConductivity": 200}})",
      R"({"window": "heatpump", "press": ["Button4"]})",
      R"({"window": "heatgain", "press": ["Button2"],
          "ListView1": [["Стена 2", "Foam", "100", "3000", "2500", "1", "0", "0"]],
          "ListView2": [["Стена 2", "Стекло", "4", "1000", "1000", "1", "0", "1", "0,9", "0"]]})",
  };
  std::string text = "[";
  for (int i = 0; i < cases; ++i) {
    if (i)
      text += ",\n";
    text += kinds[i % 3];
  }
  return text + "]";
}

void BM_CalcBatch(benchmark::State &state) {
  const std::string batch = batchText(static_cast<int>(state.range(0)));
  std::vector<std::string> args = {"calc", "--data-dir", CLI_BOOKS_DIR, "-"};
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::istringstream in(batch);
    std::ostringstream out, err;
    refcalc::CliHooks hooks;
    hooks.in = &in;
    hooks.out = &out;
    hooks.err = &err;
    if (refcalc::runCalcCommand(static_cast<int>(argv.size()), argv.data(), hooks) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalcBatch)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
