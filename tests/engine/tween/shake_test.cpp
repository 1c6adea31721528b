// Shakes: strength, vibrato, randomness, snapping, fade-out, and the end on the start value.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/shake.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

class ShakeTween : public TweenFixture {
 protected:
  /// Local positions after each frame of a one-second position shake started from `origin`.
  std::vector<Vec3> ShakeFrames(const ShakeOptions& options, Vec3 origin = {}) {
    transform.SetLocalPosition(origin);
    // A linear ease keeps progress equal to time, so frame boundaries fall on eighths of the
    // shake.
    tweens.ShakePosition(transform, 1, options).SetEase(Ease::Linear);
    std::vector<Vec3> offsets;
    for (int i = 0; i < 8; ++i) {
      engine.Tick(kFrame);
      // Taking the origin away lets the tests check the shake alone, wherever it began.
      offsets.push_back(transform.localPosition() - origin);
    }
    return offsets;
  }
};

TEST_F(ShakeTween, WithoutRandomnessAlternatesAlongTheStrengthAndEndsOnTheStart) {
  const Vec3 origin{3.5f, 1, -2};
  // Eight shakes in a second: a waypoint at every frame boundary.
  auto frames = ShakeFrames({.strength = {2, 1, 0}, .vibrato = 8, .randomness = 0, .fadeOut = false}, origin);
  // Stops before the eighth frame, which is the end of the shake and has no offset.
  for (int i = 0; i < 7; ++i) {
    const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    ExpectNear(frames[static_cast<size_t>(i)], Vec3{2, 1, 0} * sign, 1e-5f);
  }
  EXPECT_EQ(transform.localPosition(), origin);  // exactly, not nearly
  EXPECT_FALSE(tweens.IsTweening(object));
}

TEST_F(ShakeTween, RandomnessTurnsAwayFromTheAxisButStaysWithinTheStrength) {
  const Vec3 strength{1, 2, 0.5f};
  auto frames = ShakeFrames({.strength = strength, .vibrato = 8, .randomness = 90, .fadeOut = false});
  int offAxis = 0;
  for (Vec3 o : frames) {
    EXPECT_LE(std::fabs(o.x), strength.x + 1e-5f);
    EXPECT_LE(std::fabs(o.y), strength.y + 1e-5f);
    EXPECT_LE(std::fabs(o.z), strength.z + 1e-5f);
    // The cross product is zero when an offset lies along the strength, so this counts the offsets
    // that really turned away. The final zero offset is never counted.
    if (Cross(o, strength).Length() > 1e-3f) ++offAxis;
  }
  EXPECT_GE(offAxis, 3);
  EXPECT_EQ(transform.localPosition(), Vec3{});
}

TEST_F(ShakeTween, FadeOutShrinksTheWaypointsTowardsTheEnd) {
  auto frames = ShakeFrames({.strength = {4, 0, 0}, .vibrato = 8, .randomness = 0, .fadeOut = true});
  // Each waypoint keeps the share of the strength that is left: 4 * 7/8 = 3.5 after the first
  // frame, down to 4 * 1/8 = 0.5 after the seventh.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(std::fabs(frames[static_cast<size_t>(i)].x), 4 * (1 - (i + 1) / 8.0f), 1e-5f);
  EXPECT_EQ(frames.back(), Vec3{});
}

TEST_F(ShakeTween, VibratoSetsHowOftenItChangesDirection) {
  ShakePath slow{.strength = {1, 0, 0}, .randomness = 0, .count = 4, .seed = 1, .fadeOut = false};
  ShakePath fast = slow;
  fast.count = 16;
  // Counts sign changes over 999 inner sample points. Zero samples leave previous alone, so a
  // crossing that lands exactly on zero is still noticed.
  auto reversals = [](const ShakePath& p) {
    int n = 0;
    float previous = 0;
    for (int i = 1; i < 1000; ++i) {
      float x = ShakeOffset(p, i / 1000.0f).x;
      if (x * previous < 0) ++n;
      if (x != 0) previous = x;
    }
    return n;
  };
  EXPECT_EQ(reversals(slow), 2);   // waypoints +, -, + with zero at both ends
  // A count of 16 gives 15 waypoints between the two zero ends, and so 14 changes of direction.
  EXPECT_EQ(reversals(fast), 14);
}

TEST_F(ShakeTween, SnappingKeepsOffsetsWholeAndTheEndExact) {
  // A fractional start shows that snapping rounds the offset and not the position. A quarter is
  // exact in binary, so the subtraction in ShakeFrames leaves whole numbers.
  const Vec3 origin{0.25f, 0, 0};
  auto frames = ShakeFrames({.strength = {3, 3, 3}, .vibrato = 16, .randomness = 60, .snapping = true}, origin);
  for (Vec3 o : frames) {
    EXPECT_EQ(o.x, std::round(o.x));
    EXPECT_EQ(o.y, std::round(o.y));
    EXPECT_EQ(o.z, std::round(o.z));
  }
  EXPECT_EQ(transform.localPosition(), origin);
}

TEST_F(ShakeTween, TheSameSeedShakesTheSameWay) {
  auto run = [](std::uint64_t seed) {
    // A new engine for each run, so both start from the same random state and nothing carries
    // over.
    Engine e(EngineConfig{.seed = seed});
    GameObject* o = e.scene().CreateGameObject("o");
    e.tweens().ShakePosition(o->transform(), 0.5f);
    std::vector<Vec3> out;
    // Three frames stop short of the half second. At the end every shake is back on its start,
    // whatever the seed.
    for (int i = 0; i < 3; ++i) {
      e.Tick(kFrame);
      out.push_back(o->transform().localPosition());
    }
    return out;
  };
  EXPECT_EQ(run(99), run(99));
  EXPECT_NE(run(99), run(100));
}

TEST_F(ShakeTween, RotationAndScaleShakesEndOnTheirStartValues) {
  const Quat rotation = Quat::Euler(10, 20, 30);
  transform.SetLocalRotation(rotation);
  transform.SetLocalScale({2, 2, 2});
  tweens.ShakeRotation(transform, 0.5f, {.strength = {0, 0, 45}});
  tweens.ShakeScale(transform, 0.5f, {.strength = {0.5f, 0.5f, 0.5f}});
  Run(0.25);
  // Shows that the shake did turn the object; without this, the checks at the end would also pass
  // if nothing had moved.
  EXPECT_FALSE(SameRotation(transform.localRotation(), rotation, 0.5f));
  Run(0.25);
  // Compared exactly, so the start rotation has to be put back as it was and not reached by adding
  // up offsets.
  EXPECT_EQ(transform.localRotation(), rotation);
  EXPECT_EQ(transform.localScale(), (Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace engine::testing
