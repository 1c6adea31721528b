// Remapping, component replacement and rounding of 3-vectors.

#include "game/util/vector_math.h"

#include <gtest/gtest.h>

namespace Orvane::ExtensionMethods {
namespace {

TEST(Remap, ClampsFirstThenMapsLinearly) {
  const struct {
    float value, from1, to1, from2, to2, result;
  } cases[] = {
      {15, 0, 10, 0, 100, 100},   // clamped to the source range first
      {-3, 0, 10, 0, 100, 0},
      {5, 0, 10, 0, 100, 50},
      {2.5f, 0, 10, 100, 0, 75},  // a falling target range
      {2.5f, 10, 0, 0, 100, 75},  // a falling source range clamps between its ends too
      {12, 10, 0, 0, 100, 0},
      {7, 4, 4, 1, 9, 1},         // an empty source range gives the start of the target
      {0.5f, 0, 1, -1, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.result) << c.value << " in " << c.from1 << ".." << c.to1;
}

TEST(SetComponent, ReplacesOneComponentOfACopy) {
  const engine::Vec3 v{1, 2, 3};
  EXPECT_EQ(SetX(v, 9), (engine::Vec3{9, 2, 3}));
  EXPECT_EQ(SetY(v, 9), (engine::Vec3{1, 9, 3}));
  EXPECT_EQ(SetZ(v, 9), (engine::Vec3{1, 2, 9}));
}

TEST(Round, RoundsEachComponentHalfToEven) {
  const struct {
    engine::Vec3 in;
    int decimals;
    engine::Vec3 out;
  } cases[] = {
      {{0.125f, 0.375f, -0.125f}, 2, {0.12f, 0.38f, -0.12f}},
      {{2.5f, 3.5f, -2.5f}, 0, {2, 4, -2}},
      {{1.23456f, 9.87654f, 0}, 4, {1.2346f, 9.8765f, 0}},
      {{0.4f, 0.6f, 1.5f}, -1, {0, 1, 2}},  // fewer than 0 decimals counts as 0
  };
  for (const auto& c : cases) {
    const engine::Vec3 r = Round(c.in, c.decimals);
    EXPECT_FLOAT_EQ(r.x, c.out.x);
    EXPECT_FLOAT_EQ(r.y, c.out.y);
    EXPECT_FLOAT_EQ(r.z, c.out.z);
  }
}

}  // namespace
}  // namespace Orvane::ExtensionMethods
