// Writers killed at random points: every data file is afterwards either its old or its
// new content, never a part, and what a killed run leaves behind does not break the next.
#include "materials/DataFiles.h"
#include "materials/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace refcalc {
namespace {

constexpr int kKillPoints = 300;

class CrashSafety : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("refcalc-kill-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // How long to wait at most before a kill, so the kills spread over several runs of
  // `work` whatever the speed of this machine's disk: a few times one run, measured here.
  template <class Work> static int killWindowMicros(Work work) {
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRuns = 5;
    for (int k = 0; k < kRuns; ++k)
      work();
    const auto each = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count() /
                      kRuns;
    return static_cast<int>(std::max<long long>(4000, 3 * each + 1000));
  }

  // Runs `work` in a child over and over until it is killed after a random delay of at
  // most `windowMicros` (the child never ends by itself).
  template <class Work> void killDuring(Work work, int windowMicros, std::mt19937 &rng) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      try {
        for (;;)
          work();
      } catch (...) {
        ::_exit(3);
      }
    }
    std::uniform_int_distribution<int> delay(0, windowMicros);
    ::usleep(static_cast<useconds_t>(delay(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
  }

  fs::path dir_;
};

// A fixed-length value that names its generation, so a torn write shows in the size.
std::string generation(unsigned i) {
  std::string head = std::to_string(i);
  head.resize(12, '#');
  std::string v;
  for (int k = 0; k < 20; ++k)
    v += head;
  return v;
}

std::string padding(int s, int k) {
  return "Материал " + std::to_string(s) + "." + std::to_string(k) + " теплопроводность";
}

TEST_F(CrashSafety, KilledIniWritesLeaveOldOrNewFile) {
  const std::string path = (dir_ / "compressor.ini").string();
  {
    IniFile ini(path);
    std::vector<IniEntry> entries;
    for (int s = 0; s < 40; ++s)
      for (int k = 0; k < 4; ++k)
        entries.push_back({std::to_string(s), "key" + std::to_string(k), padding(s, k)});
    entries.push_back({"Main", "value", generation(0)});
    ini.WriteStrings(entries);
  }
  const auto size = fs::file_size(path);

  unsigned warmUp = 1;
  const int window = killWindowMicros([&] {
    IniFile ini(path);
    ini.WriteString("Main", "value", generation(warmUp++));
  });
  std::mt19937 rng(12345);
  std::set<unsigned> seen;
  for (int round = 0; round < kKillPoints; ++round) {
    unsigned next = 1;
    {
      const IniFile ini(path);
      next = static_cast<unsigned>(std::stoul(ini.ReadString("Main", "value", "0"))) + 1;
    }
    killDuring(
        [&] {
          IniFile ini(path);
          ini.WriteString("Main", "value", generation(next++));
        },
        window, rng);

    ASSERT_TRUE(fs::exists(path)) << "round " << round;
    ASSERT_EQ(fs::file_size(path), size) << "torn file in round " << round;
    const IniFile ini(path);
    const std::string value = ini.ReadString("Main", "value", "");
    const unsigned g = static_cast<unsigned>(std::stoul(value));
    ASSERT_EQ(value, generation(g)) << "round " << round;
    seen.insert(g);
    for (int s = 0; s < 40; s += 13)
      ASSERT_EQ(ini.ReadString(std::to_string(s), "key3", ""), padding(s, 3));
  }
  // The kills landed at many different points, not all before the first write.
  EXPECT_GT(seen.size(), 20u);

  // Whatever temporary files the killed writers left, the next write and read work, and
  // that write removes them: they belong to processes that no longer run.
  IniFile ini(path);
  ini.WriteString("Main", "value", generation(7));
  EXPECT_EQ(ini.ReadString("Main", "value", ""), generation(7));
  EXPECT_EQ(fs::file_size(path), size);
  std::vector<std::string> left;
  for (const auto &e : fs::directory_iterator(dir_))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"compressor.ini"});
}

// Each material's numbers follow from its name, so a mixed-up entry shows.
double conductivityOf(const std::string &name) { return 10.0 + static_cast<double>(name[0] - 'A'); }

void appendEntry(const std::string &book, int section, const std::string &name) {
  IniFile(book).WriteStrings({{sectionName(section), "Name", name},
                              {sectionName(section), "Conductivity",
                               std::to_string(static_cast<int>(conductivityOf(name)))},
                              {sectionName(section), "Density", "8900"},
                              {sectionName(section), "Specific Heat", "385"}});
}

void expectConsistentBook(const std::string &book, int round) {
  ASSERT_TRUE(fs::exists(book)) << "book missing after kill in round " << round;
  const auto names = enumerateBook(book);
  ASSERT_TRUE(names.size() == 4 || names.size() == 5) << "round " << round;
  std::set<std::string> distinct(names.begin(), names.end());
  ASSERT_EQ(distinct.size(), names.size()) << "round " << round;
  const IniFile ini(book);
  for (size_t k = 0; k < names.size(); ++k) {
    ASSERT_EQ(names[k].size(), 1u) << "round " << round;
    ASSERT_GE(names[k][0], 'A');
    ASSERT_LE(names[k][0], 'E');
    ASSERT_EQ(ini.ReadFloat(sectionName(static_cast<int>(k)), "Conductivity", -1),
              conductivityOf(names[k]))
        << "entry " << k << " round " << round;
  }
}

TEST_F(CrashSafety, KilledBookRewritesNeverLoseTheBook) {
  const std::string book = (dir_ / "materials.mat").string();
  const std::string scratch = (dir_ / "materials_temp.mat").string();
  for (int k = 0; k < 5; ++k)
    appendEntry(book, k, std::string(1, static_cast<char>('A' + k)));

  // Drop entry 2 and put it back at the end: the book cycles through valid states.
  const auto cycle = [&] {
    const auto names = enumerateBook(book);
    if (names.size() == 5) {
      rewriteBookWithout(book, scratch, 5, 2, BookKind::HeatExchanger);
      appendEntry(book, 4, names[2]);
    } else {
      // A previous kill came between the two steps: finish the cycle.
      std::set<char> present;
      for (const auto &n : names)
        present.insert(n[0]);
      for (char c = 'A'; c <= 'E'; ++c)
        if (!present.count(c))
          appendEntry(book, 4, std::string(1, c));
    }
  };
  const int window = killWindowMicros(cycle);
  std::mt19937 rng(777);
  for (int round = 0; round < kKillPoints; ++round) {
    killDuring(cycle, window, rng);
    expectConsistentBook(book, round);
    if (::testing::Test::HasFatalFailure())
      return;
  }
  // A stale scratch file from a killed rewrite does not leak into the next one.
  std::ofstream(scratch, std::ios::binary) << "[0]\r\nName=stale\r\n[7]\r\nName=Z\r\n";
  const auto before = enumerateBook(book);
  rewriteBookWithout(book, scratch, static_cast<int>(before.size()), 0, BookKind::HeatExchanger);
  const auto after = enumerateBook(book);
  ASSERT_EQ(after.size(), before.size() - 1);
  for (size_t k = 0; k < after.size(); ++k)
    EXPECT_EQ(after[k], before[k + 1]);
  EXPECT_FALSE(fs::exists(scratch));
  std::vector<std::string> left;
  for (const auto &e : fs::directory_iterator(dir_))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"materials.mat"});
}

// Two running copies writing one file at once: each holds the folder's lock from its read
// to its rename, so neither writes over a key the other added meanwhile.
TEST_F(CrashSafety, TwoProcessesAppendingToOneFileLoseNothing) {
  const std::string path = (dir_ / "compressor.ini").string();
  constexpr int kAppends = 1000;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> writers;
  for (const char *who : {"a", "b"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      char c = 0;
      (void)::read(go[0], &c, 1); // both start together
      try {
        for (int k = 0; k < kAppends; ++k)
          IniFile(path).WriteString(k % 2 == 0 ? "Main" : who, who + std::to_string(k),
                                    std::to_string(k));
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  ASSERT_EQ(::write(go[1], "gg", 2), 2);
  for (const pid_t pid : writers) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  ::close(go[0]);
  ::close(go[1]);
  const IniSnapshot ini(path);
  int lost = 0;
  for (const std::string who : {"a", "b"})
    for (int k = 0; k < kAppends; ++k)
      if (ini.ReadString(k % 2 == 0 ? "Main" : who, who + std::to_string(k), "") !=
          std::to_string(k))
        ++lost;
  EXPECT_EQ(lost, 0) << "of " << 2 * kAppends << " keys";
}

} // namespace
} // namespace refcalc
