#include "cli/BatchRunner.h"

#include "cli/ResultWriter.h"

#include <sched.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace refcalc::cli {

namespace {

// The first chunks are small, so that the threads share a short batch; the rest large
// enough that a thread seldom takes the reader's lock: on many threads, each time it is
// found taken costs a sleep and a wake-up.
constexpr std::size_t kFirstChunkCases = 32;
constexpr std::size_t kChunkCases = 128;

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

// Reads the next chunk of at most `cases`; the reader's end or error is its last item.
bool readChunk(CaseReader &reader, CaseText &pending, Chunk &chunk, std::size_t &nextIndex,
               std::size_t cases) {
  chunk.firstIndex = nextIndex;
  while (pending.kind != CaseText::Kind::End && chunk.count < cases) {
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
    if (!readChunk(reader, pending, *chunk, nextIndex, kChunkCases))
      return;
    processChunk(*chunk, runner, options);
    if (!writer.write(std::move(chunk), spare))
      return;
  }
}

// Every thread, the calling one included, takes the next chunk from the reader, runs it
// and leaves it to be written in input order. No thread relays for the others: whichever
// thread finds the oldest unwritten chunk finished writes it (and the finished ones after
// it) while the rest go on, so reading and writing overlap with the running and nobody
// waits for a wake-up to hand work over.
class Batch {
public:
  Batch(CaseReader &reader, CaseText &pending, const RunnerFactory &makeRunner,
        const BatchOptions &options, Writer &writer)
      : reader_(reader), pending_(pending), makeRunner_(makeRunner), options_(options),
        writer_(writer), ahead_(std::size_t{4} * options.jobs) {}

  // Runs the batch whose first chunk has been read already; `nextIndex` follows it.
  void run(std::unique_ptr<Chunk> first, std::size_t nextIndex) {
    nextIndex_ = nextIndex;
    nextSequence_ = 1;
    std::vector<std::thread> threads;
    threads.reserve(options_.jobs - 1);
    for (unsigned i = 1; i < options_.jobs; ++i)
      threads.emplace_back([this] { work(nullptr); });
    work(std::move(first)); // the calling thread runs like any other
    for (std::thread &t : threads)
      t.join();
  }

private:
  void work(std::unique_ptr<Chunk> chunk) {
    std::unique_ptr<CaseRunner> runner;
    std::size_t sequence = 0; // the first chunk's
    for (;;) {
      if (!chunk && !take(chunk, sequence))
        return;
      if (!runner)
        runner = makeRunner_();
      processChunk(*chunk, *runner, options_);
      finish(sequence, chunk);
    }
  }

  // The next chunk from the reader, at most `ahead_` chunks past the oldest unwritten one.
  bool take(std::unique_ptr<Chunk> &chunk, std::size_t &sequence) {
    const std::lock_guard readLock(read_);
    {
      std::unique_lock lock(state_);
      written_.wait(lock, [&] { return closed_ || nextSequence_ - nextToWrite_ < ahead_; });
      if (closed_ || readEnded_)
        return false;
      if (!spare_.empty()) {
        chunk = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    if (!chunk)
      chunk = std::make_unique<Chunk>();
    chunk->reset();
    const std::size_t cases =
        nextIndex_ < kFirstChunkCases * options_.jobs ? kFirstChunkCases : kChunkCases;
    const bool any = readChunk(reader_, pending_, *chunk, nextIndex_, cases);
    // The reader's end, or its error as a chunk's last item: nothing follows.
    readEnded_ = pending_.kind == CaseText::Kind::End;
    if (!any) {
      chunk.reset();
      return false;
    }
    const std::lock_guard lock(state_);
    sequence = nextSequence_++;
    return true;
  }

  // Leaves the finished chunk to be written; writes when its turn has come and nobody
  // else is writing.
  void finish(std::size_t sequence, std::unique_ptr<Chunk> &chunk) {
    std::unique_lock lock(state_);
    ready_.emplace(sequence, std::move(chunk));
    if (writing_)
      return; // the writing thread takes it when it comes to it
    writing_ = true;
    for (;;) {
      const auto it = ready_.find(nextToWrite_);
      if (it == ready_.end() || closed_)
        break;
      std::unique_ptr<Chunk> next = std::move(it->second);
      ready_.erase(it);
      lock.unlock();
      const bool open = writer_.write(std::move(next), released_);
      lock.lock();
      ++nextToWrite_;
      if (!open)
        closed_ = true;
      for (std::unique_ptr<Chunk> &c : released_)
        spare_.push_back(std::move(c));
      released_.clear();
      written_.notify_all();
    }
    writing_ = false;
  }

  CaseReader &reader_;
  CaseText &pending_;
  const RunnerFactory &makeRunner_;
  const BatchOptions &options_;
  Writer &writer_;
  const std::size_t ahead_; // enough chunks ahead to keep every thread busy

  std::mutex read_; // the reader, pending_, nextIndex_, readEnded_
  std::size_t nextIndex_ = 0;
  bool readEnded_ = false;

  std::mutex state_; // everything below
  std::condition_variable written_;
  std::size_t nextSequence_ = 0;
  std::size_t nextToWrite_ = 0;
  std::map<std::size_t, std::unique_ptr<Chunk>> ready_;
  std::vector<std::unique_ptr<Chunk>> spare_;
  std::vector<std::unique_ptr<Chunk>> released_; // the writing thread's, between writes
  bool writing_ = false;
  bool closed_ = false;
};

void runOnThreads(CaseReader &reader, CaseText &pending, const RunnerFactory &makeRunner,
                  const BatchOptions &options, Writer &writer) {
  auto first = std::make_unique<Chunk>();
  std::size_t nextIndex = 0;
  if (!readChunk(reader, pending, *first, nextIndex, kFirstChunkCases))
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
