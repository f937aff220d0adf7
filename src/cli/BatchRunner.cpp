#include "cli/BatchRunner.h"

#include "cli/ResultWriter.h"

#include <sched.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace refcalc::cli {

namespace {

// Small enough that threads share a short batch, large enough that the hand-over costs
// nothing beside a case's calculation.
constexpr std::size_t kChunkCases = 16;

struct Chunk {
  std::vector<CaseText> items;
  std::size_t firstIndex = 0;
  std::string out;
  std::size_t entries = 0;
  bool ends = false; // the output closes after this chunk (bad JSON, the reader's error)
  bool internal = false;
  std::string internalError;
  bool malformed = false;
  std::string firstError;
  bool endsAtFirst = false; // its first entry already ends the batch
  std::string endsAtFirstError;
  bool haveLast = false;
  CaseKept last;
  bool done = false;
};

void processChunk(Chunk &chunk, CaseRunner &runner, const BatchOptions &options) {
  // A full chain's result is a few kilobytes: room for the chunk up front saves the copies
  // of a string that doubles its way there.
  chunk.out.reserve(chunk.items.size() * std::size_t{4096});
  for (std::size_t i = 0; i < chunk.items.size(); ++i) {
    CaseKept kept;
    const CaseText &item = chunk.items[i];
    const std::size_t index = chunk.firstIndex + i;
    if (chunk.entries > 0 && !options.jsonLines)
      chunk.out += ',';
    CaseOutcome outcome;
    if (item.kind == CaseText::Kind::Error) {
      outcome.status = CaseOutcome::Status::BadJson;
      outcome.error = item.error;
      outcome.syntax = item.syntax;
    } else {
      outcome = runner.run(item, chunk.out, kept);
    }
    if (outcome.status == CaseOutcome::Status::Internal) {
      chunk.internal = true;
      chunk.internalError = std::move(outcome.error);
      chunk.ends = true;
      return;
    }
    if (outcome.status == CaseOutcome::Status::Ok) {
      if (options.keepLast) {
        chunk.last = std::move(kept);
        chunk.haveLast = true;
      }
    } else {
      const bool syntax = outcome.status == CaseOutcome::Status::BadJson && outcome.syntax;
      const std::string text = syntax ? "bad JSON " + outcome.error : outcome.error;
      appendErrorJson(chunk.out, index, text);
      if (!chunk.malformed) {
        chunk.malformed = true;
        chunk.firstError = "case " + std::to_string(index) + ": " + text;
      }
      if (i == 0 && outcome.status == CaseOutcome::Status::BadJson) {
        chunk.endsAtFirst = true;
        chunk.endsAtFirstError =
            syntax ? "bad JSON in " + options.inputName + " " + outcome.error : outcome.error;
      }
    }
    ++chunk.entries;
    if (options.jsonLines)
      chunk.out += '\n';
    if (outcome.status == CaseOutcome::Status::BadJson) {
      chunk.ends = true;
      return;
    }
  }
}

// Reads the next chunk; the reader's end or error is its last item.
bool readChunk(CaseReader &reader, CaseText &pending, Chunk &chunk, std::size_t &nextIndex) {
  chunk.firstIndex = nextIndex;
  while (pending.kind != CaseText::Kind::End && chunk.items.size() < kChunkCases) {
    const bool error = pending.kind == CaseText::Kind::Error;
    chunk.items.push_back(std::move(pending));
    ++nextIndex;
    if (error) {
      pending = CaseText{};
      break;
    }
    pending = reader.next();
  }
  return !chunk.items.empty();
}

class Writer {
public:
  Writer(std::ostream &out, const BatchOptions &options, BatchOutcome &outcome)
      : out_(out), options_(options), outcome_(outcome) {}

  // Writes one finished chunk; false once the output is closed.
  bool write(Chunk &chunk) {
    if (!started_) {
      // A batch whose first case is no JSON at all leaves the output empty, as a single
      // case does: nothing has been written yet that would need closing.
      if (chunk.firstIndex == 0 && chunk.endsAtFirst) {
        outcome_.unstarted = true;
        outcome_.firstError = std::move(chunk.endsAtFirstError);
        return false;
      }
      start();
    }
    if (chunk.entries > 0 && entries_ > 0 && !options_.jsonLines)
      out_.put(',');
    out_.write(chunk.out.data(), static_cast<std::streamsize>(chunk.out.size()));
    entries_ += chunk.entries;
    if (chunk.malformed && !outcome_.malformed) {
      outcome_.malformed = true;
      outcome_.firstError = std::move(chunk.firstError);
    }
    if (chunk.haveLast)
      outcome_.last = std::move(chunk.last);
    if (chunk.internal) {
      outcome_.internal = true;
      outcome_.internalError = std::move(chunk.internalError);
    }
    if (!out_) {
      outcome_.writeFailed = true;
      return false;
    }
    return !chunk.ends;
  }

  void start() {
    if (!options_.jsonLines)
      out_.put('[');
    started_ = true;
  }
  // Closes the array of a batch that was not cut short.
  void finish() {
    if (outcome_.unstarted || outcome_.internal || outcome_.writeFailed)
      return;
    if (!started_)
      start();
    if (!options_.jsonLines)
      out_.write("]\n", 2);
  }

private:
  std::ostream &out_;
  const BatchOptions &options_;
  BatchOutcome &outcome_;
  std::size_t entries_ = 0;
  bool started_ = false;
};

void runOnOneThread(CaseReader &reader, CaseText &pending, CaseRunner &runner,
                    const BatchOptions &options, Writer &writer) {
  std::size_t nextIndex = 0;
  for (;;) {
    Chunk chunk;
    if (!readChunk(reader, pending, chunk, nextIndex))
      return;
    processChunk(chunk, runner, options);
    if (!writer.write(chunk))
      return;
  }
}

// The main thread reads and writes; the workers run chunks in any order.
class Pool {
public:
  Pool(unsigned jobs, const RunnerFactory &makeRunner, const BatchOptions &options)
      : jobs_(jobs), makeRunner_(makeRunner), options_(options) {}
  ~Pool() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    ready_.notify_all();
    for (std::thread &t : threads_)
      t.join();
  }
  void submit(Chunk *chunk) {
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(chunk);
    }
    // A thread starts only when there is work for it: a short batch costs no idle threads.
    if (threads_.size() < jobs_)
      threads_.emplace_back([this] { work(makeRunner_); });
    ready_.notify_one();
  }
  void wait(Chunk &chunk) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return chunk.done; });
  }

private:
  void work(const RunnerFactory &makeRunner) {
    std::unique_ptr<CaseRunner> runner;
    for (;;) {
      Chunk *chunk = nullptr;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_)
          return;
        chunk = queue_.front();
        queue_.pop_front();
      }
      if (!runner)
        runner = makeRunner();
      processChunk(*chunk, *runner, options_);
      {
        const std::lock_guard lock(mutex_);
        chunk->done = true;
      }
      finished_.notify_all();
    }
  }

  unsigned jobs_;
  const RunnerFactory &makeRunner_;
  const BatchOptions &options_;
  std::mutex mutex_;
  std::condition_variable ready_, finished_;
  std::deque<Chunk *> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

void runOnThreads(CaseReader &reader, CaseText &pending, const RunnerFactory &makeRunner,
                  const BatchOptions &options, Writer &writer) {
  // Enough chunks ahead to keep every thread busy while the oldest is written.
  const std::size_t ahead = std::size_t{4} * options.jobs;
  std::deque<std::unique_ptr<Chunk>> inFlight;
  std::size_t nextIndex = 0;
  auto first = std::make_unique<Chunk>();
  if (!readChunk(reader, pending, *first, nextIndex))
    return;
  if (pending.kind == CaseText::Kind::End) {
    // The whole batch is one chunk: handing it to a thread would only add the wait.
    processChunk(*first, *makeRunner(), options);
    writer.write(*first);
    return;
  }
  // Declared after the chunks, so its threads are gone before the chunks are.
  Pool pool(options.jobs, makeRunner, options);
  pool.submit(first.get());
  inFlight.push_back(std::move(first));
  bool reading = true;
  for (;;) {
    while (reading && inFlight.size() < ahead) {
      auto chunk = std::make_unique<Chunk>();
      if (!readChunk(reader, pending, *chunk, nextIndex)) {
        reading = false;
        break;
      }
      pool.submit(chunk.get());
      inFlight.push_back(std::move(chunk));
    }
    if (inFlight.empty())
      return;
    Chunk &oldest = *inFlight.front();
    pool.wait(oldest);
    if (!writer.write(oldest))
      return; // the pool drops what is queued and waits for the chunks being run
    inFlight.pop_front();
  }
}

} // namespace

BatchOutcome runBatch(CaseReader &reader, CaseText first, const RunnerFactory &makeRunner,
                      const BatchOptions &options, std::ostream &out) {
  BatchOutcome outcome;
  Writer writer(out, options, outcome);
  if (options.jobs <= 1) {
    const std::unique_ptr<CaseRunner> runner = makeRunner();
    runOnOneThread(reader, first, *runner, options, writer);
  } else {
    runOnThreads(reader, first, makeRunner, options, writer);
  }
  writer.finish();
  out.flush();
  if (!out)
    outcome.writeFailed = true;
  return outcome;
}

unsigned availableThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

void appendErrorJson(std::string &out, std::size_t index, const std::string &error) {
  out += "{\"case\":";
  out += std::to_string(index);
  out += ",\"error\":";
  appendJsonString(out, error);
  out += '}';
}

} // namespace refcalc::cli
