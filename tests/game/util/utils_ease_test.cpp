// The polynomial curves against their formulas.

#include "game/util/utils_ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvane::UtilsEase {
namespace {

// Runs each easing function through one table that pairs the float curve with its formula in
// double. The ends are compared exactly, while the 39 inner points, 0.025 apart, may be 1e-5 off
// to allow for float rounding. Point i = 20 is exactly 0.5, where the in-out formulas take their
// second branch: for InOutQuad (4 - 1) * 0.5 - 1 = 0.5, the same value the first branch reaches
// there. Inputs outside 0..1 must give the end values, not a continued polynomial.
TEST(UtilsEase, FollowsEachFormulaAndPinsTheEnds) {
  const struct {
    const char* name;
    float (*curve)(float);
    double (*formula)(double);
  } curves[] = {
      {"InQuad", InQuad, [](double t) { return t * t; }},
      {"OutQuad", OutQuad, [](double t) { return t * (2 - t); }},
      {"InOutQuad", InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : (4 - 2 * t) * t - 1; }},
      {"InCubic", InCubic, [](double t) { return t * t * t; }},
      {"OutCubic", OutCubic, [](double t) { return std::pow(t - 1, 3) + 1; }},
      {"InOutCubic", InOutCubic,
       [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
      {"InQuart", InQuart, [](double t) { return std::pow(t, 4); }},
      {"OutQuart", OutQuart, [](double t) { return 1 - std::pow(t - 1, 4); }},
      {"InOutQuart", InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
      {"InQuint", InQuint, [](double t) { return std::pow(t, 5); }},
      {"OutQuint", OutQuint, [](double t) { return std::pow(t - 1, 5) + 1; }},
      {"InOutQuint", InOutQuint,
       [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 16 * std::pow(t - 1, 5) + 1; }},
  };
  for (const auto& c : curves) {
    EXPECT_EQ(c.curve(0), 0.0f) << c.name;
    EXPECT_EQ(c.curve(1), 1.0f) << c.name;
    for (int i = 1; i < 40; ++i) {
      const double t = i / 40.0;
      EXPECT_NEAR(c.curve(static_cast<float>(t)), c.formula(t), 1e-5) << c.name << " at " << t;
    }
    EXPECT_EQ(c.curve(-0.5f), 0.0f) << c.name;  // clamped like the engine's tweens
    EXPECT_EQ(c.curve(1.5f), 1.0f) << c.name;
  }
}

}  // namespace
}  // namespace Orvane::UtilsEase
