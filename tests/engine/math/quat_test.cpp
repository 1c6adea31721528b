/*
 * Checks rotations and matrices against the engine's axes: +Z forward, +X right and +Y up. Most
 * checks turn a known vector and compare the result, so they hold whatever the sign or form of the
 * stored quaternion.
 */
#include <gtest/gtest.h>

#include "engine/math/mat4.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(Quat, EulerRoundTrips) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 170, 350}, {300, 200, 10}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    // Compares the rotations, not the angles, because different Euler triples can describe the
    // same rotation.
    Quat back = Quat::Euler(q.EulerAngles());
    EXPECT_LT(Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Quat, AxesFollowTheYUpConvention) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});  // pitch down
  ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
  ExpectNear(Quat::LookRotation({0, 1, 1}) * Vec3::Up(), Vec3{0, 1, -1}.Normalized());
  ExpectNear(Quat::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vec3{1, 0, 0}, {0, 0, 1});
  // Opposite vectors have a zero cross product, so the turn axis cannot come from it and needs a
  // case of its own.
  ExpectNear(Quat::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vec3{1, 0, 0}, {-1, 0, 0});
}

TEST(Quat, SlerpTakesTheShortArc) {
  // The short way from 350 to 10 is 20 degrees with its middle at 0; the long way would have its
  // middle at 180.
  Quat a = Quat::Euler(0, 350, 0), b = Quat::Euler(0, 10, 0);
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), Quat::Identity()), 0, 0.05f);
}

TEST(Mat4, InverseAndViewProjection) {
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 3, 4});
  ExpectNear((m * m.Inverse()).MultiplyPoint({5, 6, 7}), {5, 6, 7});
  // A camera at the origin looking along +Z sees a point ahead at the screen centre, and a
  // point to its right on the right half.
  Mat4 vp = Mat4::Perspective(60, 1, 0.1f, 100) * Mat4::View({0, 0, 0}, Quat::Identity());
  Vec3 ahead = vp.MultiplyPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_NEAR(ahead.y, 0, 1e-5);
  EXPECT_GT(vp.MultiplyPoint({1, 0, 10}).x, 0);
  EXPECT_GT(vp.MultiplyPoint({0, 1, 10}).y, 0);
  // At distance 10 the point lies before the far plane at 100, so its depth stays below 1.
  EXPECT_LT(ahead.z, 1);
}

}  // namespace
}  // namespace engine
