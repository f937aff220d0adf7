// A batch of 10 000 cases through `refcalc calc`, as a script would run it: the
// batch text in, the results out, the data folder read once; on one thread and on all.
#include "BatchText.h"
#include "cli/CalcCommand.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

void BM_CalcBatch(benchmark::State &state) {
  const std::string batch = refcalc::bench::batchText(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string> args = {
      "calc", "--data-dir", CLI_BOOKS_DIR, "--jobs", std::to_string(state.range(1)), "-"};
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
BENCHMARK(BM_CalcBatch)
    ->Args({10000, 1})
    ->Args({10000, static_cast<long>(std::thread::hardware_concurrency())})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
