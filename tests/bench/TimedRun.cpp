// Runs a command several times and prints the minimum, median and maximum of its wall
// time, its processor time (user + system: what a loaded machine does not inflate) and
// its peak resident memory:
//   timed_run RUNS [--stdin FILE] [--stdout FILE] -- COMMAND ARGS...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Stats.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Forks the command once per run, times it from just before the fork until wait4 returns, and
// collects one sample per run in three parallel vectors, summarised after the last run. Runs
// follow one another, so the samples do not compete for the machine. Usage errors return 2 and a
// failed fork or wait returns 1, while a run whose command fails is reported and still counted.
int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: timed_run RUNS [--stdin FILE] [--stdout FILE] -- COMMAND ARGS...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char *inPath = "/dev/null";
  const char *outPath = "/dev/null";
  int i = 2;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc)
      return 2;
    if (std::strcmp(argv[i], "--stdin") == 0)
      inPath = argv[i + 1];
    else if (std::strcmp(argv[i], "--stdout") == 0)
      outPath = argv[i + 1];
    else
      return 2;
  }
  // Also catches a missing -- and a RUNS that is not a number, for which atoi gives 0.
  if (i + 1 >= argc || runs < 1)
    return 2;
  char **command = argv + i + 1;
  std::vector<double> ms, cpu, mb;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      const int in = open(inPath, O_RDONLY);
      const int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // The child leaves through _exit so that stdio buffers copied from the parent are not
      // flushed twice.
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
        _exit(127);
      execvp(command[0], command);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone; getrusage with RUSAGE_CHILDREN would add up the
    // processor time of all runs so far.
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
      std::perror("timed_run");
      return 1;
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::fprintf(stderr, "timed_run: run %d exited with status %d\n", r, status);
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    // Linux reports ru_maxrss in kilobytes: 51200 becomes 50 MB.
    mb.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0);
    const auto msOf = [](const timeval &t) {
      return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    cpu.push_back(msOf(usage.ru_utime) + msOf(usage.ru_stime));
  }
  refcalc::bench::printSpread("wall", ms, "ms");
  refcalc::bench::printSpread("cpu (user + system)", cpu, "ms");
  refcalc::bench::printSpread("peak RSS", mb, "MB");
  return 0;
}
