/*
 * Checks the stateless maths behind the cameras with tables of known results: projecting world
 * points to the screen, blend weights over time, and the shake offsets. Only the projection test
 * needs an engine, to give the camera a transform; the others call plain functions.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_noise.h"
#include "engine/engine.h"

namespace engine {
namespace {

TEST(Camera, WorldToScreenPointProjectsThroughPoseAndFieldOfView) {
  Engine engine;
  auto* camera = engine.scene().CreateGameObject("Main")->AddComponent<Camera>();
  camera->SetFieldOfView(90);
  camera->SetAspect(1);
  struct Case {
    Vec3 cameraEuler;
    Vec3 world;
    Vec3 screen;  // on a 200 × 100 screen, z = depth
  };
  // At 90° the view reaches as far sideways as it is deep, so x = 10 at depth 10 lands on the
  // edge. Height 5 is half of the upper half: 50 + 25 = 75. The width follows the camera's aspect
  // of 1, not the 200 × 100 screen.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {100, 50, 10}},   // straight ahead: the centre
      {{0, 0, 0}, {10, 0, 10}, {200, 50, 10}},  // 45° right: the right edge
      {{0, 0, 0}, {0, 5, 10}, {100, 75, 10}},   // up is up
      {{0, 90, 0}, {10, 0, 0}, {100, 50, 10}},  // turned to +X
      {{0, 0, 0}, {0, 0, -4}, {100, 50, -4}},   // behind: negative depth
  };
  for (const Case& c : cases) {
    camera->transform().SetEulerAngles(c.cameraEuler);
    Vec3 s = camera->WorldToScreenPoint(c.world, 200, 100);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
  }
}

TEST(CameraBlendCurve, WeightsFollowEachCurve) {
  struct Case {
    BlendCurve curve;
    float at25, at50;
  };
  // The eases are cubic. At 0.25, EaseIn is 0.25³ = 0.015625, EaseOut is 1 - 0.75³ = 0.578125 and
  // EaseInOut is 4 × 0.25³ = 0.0625.
  const Case cases[] = {
      {BlendCurve::Cut, 1, 1},
      {BlendCurve::Linear, 0.25f, 0.5f},
      {BlendCurve::EaseIn, 0.015625f, 0.125f},
      {BlendCurve::EaseOut, 0.578125f, 0.875f},
      {BlendCurve::EaseInOut, 0.0625f, 0.5f},
  };
  for (const Case& c : cases) {
    CameraBlendDefinition blend{c.curve, 1};
    EXPECT_FLOAT_EQ(blend.Weight(0.25f), c.at25) << EnumName(c.curve);
    EXPECT_FLOAT_EQ(blend.Weight(0.5f), c.at50) << EnumName(c.curve);
    EXPECT_FLOAT_EQ(blend.Weight(1), 1) << EnumName(c.curve);
    // Past the end the weight stays at 1, so a late frame can't overshoot the target view.
    EXPECT_FLOAT_EQ(blend.Weight(2), 1) << EnumName(c.curve);
  }
}

TEST(CameraNoise, IsDeterministicBoundedAndScaledByItsGain) {
  EXPECT_EQ(SampleCameraNoise(3.7f, 0).position, Vec3{});
  float largest = 0;
  for (int i = 0; i < 400; ++i) {
    float t = static_cast<float>(i) * 0.05f;
    NoiseOffsets one = SampleCameraNoise(t, 1);
    NoiseOffsets two = SampleCameraNoise(t, 2);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(std::fabs(one.position[axis]), 0.1f + 1e-6f);
      EXPECT_LE(std::fabs(one.rotation[axis]), 1.0f + 1e-6f);
      EXPECT_NEAR(two.rotation[axis], 2 * one.rotation[axis], 1e-5f);
      // The bounds above would also pass for noise that is zero throughout, so the largest swing
      // is kept and checked after the loop.
      largest = std::max(largest, std::fabs(one.rotation[axis]));
    }
  }
  EXPECT_GT(largest, 0.5f);  // it does shake
}

}  // namespace
}  // namespace engine
