#pragma once
// ExpectNear: a vector within a tolerance of another, axis by axis, each axis reported.

#include <gtest/gtest.h>

#include "engine/math/vec.h"

namespace engine::testing {

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::testing
