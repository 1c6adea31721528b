/*
 * Checks the engine's float easing curves against a second set of formulas computed in double. One
 * table pairs each ease with its formula, and the tests walk that table for sample points, end
 * values and names. A few literal results stand apart from the table, so they hold even if both
 * sides share a wrong constant. An ease missing from the table gets none of the table checks.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace engine {
namespace {

// Reference formulas written in the textbook (Penner) form, independently of ease.cpp.
constexpr double kPiD = 3.14159265358979323846;
// Sets how far the Back curves swing past their ends. InOutBack enlarges it by 1.525.
constexpr double kS = 1.70158;

double RefOutBounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
  if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

// The function wrapper lets plain lambdas and RefOutBounce share one table.
struct EaseCase {
  Ease ease;
  std::function<double(double)> formula;
};

const EaseCase kCases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * kPiD / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * kPiD / 2); }},
    {Ease::InOutSine, [](double t) { return -0.5 * (std::cos(kPiD * t) - 1); }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return -t * (t - 2); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return std::pow(t - 1, 3) + 1; }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(t - 1, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 + std::pow(t - 1, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5); }},
    {Ease::InBack, [](double t) { return t * t * ((kS + 1) * t - kS); }},
    {Ease::OutBack, [](double t) { t -= 1; return t * t * ((kS + 1) * t + kS) + 1; }},
    {Ease::InOutBack,
     [](double t) {
       const double s = kS * 1.525;
       // Doubling makes each half one unit long: the first half uses 0 to 1, and the second is
       // shifted to run from -1 to 0. For example t = 0.75 becomes 1.5 and then -0.5.
       t *= 2;
       if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
       t -= 2;
       return 0.5 * (t * t * ((s + 1) * t + s) + 2);
     }},
    {Ease::InBounce, [](double t) { return 1 - RefOutBounce(1 - t); }},
    {Ease::OutBounce, RefOutBounce},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? 0.5 * (1 - RefOutBounce(1 - 2 * t)) : 0.5 * RefOutBounce(2 * t - 1) + 0.5; }},
};

TEST(Ease, EveryEaseMatchesItsFormulaAtSamplePoints) {
  // Covers both halves of the InOut curves and all four pieces of the bounce, for example 0.3,
  // 0.5, 0.8 and 0.95. The ends 0 and 1 are left to the next test, which compares exactly.
  const double samples[] = {0.05, 0.1, 0.2, 0.25, 0.3, 0.36, 0.45, 0.5, 0.55, 0.64, 0.7, 0.75, 0.8, 0.9, 0.95};
  for (const EaseCase& c : kCases) {
    for (double t : samples) {
      EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 2e-6)
          << EaseName(c.ease) << " at t=" << t;
    }
  }
}

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << EaseName(c.ease);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << EaseName(c.ease);
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f) << EaseName(c.ease);
    EXPECT_EQ(Evaluate(c.ease, 7.0f), 1.0f) << EaseName(c.ease);
    // NaN fails every ordered comparison, so a clamp could let it through; the result has to be 0.
    EXPECT_EQ(Evaluate(c.ease, std::nanf("")), 0.0f) << EaseName(c.ease);
  }
}

TEST(Ease, KnownValuesPinTheConstants) {
  // Literal values, so that a wrong constant in both the ease and the reference still shows.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f), 1.0876975f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f), -0.0876975f, 1e-6);
  // 0.5 falls in the second piece: 7.5625 * (0.5 - 1.5/2.75)² is 0.015625, and adding 0.75 gives
  // 0.765625.
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-7);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, NamesAreDistinctAndReadable) {
  EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
  EXPECT_STREQ(EaseName(Ease::Linear), "Linear");
  // Starts at 1 because each entry is compared with the one before it. Turning one side into a
  // std::string makes this compare the text and not the pointers.
  for (size_t i = 1; i < std::size(kCases); ++i)
    EXPECT_NE(std::string(EaseName(kCases[i].ease)), EaseName(kCases[i - 1].ease));
}

}  // namespace
}  // namespace engine
