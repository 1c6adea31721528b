/*
 * Draws many values from seeded generators to check range limits and that equal seeds replay equal
 * sequences.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(Random, RangesAndReplay) {
  Random r(42);
  std::set<int> ints;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);  // upper bound excluded
    ints.insert(v);
    float f = r.Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(p.LengthSquared(), 1.0f);
    // Takes just the first draw of each seed. Neighbouring seeds must still reach both the lowest
    // and the highest quarter.
    int tiny = static_cast<int>(Random(static_cast<std::uint64_t>(i)).Range(0.0f, 1.0f) * 4);
    sawLow |= tiny == 0;
    sawHigh |= tiny == 3;
  }
  EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  // The span of this range doesn't fit in an int, so a plain signed subtraction would overflow.
  EXPECT_EQ(r.Range(-2147483647 - 1, 2147483647) < 2147483647, true);

  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace engine
