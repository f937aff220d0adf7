#pragma once
// Batches of plausible cases for the benchmarks, the same on every machine: a fixed seed
// and integer arithmetic only, so a figure measured today can be measured again.
#include <cstdint>
#include <string>

namespace refcalc::bench {

// xorshift64*: the same sequence wherever it runs.
class XorShift {
public:
  explicit XorShift(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }

private:
  std::uint64_t state_;
};

class CaseMaker {
public:
  explicit CaseMaker(std::uint64_t seed = 0x5EEDC0FFEEull) : random_(seed) {}

  // Case `i` of a batch: the three windows in turn, each field drawn from a typical range.
  std::string next(std::size_t i) {
    switch (i % 3) {
    case 0:
      return unitCase();
    case 1:
      return heatPumpCase();
    default:
      return heatGainCase();
    }
  }

private:
  std::uint64_t draw() { return random_.next(); }
  long between(long lo, long hi) {
    return lo + static_cast<long>(draw() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  std::string field(const char *name, long value) {
    return std::string("\"") + name + "\": \"" + std::to_string(value) + "\"";
  }

  // The refrigeration unit's "Испаритель": the whole chain of evaporator, condenser and
  // compressor.
  std::string unitCase() {
    return R"({"window": "unit", "press": ["Button1"], "fields": {)" +
           field("Edit3", between(46, 54) * 50) + ", " + field("Edit4", between(68, 72) * 10) +
           ", " + field("Edit24", between(74, 78) * 10) + ", " + field("Edit7", between(29, 31)) +
           R"(}, "conductivity": {"EvaporatorMaterialConductivity": 200, )"
           R"("CondenserMaterialConductivity": 200}})";
  }
  std::string heatPumpCase() {
    return R"({"window": "heatpump", "press": ["Button1"], "fields": {)" +
           field("Edit3", between(20, 40) * 100) + ", " + field("Edit27", between(13, 17)) + "}}";
  }
  std::string heatGainCase() {
    const std::string thickness = std::to_string(between(5, 20) * 10);
    const std::string length = std::to_string(between(20, 60) * 100);
    const std::string height = std::to_string(between(22, 30) * 100);
    return R"({"window": "heatgain", "press": ["Button2"], "ListView1": [["Стена 2", "Foam", ")" +
           thickness + R"(", ")" + length + R"(", ")" + height +
           R"(", "1", "0", "0"]], "ListView2": [["Стена 2", "Стекло", "4", "1000", "1000", "1", )"
           R"("0", "1", "0,9", "0"]]})";
  }

  XorShift random_;
};

// `cases` cases as one JSON array (one case a line) or as JSON Lines.
inline std::string batchText(std::size_t cases, bool jsonLines = false) {
  CaseMaker maker;
  std::string text = jsonLines ? "" : "[";
  for (std::size_t i = 0; i < cases; ++i) {
    if (i > 0 && !jsonLines)
      text += ",\n";
    text += maker.next(i);
    if (jsonLines)
      text += '\n';
  }
  if (!jsonLines)
    text += "]\n";
  return text;
}

} // namespace refcalc::bench
