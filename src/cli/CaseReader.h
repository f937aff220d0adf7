#pragma once
// The case input of `refcalc calc`, read piece by piece: a single case, a batch (a JSON
// array) or JSON Lines (one case a line). Each call hands out the text of the next case
// without parsing it, so memory holds one case at a time whatever the batch's size.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace refcalc::cli {

// The largest one case may be; a batch, read case by case, has no total limit.
inline constexpr std::size_t kMaxCaseBytes = std::size_t{64} << 20;

// Reads up to `size` bytes into `buffer`: the count, 0 at the end, -1 on a read error.
using ReadSome = std::function<long(char *buffer, std::size_t size)>;

enum class InputLayout { Json, JsonLines };

struct CaseText {
  enum class Kind {
    Case,  // `text` holds one case's JSON
    End,   // the input ended well
    Error, // the input cannot go on: `error` says why, in one line
  };
  Kind kind = Kind::End;
  std::string text;
  std::size_t offset = 0; // where `text` starts in the input
  std::string error;      // syntax errors: "at byte offset N: REASON"
  bool syntax = false;    // an error of the JSON text itself, not of reading it
};

class CaseReader {
public:
  // `name` is the path shown in messages ("standard input" for "-").
  CaseReader(ReadSome read, std::string name, InputLayout layout);

  // Whether the input is a batch (an array or JSON Lines); known after the first next().
  bool batch() const { return batch_; }

  // The next case. A single case comes with its leading blanks, so a parser's line and
  // column are the file's own; once a batch has begun, an error is its last item.
  CaseText next();
  // The same into `into`, whose text's storage is used again when it is large enough.
  void next(CaseText &into);

private:
  enum class State { Start, Single, FirstItem, NextItem, Lines, Done };

  bool fill();                                 // reads more; false at the end or on an error
  bool skipBlanks(bool stopAtNewline = false); // false when the input ended
  CaseText failure(std::string text, bool syntax = true);
  CaseText tooLarge(const char *what);
  CaseText takeCase(std::size_t end); // buffer_[keep_, end) as the next case
  CaseText valueText(std::size_t start);
  CaseText lineText();
  CaseText closeSingle(CaseText single);

  ReadSome read_;
  std::string name_;
  InputLayout layout_;
  State state_ = State::Start;
  bool batch_ = false;
  std::string buffer_;  // unread input from `bufferOffset_` on
  std::size_t pos_ = 0; // next byte to look at, in `buffer_`
  std::size_t bufferOffset_ = 0;
  std::size_t keep_ = 0; // bytes before it may go when the buffer is refilled
  std::size_t readSize_ = 4096;
  bool eof_ = false;
  bool readFailed_ = false;
  std::string spareText_; // storage handed back by next(into), for the next case's text
};

// "at byte offset N: REASON" for a parser's error inside a case that starts at
// `caseOffset`, without the parser's own line and column (those count from the case).
std::string syntaxErrorText(std::size_t caseOffset, std::size_t parserByte,
                            std::string_view parserMessage);

} // namespace refcalc::cli
