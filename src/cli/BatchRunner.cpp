#include "cli/BatchRunner.h"

#include "cli/ResultWriter.h"

#include <sched.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace refcalc::cli {

namespace {

// Small enough that threads share a short batch, large enough that a thread seldom takes
// the reader's lock: on many threads, each time it is found taken costs a sleep and a
// wake-up.
constexpr std::size_t kChunkCases = 32;

struct Chunk {
  // The first `count` are this chunk's cases; the rest are slots kept from earlier use, so
  // their texts' storage goes round with the chunk instead of being made for every case.
  std::vector<CaseText> items;
  std::size_t count = 0;
  std::size_t firstIndex = 0;
  std::string out;
  std::size_t entries = 0;
  bool ends = false; // the output closes after this chunk (bad JSON, the reader's error)
  bool internal = false;
  std::string internalError;
  bool malformed = false;
  std::string firstError;
  bool haveLast = false;
  CaseKept last;

  // Empty again for the next chunk; the buffers keep their storage.
  void reset() {
    count = 0;
    firstIndex = 0;
    out.clear();
    entries = 0;
    ends = internal = malformed = haveLast = false;
    internalError.clear();
    firstError.clear();
    last = CaseKept();
  }
};

void processChunk(Chunk &chunk, CaseRunner &runner, const BatchOptions &options) {
  // A full chain's result is a few kilobytes: room for the chunk up front saves the copies
  // of a string that doubles its way there.
  chunk.out.reserve(chunk.count * std::size_t{4096});
  for (std::size_t i = 0; i < chunk.count; ++i) {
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
  // The slots were last read by the thread that ran them, on another core: asked for all
  // at once, their transfers overlap instead of each case waiting for its own.
  for (std::size_t i = 0; i < std::min(chunk.items.size(), kChunkCases); ++i) {
    const CaseText &slot = chunk.items[i];
    __builtin_prefetch(&slot, 1);
    const char *text = slot.text.data();
    for (std::size_t b = 0; b < std::min<std::size_t>(slot.text.capacity(), 512); b += 64)
      __builtin_prefetch(text + b, 1);
  }
  while (pending.kind != CaseText::Kind::End && chunk.count < kChunkCases) {
    if (chunk.count == chunk.items.size())
      chunk.items.emplace_back();
    CaseText &slot = chunk.items[chunk.count++];
    std::swap(slot, pending); // the slot's old text storage is the next case's
    ++nextIndex;
    if (slot.kind == CaseText::Kind::Error) {
      pending = CaseText{};
      break;
    }
    reader.next(pending);
  }
  return chunk.count > 0;
}

// Writes every piece, in order, to `fd`; false when the system refuses a write.
bool writeAll(int fd, std::vector<iovec> &pieces) {
  std::size_t first = 0;
  while (first < pieces.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
    const ssize_t n = ::writev(fd, pieces.data() + first, count);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    // A short write leaves the rest of its pieces for the next turn.
    auto left = static_cast<std::size_t>(n);
    while (first < pieces.size() && left >= pieces[first].iov_len)
      left -= pieces[first++].iov_len;
    if (left > 0) {
      pieces[first].iov_base = static_cast<char *>(pieces[first].iov_base) + left;
      pieces[first].iov_len -= left;
    }
  }
  return true;
}

class Writer {
public:
  Writer(std::ostream &out, const BatchOptions &options, BatchOutcome &outcome)
      : out_(out), options_(options), outcome_(outcome), fd_(options.outputDescriptor) {}

  // Writes one finished chunk, or keeps it to be written with the next ones; the chunks
  // done with go to `released`. False once the output is closed.
  bool write(std::unique_ptr<Chunk> chunk, std::vector<std::unique_ptr<Chunk>> &released) {
    // The batch began at its '[' (or its first line): even a first case that is no JSON
    // gets its error object, so the output is JSON like that of any other batch.
    if (!started_)
      start();
    if (chunk->entries > 0 && entries_ > 0 && !options_.jsonLines)
      put(",");
    entries_ += chunk->entries;
    if (chunk->malformed && !outcome_.malformed) {
      outcome_.malformed = true;
      outcome_.firstError = std::move(chunk->firstError);
    }
    if (chunk->haveLast)
      outcome_.last = std::move(chunk->last);
    if (chunk->internal) {
      outcome_.internal = true;
      outcome_.internalError = std::move(chunk->internalError);
    }
    const bool ends = chunk->ends;
    if (fd_ < 0) {
      out_.write(chunk->out.data(), static_cast<std::streamsize>(chunk->out.size()));
      released.push_back(std::move(chunk));
    } else {
      pieces_.push_back({chunk->out.data(), chunk->out.size()});
      heldBytes_ += chunk->out.size();
      held_.push_back(std::move(chunk));
      if (ends || heldBytes_ >= kWriteBytes || pieces_.size() >= kMostPieces)
        writeHeld(released);
    }
    if (fd_ < 0 ? !out_ : outcome_.writeFailed) {
      outcome_.writeFailed = true;
      return false;
    }
    return !ends;
  }

  void start() {
    if (fd_ >= 0)
      out_.flush(); // whatever the stream holds goes first
    if (!options_.jsonLines)
      put("[");
    started_ = true;
  }
  // Writes what is kept, and closes the array of a batch that was not cut short.
  void finish(std::vector<std::unique_ptr<Chunk>> &released) {
    if (!outcome_.internal && !outcome_.writeFailed) {
      if (!started_)
        start();
      if (!options_.jsonLines)
        put("]\n");
    }
    if (fd_ >= 0 && !outcome_.writeFailed)
      writeHeld(released);
  }

private:
  // Big enough that a write's own cost is nothing beside copying its bytes.
  static constexpr std::size_t kWriteBytes = std::size_t{1} << 20;
  // A batch of tiny results (error objects, say) is written in steady pieces all the same.
  static constexpr std::size_t kMostPieces = 512;

  // A separator or bracket: a literal, so it stays put while it waits to be written.
  void put(std::string_view literal) {
    if (fd_ < 0) {
      out_.write(literal.data(), static_cast<std::streamsize>(literal.size()));
    } else {
      pieces_.push_back({const_cast<char *>(literal.data()), literal.size()});
      heldBytes_ += literal.size();
    }
  }

  void writeHeld(std::vector<std::unique_ptr<Chunk>> &released) {
    if (!outcome_.writeFailed && !writeAll(fd_, pieces_))
      outcome_.writeFailed = true;
    pieces_.clear();
    heldBytes_ = 0;
    for (std::unique_ptr<Chunk> &c : held_)
      released.push_back(std::move(c));
    held_.clear();
  }

  std::ostream &out_;
  const BatchOptions &options_;
  BatchOutcome &outcome_;
  const int fd_;
  std::size_t entries_ = 0;
  bool started_ = false;
  std::vector<iovec> pieces_; // what is kept, in order
  std::size_t heldBytes_ = 0;
  std::vector<std::unique_ptr<Chunk>> held_; // the chunks whose bytes those are
};

void runOnOneThread(CaseReader &reader, CaseText &pending, CaseRunner &runner,
                    const BatchOptions &options, Writer &writer) {
  std::size_t nextIndex = 0;
  std::vector<std::unique_ptr<Chunk>> spare; // written chunks, to be filled again
  for (;;) {
    std::unique_ptr<Chunk> chunk;
    if (spare.empty()) {
      chunk = std::make_unique<Chunk>();
    } else {
      chunk = std::move(spare.back()); // its buffers keep their storage
      spare.pop_back();
      chunk->reset();
    }
    if (!readChunk(reader, pending, *chunk, nextIndex))
      return;
    processChunk(*chunk, runner, options);
    if (!writer.write(std::move(chunk), spare))
      return;
  }
}

// One thread reads and the others run: the reader's buffer stays with one core and no
// thread waits for another to finish reading, which on many threads was the most of their
// waiting. The running threads, the calling one included, take the chunks it leaves, run
// them and leave them to be written in input order: whichever thread finds the oldest
// unwritten chunk finished writes it (and the finished ones after it) while the rest go on.
// Every wait blocks; each thread takes the lock about once a chunk, and the reader is woken
// once for many chunks.
class Batch {
public:
  Batch(CaseReader &reader, CaseText &pending, const RunnerFactory &makeRunner,
        const BatchOptions &options, Writer &writer)
      : reader_(reader), pending_(pending), makeRunner_(makeRunner), options_(options),
        writer_(writer), ahead_(std::size_t{4} * options.jobs),
        refill_(std::size_t{3} * options.jobs) {}

  // Runs the batch whose first chunk has been read already; `nextIndex` follows it.
  void run(std::unique_ptr<Chunk> first, std::size_t nextIndex) {
    nextIndex_ = nextIndex;
    queue_.emplace_back(0, std::move(first));
    nextSequence_ = 1;
    std::thread readerThread([this] { read(); });
    std::vector<std::thread> threads;
    threads.reserve(options_.jobs - 1);
    for (unsigned i = 1; i < options_.jobs; ++i)
      threads.emplace_back([this] { work(); });
    work(); // the calling thread runs like any other
    for (std::thread &t : threads)
      t.join();
    readerThread.join();
  }

private:
  void read() {
    std::unique_lock lock(state_);
    for (;;) {
      if (nextSequence_ - written_ >= ahead_) {
        // As far ahead as memory is let go: on again once a few chunks for every thread
        // are written, so the queue does not run dry while the reader wakes up.
        readerWaits_ = true;
        readable_.wait(lock, [&] { return closed_ || nextSequence_ - written_ <= refill_; });
        readerWaits_ = false;
      }
      if (closed_)
        break;
      std::unique_ptr<Chunk> chunk;
      if (!spare_.empty()) {
        chunk = std::move(spare_.back());
        spare_.pop_back();
      }
      lock.unlock();
      if (!chunk)
        chunk = std::make_unique<Chunk>();
      chunk->reset();
      const bool any = readChunk(reader_, pending_, *chunk, nextIndex_);
      // The reader's end, or its error as a chunk's last item: nothing follows.
      const bool ended = pending_.kind == CaseText::Kind::End;
      lock.lock();
      if (any)
        queue_.emplace_back(nextSequence_++, std::move(chunk));
      if (ended)
        break;
      if (wakeIfBehind()) {
        lock.unlock();
        takeable_.notify_one();
        lock.lock();
      }
    }
    readEnded_ = true;
    lock.unlock();
    takeable_.notify_all();
  }

  // Whether to wake a waiting thread: when more chunks wait than the running ones will
  // soon take. While the output holds the batch back, a few threads keep up with it and
  // the rest sleep on instead of each waking for a chunk another would have taken.
  bool wakeIfBehind() {
    const std::size_t asleep = idle_ - wakeups_;
    if (asleep == 0 || queue_.size() <= options_.jobs - asleep)
      return false;
    ++wakeups_;
    return true;
  }

  void work() {
    std::unique_ptr<CaseRunner> runner;
    std::unique_lock lock(state_);
    for (;;) {
      while (queue_.empty() && !readEnded_ && !closed_) {
        ++idle_;
        takeable_.wait(lock, [&] { return wakeups_ > 0 || readEnded_ || closed_; });
        if (wakeups_ > 0)
          --wakeups_;
        --idle_;
      }
      if (closed_ || queue_.empty())
        return;
      const std::size_t sequence = queue_.front().first;
      std::unique_ptr<Chunk> chunk = std::move(queue_.front().second);
      queue_.pop_front();
      lock.unlock();
      if (!runner)
        runner = makeRunner_();
      processChunk(*chunk, *runner, options_);
      lock.lock();
      ready_.emplace(sequence, std::move(chunk));
      if (!writing_)
        writeReady(lock);
    }
  }

  // Writes the finished chunks whose turn has come, and those that come while it writes;
  // the others go on meanwhile.
  void writeReady(std::unique_lock<std::mutex> &lock) {
    writing_ = true;
    for (;;) {
      for (auto it = ready_.begin(); it != ready_.end() && it->first == nextToWrite_;) {
        toWrite_.push_back(std::move(it->second));
        it = ready_.erase(it);
        ++nextToWrite_;
      }
      if (toWrite_.empty() || closed_)
        break;
      lock.unlock();
      bool open = true;
      for (std::unique_ptr<Chunk> &c : toWrite_)
        if (open)
          open = writer_.write(std::move(c), released_);
      lock.lock();
      written_ += toWrite_.size();
      toWrite_.clear();
      for (std::unique_ptr<Chunk> &c : released_)
        spare_.push_back(std::move(c));
      released_.clear();
      if (!open) {
        closed_ = true;
        lock.unlock();
        takeable_.notify_all();
        readable_.notify_one();
        lock.lock();
      } else if (readerWaits_ && nextSequence_ - written_ <= refill_) {
        lock.unlock();
        readable_.notify_one();
        lock.lock();
      }
    }
    writing_ = false;
  }

  CaseReader &reader_;
  CaseText &pending_;
  const RunnerFactory &makeRunner_;
  const BatchOptions &options_;
  Writer &writer_;
  const std::size_t ahead_;  // enough chunks ahead to keep every thread busy
  const std::size_t refill_; // where the reader, held up by `ahead_`, goes on

  std::size_t nextIndex_ = 0; // the reader thread's own

  std::mutex state_;                 // everything below
  std::condition_variable readable_; // the reader's: room to read ahead, or the end
  std::condition_variable takeable_; // the running threads': a chunk to take, or the end
  std::deque<std::pair<std::size_t, std::unique_ptr<Chunk>>> queue_; // read, to be run
  std::size_t idle_ = 0;    // running threads waiting for a chunk
  std::size_t wakeups_ = 0; // of those, the ones woken and not yet up
  bool readerWaits_ = false;
  bool readEnded_ = false; // the reader has left: what the queue holds is all
  std::size_t nextSequence_ = 0;
  std::size_t nextToWrite_ = 0; // the oldest chunk not taken to be written
  std::size_t written_ = 0;     // the chunks written (or dropped once the output closed)
  std::map<std::size_t, std::unique_ptr<Chunk>> ready_;
  std::vector<std::unique_ptr<Chunk>> spare_;
  std::vector<std::unique_ptr<Chunk>> toWrite_;  // the writing thread's, between writes
  std::vector<std::unique_ptr<Chunk>> released_; // the same
  bool writing_ = false;
  bool closed_ = false;
};

void runOnThreads(CaseReader &reader, CaseText &pending, const RunnerFactory &makeRunner,
                  const BatchOptions &options, Writer &writer) {
  auto first = std::make_unique<Chunk>();
  std::size_t nextIndex = 0;
  if (!readChunk(reader, pending, *first, nextIndex))
    return;
  if (pending.kind == CaseText::Kind::End) {
    // The whole batch is one chunk: starting threads would only add their start.
    processChunk(*first, *makeRunner(), options);
    std::vector<std::unique_ptr<Chunk>> released;
    writer.write(std::move(first), released);
    return;
  }
  Batch batch(reader, pending, makeRunner, options, writer);
  batch.run(std::move(first), nextIndex);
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
  std::vector<std::unique_ptr<Chunk>> released;
  writer.finish(released);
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
