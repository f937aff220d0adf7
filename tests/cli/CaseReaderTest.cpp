// The batch reader matches brackets sixteen bytes at a time: brackets, quotes and
// escapes inside strings, at any offset and across any piece the input comes in, must
// never end a case early or late.
#include "cli/CaseReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using refcalc::cli::CaseReader;
using refcalc::cli::CaseText;

// An input handed out in pieces of 1 to `largest` bytes.
refcalc::cli::ReadSome pieces(const std::string &text, std::size_t largest) {
  auto at = std::make_shared<std::size_t>(0);
  auto state = std::make_shared<std::uint32_t>(99);
  return [text, largest, at, state](char *buffer, std::size_t size) -> long {
    *state = *state * 1664525u + 1013904223u;
    const std::size_t n =
        std::min({size, text.size() - *at, std::size_t{1} + (*state >> 16) % largest});
    std::memcpy(buffer, text.data() + *at, n);
    *at += n;
    return static_cast<long>(n);
  };
}

} // namespace

TEST(CaseReader, BracketsInsideStringsNeverEndACase) {
  const char *const tricky[] = {"]", "}", "[", "{", "\\\"", "\\\\", "\\\\\\\"", "ж", ",", "\\n"};
  std::vector<std::string> cases;
  for (std::size_t pad = 0; pad < 40; ++pad)
    for (const char *t : tricky)
      cases.push_back(R"({"window": "unit", "fields": {"Edit3": ")" + std::string(pad, 'x') + t +
                      R"("}, "press": [["]"], {"}": "{"}]})");
  std::string batch = "[";
  for (std::size_t i = 0; i < cases.size(); ++i)
    batch += (i ? ",\n" : "") + cases[i];
  batch += "]\n";
  for (std::size_t largest : {1, 7, 100, 5000}) {
    CaseReader reader(pieces(batch, largest), "batch", refcalc::cli::InputLayout::Json);
    std::size_t expectedOffset = 1;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const CaseText t = reader.next();
      ASSERT_EQ(t.kind, CaseText::Kind::Case) << i << ": " << t.error;
      ASSERT_EQ(t.text, cases[i]) << largest << " bytes at most, case " << i;
      EXPECT_EQ(t.offset, expectedOffset);
      expectedOffset += cases[i].size() + 2;
    }
    EXPECT_EQ(reader.next().kind, CaseText::Kind::End);
  }
}
