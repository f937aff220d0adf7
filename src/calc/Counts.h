#pragma once
// Tube counts are 32-bit integers. Products and reductions of counts that leave that
// range wrap around as 32-bit arithmetic does, instead of being undefined.
#include <cstdint>

namespace refcalc {

inline std::int32_t countProduct(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) * static_cast<std::uint32_t>(b)));
}

inline std::int32_t countLessOne(std::int32_t a) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - 1u);
}

// One tube-entry rule for both exchangers: entry from one side needs an even number of
// tubes per row, entry from opposite sides an odd one.
inline std::int32_t tubesForEntry(std::int32_t tubesPerRow, int entry) {
  const bool odd = (tubesPerRow % 2) != 0;
  if ((entry == 0 && odd) || (entry == 1 && !odd))
    return countLessOne(tubesPerRow);
  return tubesPerRow;
}

} // namespace refcalc
