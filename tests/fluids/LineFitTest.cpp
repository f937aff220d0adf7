// The series of positive properties along a saturation line: they agree with what they were
// made from, leave a jump or a failing value to the direct evaluation, and make a span only
// when it is first asked about.
#include "fluids/LineFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using refcalc::fluids::LineFit;

constexpr double Tc = 370, Tlo = 170;

// Smooth positive values of the kind a line has: a liquid's viscosity falling steeply, a
// specific heat growing towards Tc.
LineFit::Values smooth(double T) {
  const double r = T / Tc;
  return {1400 + 300 * r * r, 2e-4 * std::exp(1.5 / r - 1.5),
          0.12 - 0.05 * r,    700 / std::pow(1.0001 - r, 0.3),
          1e-5 * r,           0.01 + 0.005 * r * r * r};
}

TEST(LineFit, SmoothValuesAgreeTo1e10AtAnyTemperature) {
  const LineFit fit(Tc, Tlo, smooth);
  for (int i = 0; i <= 997; ++i) {
    const double T = Tlo + (Tc - 1 - Tlo) * i / 997.0;
    const auto got = fit.at(T);
    ASSERT_TRUE(got.has_value()) << T;
    const auto want = smooth(T);
    for (int q = 0; q < LineFit::kQuantities; ++q)
      EXPECT_NEAR((*got)[q] / want[q], 1, 1e-10) << "T " << T << " q " << q;
  }
  EXPECT_LE(fit.worstError(), 1e-10);
  for (const LineFit::Piece &p : fit.allPieces())
    EXPECT_TRUE(p.fitted);
}

TEST(LineFit, OutsideItsRangeThereAreNoSeries) {
  const LineFit fit(Tc, Tlo, smooth);
  for (const double T : {Tlo - 0.1, Tc - 0.9, Tc, Tc + 10, double(NAN)})
    EXPECT_FALSE(fit.at(T).has_value()) << T;
  const LineFit none(0, 0, {});
  EXPECT_FALSE(none.at(0).has_value());
  EXPECT_TRUE(none.allPieces().empty());
}

TEST(LineFit, AJumpAndAFailingValueAreLeftToTheDirectEvaluation) {
  constexpr double jumpAt = 251.3, failsBelow = 180;
  const auto values = [&](double T) {
    LineFit::Values v = smooth(T);
    if (T > jumpAt)
      v[4] *= 1.01; // a correlation that changes branch
    if (T < failsBelow)
      v[0] = NAN;
    return v;
  };
  const LineFit fit(Tc, Tlo, values);
  EXPECT_FALSE(fit.at(jumpAt).has_value());
  EXPECT_FALSE(fit.at(jumpAt + 1e-3).has_value());
  EXPECT_FALSE(fit.at(failsBelow - 1).has_value());
  // Elsewhere the series hold what the values are, on both sides of the jump.
  for (const double T : {failsBelow + 5, 240.0, jumpAt - 1, jumpAt + 1, 300.0, 360.0}) {
    const auto got = fit.at(T);
    ASSERT_TRUE(got.has_value()) << T;
    for (int q = 0; q < LineFit::kQuantities; ++q)
      EXPECT_NEAR((*got)[q] / values(T)[q], 1, 1e-10) << "T " << T << " q " << q;
  }
  // The pieces left out are narrow: a small part of the line around the jump.
  double left = 0;
  for (const LineFit::Piece &p : fit.allPieces())
    if (!p.fitted) {
      const double hot = Tc * (1 - p.uLo * p.uLo * p.uLo), cold = Tc * (1 - p.uHi * p.uHi * p.uHi);
      if (cold > failsBelow + 1)
        left += hot - cold;
    }
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 0.01 * (Tc - Tlo));
}

TEST(LineFit, ASpanIsMadeAtItsFirstQuestionOnly) {
  int asked = 0;
  const LineFit fit(Tc, Tlo, [&](double T) {
    ++asked;
    return smooth(T);
  });
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(fit.at(300).has_value());
  const int oneSpan = asked;
  EXPECT_GT(oneSpan, 0);
  ASSERT_TRUE(fit.at(300.5).has_value());
  EXPECT_EQ(asked, oneSpan); // the same span: nothing evaluated again
  fit.allPieces();
  EXPECT_GT(asked, oneSpan);
}

} // namespace
