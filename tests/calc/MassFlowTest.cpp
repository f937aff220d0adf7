/*
 * Checks totalMassFlow against sums worked out by hand: m0 + m0 x + m0 x² + ... with x = dh / r0,
 * stopping after the first term from m0 x² on that is at or below 1/360000. One table drives both
 * SeriesForm values, and an empty result stands for a series that does not end. Two further tests
 * pin a negative infinite flow and the adding of the last small term.
 */
#include "calc/MassFlow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace refcalc {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct SeriesCase {
  const char *what;
  double m0, dh, r0;
  std::optional<double> expected; // empty: the series cannot end
};

// With r0 = 1 both ways of forming the terms give the same sums, and halves sum
// exactly in binary.
const SeriesCase kCases[] = {
    {"no flash: m = m0", 1, 0, 1, 1.0},
    {"halves until 2^-19 <= 0,01 kg/h", 1, 0.5, 1, 2 - std::ldexp(1.0, -19)},
    {"negative ratio adds m0 x^2, then the negative m0 x^3 ends it", 1, -0.5, 1, 0.625},
    {"x = 1 with a tiny flow: two terms, both at or below the threshold", 1e-7, 1, 1, 3e-7},
    {"zero duty with x >= 1 ends at once", 0, 2, 1, 0.0},
    {"negative duty with x >= 1 ends at once", -1, 2, 1, -7.0},
    {"x = 1 with a real flow never gets smaller", 1, 1, 1, std::nullopt},
    {"x = 2 grows past the threshold", 1e-6, 2, 1, std::nullopt},
    {"x = 2 from a flow so small that the first compared term is below", 1e-9, 2, 1, 7e-9},
    {"not a number", 1, NaN, 1, std::nullopt},
    {"infinite duty with a positive ratio", Inf, 0.5, 1, std::nullopt},
    {"zero latent heat", 1, 1, 0, std::nullopt},
    {"ratio just below 1 needs more than a million terms", 1, 1 - std::ldexp(1.0, -40), 1,
     std::nullopt},
};

TEST(MassFlowSeries, SumsUntilTheTermReachesTheThresholdOrGivesUp) {
  for (const SeriesCase &c : kCases) {
    for (SeriesForm form : {SeriesForm::FlashRatio, SeriesForm::EnthalpyOverLatent}) {
      SCOPED_TRACE(c.what);
      const std::optional<double> m = totalMassFlow(c.m0, c.dh, c.r0, form);
      // Stops the test on a mismatch, so that c.expected is not dereferenced while empty.
      ASSERT_EQ(m.has_value(), c.expected.has_value());
      if (m) {
        EXPECT_DOUBLE_EQ(*m, *c.expected);
      }
    }
  }
}

// Half of -Inf is still -Inf, which lies below the threshold, so the series ends with a value,
// whereas +Inf in the table gives none.
TEST(MassFlowSeries, NegativeInfiniteTermEndsLikeAnyNegativeTerm) {
  const std::optional<double> m = totalMassFlow(-Inf, 0.5, 1, SeriesForm::FlashRatio);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(*m, -Inf);
}

TEST(MassFlowSeries, LastSmallTermIsIncluded) {
  // 10·0,01^k: the term 1E-5 is still above 1/360000, 1E-7 is below and is added.
  const std::optional<double> m = totalMassFlow(10, 0.01, 1, SeriesForm::FlashRatio);
  ASSERT_TRUE(m.has_value());
  // The sum is 10 + 0,1 + 1E-3 + 1E-5 + 1E-7. Dropping the last term, or adding the next one of
  // 1E-9, would miss the 1E-12 tolerance.
  EXPECT_NEAR(*m, 10.1010101, 1e-12);
}

} // namespace
} // namespace refcalc
