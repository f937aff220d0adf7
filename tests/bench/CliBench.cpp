// A batch of 10 000 cases through `refcalc calc`, as a script would run it: the
// batch text in, the results out, the data folder read once; on one thread and on all.
// The results go to memory (a stream that grows as they come), and to a file, as
// `refcalc calc b.json > out.json` writes them.
#include "BatchText.h"
#include "cli/CalcCommand.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

// `toFile`: the results go to a scratch file's descriptor, rewritten from its start on
// every run; null: to a growing string.
void runBatch(benchmark::State &state, const int *toFile) {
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
    if (toFile) {
      if (::lseek(*toFile, 0, SEEK_SET) != 0 || ::ftruncate(*toFile, 0) != 0) {
        state.SkipWithError("cannot rewind the scratch file");
        break;
      }
      hooks.outDescriptor = *toFile;
    }
    if (refcalc::runCalcCommand(static_cast<int>(argv.size()), argv.data(), hooks) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    bytes = toFile ? static_cast<std::size_t>(::lseek(*toFile, 0, SEEK_END)) : out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CalcBatch(benchmark::State &state) { runBatch(state, nullptr); }

void BM_CalcBatchToFile(benchmark::State &state) {
  char path[] = "/tmp/cli_bench.XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("cannot make a scratch file in /tmp");
    return;
  }
  ::unlink(path); // gone with the descriptor
  runBatch(state, &fd);
  ::close(fd);
}

BENCHMARK(BM_CalcBatch)
    ->Args({10000, 1})
    ->Args({10000, static_cast<long>(std::thread::hardware_concurrency())})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcBatchToFile)
    ->Args({10000, 1})
    ->Args({10000, static_cast<long>(std::thread::hardware_concurrency())})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
