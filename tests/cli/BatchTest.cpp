// Batches in the process: streamed, on threads, JSON Lines, bad cases in place, and the
// strict reading of one case.
#include "CalcRun.h"
#include "cli/CalcCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;

using refcalc::test::Outcome;

Outcome calc(const std::string &text, std::vector<std::string> extra = {}) {
  return refcalc::test::runCalc(text, extra);
}

const std::string kUnit = R"({"window": "unit", "press": ["Button4"]})";
const std::string kPump = R"({"window": "heatpump", "press": ["Button4"]})";
const std::string kGain = R"({"window": "heatgain", "press": ["Button2"],
  "ListView1": [["Стена 2", "Foam", "100", "3000", "2500", "1", "0", "0"]]})";

json resultOf(const std::string &caseText) {
  const Outcome o = calc(caseText);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  return json::parse(o.out);
}

std::vector<json> jsonLines(const std::string &text) {
  std::vector<json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(json::parse(line));
  return lines;
}

TEST(Batch, BadCaseInTheMiddleGivesAnErrorObjectInItsPlace) {
  const struct {
    const char *name;
    std::string badCase;
    const char *fragment;
  } cases[] = {
      {"not an object", "42", "a case must be an object"},
      {"unknown key", R"({"window": "unit", "presses": []})", "unknown key \"presses\""},
      {"two windows", R"({"window": "unit", "window": "heatgain"})", "duplicate key \"window\""},
      {"two fields objects",
       R"({"window": "unit", "fields": {"Edit3": "1"}, "fields": {"Edit1": "2"}})",
       "duplicate key \"fields\""},
      {"a field twice", R"({"window": "unit", "fields": {"Edit3": "1", "Edit3": "2"}})",
       "duplicate key \"Edit3\""},
      // The repeated key's later value holds members of its own (found by fuzzing: they
      // went into the first value, a text, and ended the run with an internal error).
      {"a key again with a list", R"({"window": "unit", "window": ["a", {"b": 1}]})",
       "duplicate key \"window\""},
      {"a key again with an object",
       R"({"window": "unit", "fields": {"Edit3": "1"}, "fields": {"Edit3": {"x": [1]}}})",
       "duplicate key \"fields\""},
  };
  const json unit = resultOf(kUnit), gain = resultOf(kGain);
  for (const auto &c : cases) {
    const Outcome o = calc("[" + kUnit + ",\n" + c.badCase + ",\n" + kGain + "]");
    EXPECT_EQ(o.exitCode, 2) << c.name;
    const json r = json::parse(o.out);
    ASSERT_EQ(r.size(), 3u) << c.name;
    EXPECT_EQ(r[0], unit) << c.name;
    EXPECT_EQ(r[2], gain) << c.name;
    EXPECT_EQ(r[1].size(), 2u) << c.name;
    EXPECT_EQ(r[1]["case"], 1) << c.name;
    EXPECT_NE(r[1]["error"].get<std::string>().find(c.fragment), std::string::npos)
        << c.name << ": " << r[1];
    EXPECT_EQ(o.err.rfind("refcalc calc: case 1: ", 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

TEST(Batch, JsonErrorAfterResultsClosesTheOutputWithItsOffset) {
  const std::string head = "[" + kUnit + ",\n" + kPump;
  const struct {
    const char *name;
    std::string text;
    std::size_t resultsBefore; // results written before the error object
    std::size_t offset;        // where the error is
    const char *fragment;
  } cases[] = {
      {"a syntax error inside a case", head + ", {\"window\": }]", 2, head.size() + 13,
       "syntax error"},
      {"no comma", head + " " + kUnit + "]", 2, head.size() + 1, "expected ',' or ']'"},
      {"no closing bracket", head, 2, head.size(), "no closing ']'"},
      {"a comma before the bracket", head + ",]", 2, head.size() + 1, "syntax error"},
      {"trailing text", head + "] x", 2, head.size() + 2, "trailing content"},
      {"a NUL after the batch", head + "]" + std::string(1, '\0'), 2, head.size() + 1,
       "trailing content"},
      {"a second batch", head + "][]", 2, head.size() + 1, "trailing content"},
  };
  for (const auto &c : cases) {
    const Outcome o = calc(c.text);
    EXPECT_EQ(o.exitCode, 2) << c.name;
    ASSERT_TRUE(json::accept(o.out)) << c.name << ": " << o.out;
    const json r = json::parse(o.out);
    ASSERT_EQ(r.size(), c.resultsBefore + 1) << c.name << ": " << o.out;
    EXPECT_TRUE(r[0].contains("memo")) << c.name;
    const json &last = r.back();
    EXPECT_EQ(last["case"], c.resultsBefore) << c.name;
    const std::string error = last["error"];
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find("byte offset " + std::to_string(c.offset)), std::string::npos)
        << c.name << ": " << error;
    EXPECT_EQ(o.out.back(), '\n');
  }
}

TEST(Batch, NoCaseReadYetMeansNothingOnStandardOutput) {
  for (const std::string text : {"", "  ", "x"}) {
    const Outcome o = calc(text);
    EXPECT_EQ(o.exitCode, 2) << text;
    EXPECT_EQ(o.out, "") << text;
    EXPECT_EQ(o.err.rfind("refcalc calc: bad JSON", 0), 0u) << text << ": " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

// The batch began at its '[': a first case that is no JSON is its error object, and the
// output is JSON as after any other case.
TEST(Batch, AFirstCaseThatIsNoJsonIsTheBatchsErrorObject) {
  struct Case {
    std::string text;
    std::size_t offset;
    std::string fragment;
  };
  for (const Case &c :
       {Case{"[", 1, "the batch has no closing ']'"}, Case{"[x]", 1, "syntax error"},
        Case{"[ {\"window\" ]", 12, "syntax error"}}) {
    const Outcome o = calc(c.text);
    EXPECT_EQ(o.exitCode, 2) << c.text;
    ASSERT_TRUE(json::accept(o.out)) << c.text << ": " << o.out;
    const json r = json::parse(o.out);
    ASSERT_EQ(r.size(), 1u) << o.out;
    EXPECT_EQ(r[0]["case"], 0) << o.out;
    const std::string error = r[0]["error"];
    EXPECT_EQ(error.rfind("bad JSON at byte offset " + std::to_string(c.offset) + ": ", 0), 0u)
        << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(o.err, "refcalc calc: case 0: " + error + "\n");
  }
}

TEST(Batch, ValidBatchesAreTheSameOnOneThreadAndOnMany) {
  // Results of different sizes and a bad case, so threads finishing out of order would
  // show; more cases than one thread's share.
  std::string text = "[";
  for (int i = 0; i < 300; ++i) {
    if (i > 0)
      text += ",";
    text += i % 3 == 0 ? R"({"window": "unit", "press": ["Button4"], "fields": {"Edit3": ")" +
                             std::to_string(1000 + i) + "\"}}"
            : i % 3 == 1 ? kPump
                         : kGain;
  }
  const Outcome one = calc(text + "]", {"--jobs", "1"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(json::parse(one.out).size(), 300u);
  for (const char *jobs : {"2", "8", "64"}) {
    const Outcome many = calc(text + "]", {"--jobs", jobs});
    EXPECT_EQ(many.exitCode, 0) << many.err;
    EXPECT_EQ(many.out, one.out) << jobs << " threads";
  }
  // With a bad case and a syntax error late in the batch, too.
  const std::string broken = text + ",{\"window\": 1}," + kUnit + ",{]";
  const Outcome oneBroken = calc(broken, {"--jobs", "1"});
  EXPECT_EQ(oneBroken.exitCode, 2);
  EXPECT_EQ(json::parse(oneBroken.out).size(), 303u);
  for (const char *jobs : {"2", "8"})
    EXPECT_EQ(calc(broken, {"--jobs", jobs}).out, oneBroken.out) << jobs << " threads";
}

// A thread keeps its window and its output from case to case: each case must still start
// from a fresh window, so after cases that change texts, lists, conductivities, list rows
// and end in boxes, every case gives exactly what it gives alone.
TEST(Batch, EachCaseStartsFromAFreshWindow) {
  const std::vector<std::string> cases = {
      R"({"window": "unit", "press": ["Button1", "Button3", "Button4"],
          "fields": {"Edit3": "4100", "Edit4": "700", "Edit24": "760", "Edit1": "450"},
          "combos": {"ComboBox2": 1, "ComboBox1": 1},
          "conductivity": {"EvaporatorMaterialConductivity": 17.5}})",
      kUnit,
      R"({"window": "unit", "press": ["Button4", "Button1"], "fields": {"Edit3": "x"}})",
      R"({"window": "unit", "press": ["Button1"]})",
      R"({"window": "heatpump", "press": ["Button3", "Button4"],
          "fields": {"Edit29": "120", "Edit21": "3"},
          "conductivity": {"CondenserMaterialConductivity": 50}})",
      kPump,
      kGain,
      R"({"window": "heatgain", "press": ["Button2"], "fields": {"Edit11": "-5"}})",
      R"({"window": "heatgain", "press": ["Button2"]})",
      kUnit,
  };
  std::string text = "[";
  std::vector<json> alone;
  for (const std::string &c : cases) {
    text += (text.size() > 1 ? "," : "") + c;
    alone.push_back(resultOf(c));
  }
  const Outcome batch = calc(text + "]", {"--jobs", "1"});
  ASSERT_EQ(batch.exitCode, 0) << batch.err;
  const json results = json::parse(batch.out);
  ASSERT_EQ(results.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(results[i], alone[i]) << "case " << i;
  // The later cases are no copies of the first: the check can fail.
  EXPECT_NE(results[0], results[1]);
  EXPECT_NE(results[6], results[7]);
}

TEST(Batch, JobsMustBeAPositiveNumber) {
  for (const char *jobs : {"0", "-1", "x", "1x", "99999"}) {
    const Outcome o = calc(kUnit, {"--jobs", jobs});
    EXPECT_EQ(o.exitCode, 2) << jobs;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("--jobs"), std::string::npos) << o.err;
  }
}

TEST(Batch, JsonLinesInAndOut) {
  const std::string text = kUnit + "\n\n" + kPump + "\r\n  \n" + R"({"window": "pump"})" + "\n" +
                           R"({"window": "heatgain", "press": ["Button2"]})"; // no last newline
  const Outcome o = calc(text, {"--jsonl"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 4) << o.out;
  const auto lines = jsonLines(o.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], resultOf(kUnit));
  EXPECT_EQ(lines[1], resultOf(kPump));
  EXPECT_EQ(lines[2]["case"], 2);
  EXPECT_NE(lines[2]["error"].get<std::string>().find("unknown window"), std::string::npos);
  EXPECT_EQ(lines[3], resultOf(R"({"window": "heatgain", "press": ["Button2"]})"));

  // A line that is no JSON ends the output with its error line.
  const std::string first = kUnit + "\n";
  const Outcome broken = calc(first + "{\"window\": \"unit\"} {}\n" + kUnit + "\n", {"--jsonl"});
  EXPECT_EQ(broken.exitCode, 2);
  const auto brokenLines = jsonLines(broken.out);
  ASSERT_EQ(brokenLines.size(), 2u) << broken.out;
  EXPECT_EQ(brokenLines[1]["case"], 1);
  EXPECT_NE(brokenLines[1]["error"].get<std::string>().find("byte offset " +
                                                            std::to_string(first.size() + 19)),
            std::string::npos)
      << brokenLines[1];

  // Nothing in, nothing out; one case a line, whatever its size.
  EXPECT_EQ(calc("", {"--jsonl"}).out, "");
  EXPECT_EQ(calc("", {"--jsonl"}).exitCode, 0);
}

// A scratch regular file, removed at the end; `flags` as for open(2).
class ScratchFile {
public:
  explicit ScratchFile(int flags = O_RDWR) {
    char name[] = "/tmp/refcalc-batch-XXXXXX";
    const int made = ::mkstemp(name);
    EXPECT_GE(made, 0);
    ::close(made);
    path_ = name;
    fd_ = ::open(name, flags);
    EXPECT_GE(fd_, 0);
  }
  ~ScratchFile() {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  std::string text() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

private:
  std::string path_;
  int fd_ = -1;
};

// A batch that goes to a regular file is written to it directly, in blocks, past the
// stream: whatever the batch and the threads, the file must hold what the stream gets.
TEST(Batch, ResultsWrittenStraightToAFileAreTheStreamsBytes) {
  std::string big = "[";
  for (int i = 0; i < 3000; ++i) // about 2.3 MB of results: more than two blocks
    big += (i ? "," : "") + (i % 2 ? kPump
                                   : R"({"window": "unit", "press": ["Button4"], "fields":
                                          {"Edit3": ")" +
                                         std::to_string(1000 + i) + "\"}}");
  const struct {
    const char *name;
    std::string text;
    std::vector<std::string> extra;
  } cases[] = {
      {"a large batch", big + "]", {}},
      {"a bad case and a syntax error late in it", big + ",{\"window\": 1}," + kUnit + ",{]", {}},
      {"a short batch, all of it in the last block", "[" + kUnit + "," + kGain + "]", {}},
      {"an empty batch", "[]", {}},
      {"no case read yet", "[x]", {}},
      {"JSON Lines",
       kUnit + "\n" + kPump + "\n{\"window\": \"pump\"}\n" + kGain + "\n",
       {"--jsonl"}},
      {"one case, not a batch", kUnit, {}},
  };
  for (const auto &c : cases)
    for (const char *jobs : {"1", "2", "8"}) {
      std::vector<std::string> extra = c.extra;
      extra.insert(extra.end(), {"--jobs", jobs});
      const Outcome expected = refcalc::test::runCalc(c.text, extra);
      ScratchFile file;
      refcalc::CliHooks hooks;
      hooks.outDescriptor = file.fd();
      const Outcome direct = refcalc::test::runCalc(c.text, extra, hooks);
      EXPECT_EQ(direct.exitCode, expected.exitCode) << c.name << ", " << jobs << " threads";
      EXPECT_EQ(direct.err, expected.err) << c.name << ", " << jobs << " threads";
      // A batch's bytes all go to the file; a single case keeps to the stream.
      const std::string written = direct.out + file.text();
      EXPECT_EQ(written.size(), expected.out.size()) << c.name << ", " << jobs << " threads";
      EXPECT_TRUE(written == expected.out) << c.name << ", " << jobs << " threads";
    }
}

// A batch into a pipe widens the pipe's buffer as far as the system allows anyone, and
// still writes its results through the stream, all of them.
TEST(Batch, APipeIsWidenedAndTakesTheResultsThroughTheStream) {
  std::ifstream limit("/proc/sys/fs/pipe-max-size");
  long most = 0;
  if (!(limit >> most))
    GTEST_SKIP() << "no pipe size limit to read";
  const std::string text = "[" + kUnit + "," + kPump + "]";
  const Outcome expected = refcalc::test::runCalc(text, {"--jobs", "2"});
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const long before = ::fcntl(ends[1], F_GETPIPE_SZ);
  refcalc::CliHooks hooks;
  hooks.outDescriptor = ends[1];
  const Outcome o = refcalc::test::runCalc(text, {"--jobs", "2"}, hooks);
  const long after = ::fcntl(ends[1], F_GETPIPE_SZ);
  ::close(ends[0]);
  ::close(ends[1]);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.out, expected.out); // nothing went to the descriptor itself
  EXPECT_EQ(after, std::max(before, std::min(most, 1L << 20)));
}

TEST(Batch, AFileThatRefusesTheResultsIsNoSuccess) {
  std::string big = "[";
  for (int i = 0; i < 400; ++i)
    big += (i ? "," : "") + kUnit;
  for (const std::string &text : {big + "]", "[" + kUnit + "]"})
    for (const char *jobs : {"1", "4"}) {
      ScratchFile file(O_RDONLY); // a regular file whose every write fails
      refcalc::CliHooks hooks;
      hooks.outDescriptor = file.fd();
      const Outcome o = refcalc::test::runCalc(text, {"--jobs", jobs}, hooks);
      EXPECT_EQ(o.exitCode, 1) << text.size() << " bytes, " << jobs << " threads";
      EXPECT_EQ(o.err, "refcalc calc: cannot write the result\n");
    }
}

// Input that comes slowly, or output taken slowly: the threads that wait for it must not
// keep their cores busy meanwhile. The process's processor time is compared with the
// time the run takes; threads that spun through the waits would use several times it.
class SlowOutput : public std::streambuf {
public:
  explicit SlowOutput(std::chrono::milliseconds pause) : pause_(pause) {}
  std::size_t bytes = 0;

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char *, std::streamsize n) override {
    std::this_thread::sleep_for(pause_);
    bytes += static_cast<std::size_t>(n);
    return n;
  }

private:
  std::chrono::milliseconds pause_;
};

double processorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TEST(Batch, ThreadsThatWaitForInputOrOutputLeaveTheirCoresFree) {
  using namespace std::chrono_literals;
  for (const bool slowInput : {true, false}) {
    const char *what = slowInput ? "slow input" : "slow output";
    // Slow input: a case at a time through a pipe, some chunks after the first, while
    // every thread runs. Slow output: more chunks than the threads may read ahead.
    std::vector<std::string> pieces = {"["};
    for (int i = 0; i < (slowInput ? 64 : 4400); ++i)
      pieces.push_back((i ? "," : "") + kUnit);
    pieces.push_back("]");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread feeder([&] {
      for (const std::string &piece : pieces) {
        if (slowInput)
          std::this_thread::sleep_for(8ms);
        for (std::size_t done = 0; done < piece.size();) {
          const ssize_t n = ::write(ends[1], piece.data() + done, piece.size() - done);
          if (n <= 0)
            break;
          done += static_cast<std::size_t>(n);
        }
      }
      ::close(ends[1]);
    });
    SlowOutput output(slowInput ? 0ms : 5ms);
    std::ostream out(&output);
    std::ostringstream err;
    refcalc::CliHooks hooks;
    hooks.out = &out;
    hooks.err = &err;
    std::vector<std::string> args = {"calc",   "--data-dir", CLI_BOOKS_DIR,
                                     "--jobs", "8",          "/dev/fd/" + std::to_string(ends[0])};
    std::vector<char *> argv;
    for (auto &arg : args)
      argv.push_back(arg.data());
    const double cpuBefore = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int rc = refcalc::runCalcCommand(static_cast<int>(argv.size()), argv.data(), hooks);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = processorSeconds() - cpuBefore;
    feeder.join();
    ::close(ends[0]);
    EXPECT_EQ(rc, 0) << what << ": " << err.str();
    EXPECT_GT(output.bytes, 0u) << what;
    EXPECT_GT(wall, 0.3) << what; // the waits are the run's most part
    EXPECT_LT(cpu, wall) << what << ": " << cpu << " s of processor time in " << wall << " s";
  }
}

// An output that takes its time with every write, keeps what it is given and, when told
// so, refuses everything from its n-th write on (as a full disk would).
class HeldUpOutput : public std::streambuf {
public:
  HeldUpOutput(std::chrono::milliseconds pause, std::size_t refuseFrom)
      : pause_(pause), refuseFrom_(refuseFrom) {}
  std::string text;

protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()))
      return traits_type::not_eof(c);
    const char one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char *s, std::streamsize n) override {
    std::this_thread::sleep_for(pause_);
    if (++writes_ >= refuseFrom_)
      return 0;
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }

private:
  std::chrono::milliseconds pause_;
  std::size_t refuseFrom_;
  std::size_t writes_ = 0;
};

// More chunks than the threads may read ahead, of results of different sizes, so the
// reading is held up by the output over and over and threads finish out of order.
std::string heldUpBatch() {
  std::string text = "[";
  for (int i = 0; i < 1500; ++i)
    text += (i ? "," : "") +
            (i % 3 == 0 ? R"({"window": "unit", "press": ["Button4"], "fields": {"Edit3": ")" +
                              std::to_string(1000 + i) + "\"}}"
             : i % 3 == 1 ? kPump
                          : kGain);
  return text + "]";
}

TEST(Batch, ResultsHeldUpByASlowOutputComeInInputOrder) {
  using namespace std::chrono_literals;
  const std::string text = heldUpBatch();
  const Outcome one = calc(text, {"--jobs", "1"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  // 32 threads: more than there are chunks waiting at a time, so most wait to be woken.
  for (const char *jobs : {"3", "8", "32"}) {
    HeldUpOutput output(1ms, std::numeric_limits<std::size_t>::max());
    std::ostream out(&output);
    std::istringstream in(text);
    const Outcome o =
        refcalc::test::runCalcInto(in, out, [&] { return output.text; }, {"--jobs", jobs});
    EXPECT_EQ(o.exitCode, 0) << jobs << " threads: " << o.err;
    EXPECT_TRUE(o.out == one.out) << jobs << " threads: " << o.out.size() << " bytes against "
                                  << one.out.size();
  }
}

TEST(Batch, AnOutputThatFailsWhileTheReadingIsHeldUpEndsTheRun) {
  using namespace std::chrono_literals;
  const std::string text = heldUpBatch();
  const Outcome one = calc(text, {"--jobs", "1"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  for (const char *jobs : {"2", "8", "32"})
    for (const std::size_t refuseFrom : {1u, 5u, 40u}) {
      HeldUpOutput output(1ms, refuseFrom);
      std::ostream out(&output);
      std::istringstream in(text);
      const Outcome o =
          refcalc::test::runCalcInto(in, out, [&] { return output.text; }, {"--jobs", jobs});
      EXPECT_EQ(o.exitCode, 1) << jobs << " threads, refused from write " << refuseFrom;
      EXPECT_EQ(o.err, "refcalc calc: cannot write the result\n");
      // What did go out is the start of the batch's output, nothing out of order.
      EXPECT_LT(o.out.size(), one.out.size());
      EXPECT_EQ(one.out.compare(0, o.out.size(), o.out), 0) << jobs << " threads";
    }
}

// The output of a watched run. Results are written by the batch's threads while the input
// is read on another, so what has been written so far is counted atomically: looking at a
// string stream's text from the reading thread would race with its writer.
class WatchedOutput : public std::streambuf {
public:
  std::string text;
  std::atomic<std::size_t> written{0};

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char one = traits_type::to_char_type(c);
      xsputn(&one, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char *s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    written.store(text.size(), std::memory_order_release);
    return n;
  }
};

// An input that hands out its bytes bit by bit and notes how much output was written
// when each piece was asked for.
class WatchedInput : public std::streambuf {
public:
  WatchedInput(std::function<std::string(std::size_t)> piece, const WatchedOutput &out)
      : piece_(std::move(piece)), out_(out) {}
  std::vector<std::size_t> outputSeen;

protected:
  int_type underflow() override {
    outputSeen.push_back(out_.written.load(std::memory_order_acquire));
    current_ = piece_(pieces_++);
    if (current_.empty())
      return traits_type::eof();
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

private:
  std::function<std::string(std::size_t)> piece_;
  const WatchedOutput &out_;
  std::string current_;
  std::size_t pieces_ = 0;
};

Outcome calcWatched(WatchedInput &input, WatchedOutput &output,
                    const std::vector<std::string> &extra) {
  std::istream in(&input);
  std::ostream out(&output);
  return refcalc::test::runCalcInto(
      in, out, [&] { return output.text; }, extra);
}

TEST(Batch, ResultsGoOutWhileTheBatchIsStillBeingRead) {
  // 2000 cases in pieces of 100 cases each: the first results are out long before the
  // last piece is asked for, on one thread and on several.
  for (const char *jobs : {"1", "4"}) {
    WatchedOutput out;
    WatchedInput input(
        [](std::size_t i) -> std::string {
          if (i >= 20)
            return i == 20 ? "]" : "";
          std::string piece = i == 0 ? "[" : ",";
          for (int k = 0; k < 100; ++k)
            piece += (k ? "," : "") + kPump;
          return piece;
        },
        out);
    const Outcome o = calcWatched(input, out, {"--jobs", jobs});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(json::parse(o.out).size(), 2000u);
    ASSERT_GE(input.outputSeen.size(), 20u);
    EXPECT_GT(input.outputSeen[19], 0u) << jobs << " threads: nothing was written before the end";
  }
}

TEST(Batch, OneCaseHasACapButABatchHasNone) {
  // A single case that never ends (a text of endless letters, as /dev/zero would be) is
  // refused once it passes 64 MB.
  WatchedOutput out;
  const std::string letters(1 << 20, 'A');
  WatchedInput endless(
      [&](std::size_t i) {
        return i == 0 ? std::string(R"({"window": "unit", "fields": {"Edit3": ")") : letters;
      },
      out);
  const Outcome o = calcWatched(endless, out, {});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("larger than 64 MB"), std::string::npos) << o.err;

  // A batch of more than 64 MB (here mostly blanks between its cases) runs through.
  WatchedOutput batchOut;
  const std::string blanks(1 << 20, ' ');
  WatchedInput longBatch(
      [&](std::size_t i) -> std::string {
        if (i == 0)
          return "[" + kPump;
        if (i < 70)
          return blanks;
        return i == 70 ? "," + kPump + "]" : "";
      },
      batchOut);
  const Outcome b = calcWatched(longBatch, batchOut, {"--jobs", "1"});
  EXPECT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(json::parse(b.out).size(), 2u);
}

TEST(StrictCase, AnythingAfterTheCaseIsMalformed) {
  const struct {
    const char *name;
    std::string text;
    std::string fragment;
  } cases[] = {
      {"a NUL", kUnit + std::string(1, '\0'),
       "at byte offset " + std::to_string(kUnit.size()) + ": trailing content"},
      {"a NUL after a newline", kUnit + "\n" + std::string(1, '\0'), "trailing content"},
      {"text", kUnit + " x", "trailing content"},
      {"a second case", kUnit + kUnit, "trailing content"},
      {"two windows", R"({"window": "unit", "window": "heatgain", "press": ["Button2"]})",
       "duplicate key \"window\""},
      {"two fields", R"({"window": "unit", "fields": {"Edit3": "1"}, "fields": {"Edit1": "1"}})",
       "duplicate key \"fields\""},
      {"a combo twice", R"({"window": "unit", "combos": {"ComboBox2": 0, "ComboBox2": 1}})",
       "duplicate key \"ComboBox2\""},
      // The second value of another kind than the first (found by fuzzing).
      {"a text, then a list", R"({"window": "unit", "press": "x", "press": ["Button1"]})",
       "duplicate key \"press\""},
      {"a list, then an object",
       R"({"window": "unit", "press": [], "press": {"a": [1, {"b": 2}]}})",
       "duplicate key \"press\""},
  };
  for (const auto &c : cases) {
    const Outcome o = calc(c.text);
    EXPECT_EQ(o.exitCode, 2) << c.name;
    EXPECT_EQ(o.out, "") << c.name;
    EXPECT_NE(o.err.find(c.fragment), std::string::npos) << c.name << ": " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.name << ": " << o.err;
  }
  // Blanks and a byte-order mark are no content.
  EXPECT_EQ(calc("\xEF\xBB\xBF \n" + kUnit + " \r\n\t").exitCode, 0);
  EXPECT_EQ(calc("\xEF\xBB\xBF[" + kUnit + "]\n").exitCode, 0);
}

TEST(StrictCase, FieldTextWithANulStaysWholeInTheBox) {
  const json r = resultOf(R"({"window": "unit", "press": ["Button4"],
                             "fields": {"Edit23": "8\u0000S"}})");
  ASSERT_EQ(r["messages"].size(), 1u);
  EXPECT_EQ(r["messages"][0].get<std::string>(),
            std::string("'8") + '\0' + "S' is not a valid floating point value");
}

} // namespace
