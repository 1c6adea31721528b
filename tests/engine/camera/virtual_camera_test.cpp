/*
 * Feeds a virtual camera chosen time steps and frame numbers and checks the view that comes back.
 * The fixture makes a target and a camera that follows and looks at it from offset {0, 2, -5}; the
 * tests then change the target or a setting and call UpdateState. The frame number matters as much
 * as the time step: a repeated number returns the earlier view, the next number applies damping,
 * and a skipped number snaps.
 */
#include "engine/camera/virtual_camera.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

using testing::ExpectNear;

class VirtualCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = engine.scene().CreateGameObject("Rider");
    vcam = engine.scene().CreateGameObject("Follow")->AddComponent<VirtualCamera>();
    vcam->SetFollow(target);
    vcam->SetLookAt(target);
    vcam->SetFollowOffset({0, 2, -5});
  }
  Engine engine;
  GameObject* target = nullptr;
  VirtualCamera* vcam = nullptr;
};

TEST_F(VirtualCameraTest, OffsetIsTakenInTheChosenSpaceOfTheTarget) {
  target->transform().SetEulerAngles({30, 90, 0});
  const Quat rotation = Quat::Euler(30, 90, 0);
  struct Case {
    FollowSpace space;
    Vec3 expected;
  };
  // A yaw of 90 turns -Z into -X, so TargetYaw gives {-5, 2, 0}; the height stays 2 because the
  // pitch of 30 is left out.
  const Case cases[] = {
      {FollowSpace::World, {0, 2, -5}},
      {FollowSpace::TargetYaw, {-5, 2, 0}},
      {FollowSpace::Target, rotation * Vec3{0, 2, -5}},
  };
  std::int64_t frame = 0;
  for (const Case& c : cases) {
    vcam->SetFollowSpace(c.space);
    CameraState s = vcam->UpdateState(0.1f, frame += 10);  // a gap: snaps
    ExpectNear(s.position, c.expected);
    // Aimed at the target.
    ExpectNear(s.rotation * Vec3::Forward(), (Vec3{} - c.expected).Normalized());
  }
}

TEST_F(VirtualCameraTest, DampingClosesTheSameShareWhateverTheFrameRate) {
  vcam->SetFollowSpace(FollowSpace::World);
  vcam->SetPositionDamping(1);
  for (int steps : {1, 2, 4, 8}) {
    target->transform().SetPosition({});
    vcam->UpdateState(0, 100 * steps);  // snap to the start
    target->transform().SetPosition({0, 0, 10});
    CameraState s;
    // With 4 steps, each leaves 0.01^(1/4), about 0.316, of the gap, and 0.316^4 is 0.01 again.
    for (int i = 1; i <= steps; ++i) s = vcam->UpdateState(1.0f / static_cast<float>(steps), 100 * steps + i);
    // One second of damping 1 closes 99% of the 10-unit gap.
    ExpectNear(s.position, {0, 2, -5 + 9.9f}, 1e-3f);
  }
}

TEST_F(VirtualCameraTest, SameFrameReturnsTheSameViewAndAGapSnaps) {
  vcam->SetPositionDamping(10);
  vcam->UpdateState(0.1f, 1);
  target->transform().SetPosition({0, 0, 50});
  CameraState again = vcam->UpdateState(0.1f, 1);
  ExpectNear(again.position, {0, 2, -5});
  CameraState damped = vcam->UpdateState(0.1f, 2);
  // From z = -5, staying below 0 means less than 5 of the 50 units were closed.
  EXPECT_LT(damped.position.z, 0);
  // Frame 3 was skipped, so damping is dropped and z is 50 - 5 = 45.
  CameraState snapped = vcam->UpdateState(0.1f, 4);
  ExpectNear(snapped.position, {0, 2, 45});
}

TEST_F(VirtualCameraTest, NoiseShakesTheViewNotTheTransformAndFrequencyGainSpeedsItUp) {
  VirtualCamera* twin = engine.scene().CreateGameObject("Twin")->AddComponent<VirtualCamera>();
  twin->SetFollow(target);
  twin->SetLookAt(target);
  twin->SetFollowOffset({0, 2, -5});
  vcam->SetNoiseAmplitudeGain(1);
  twin->SetNoiseAmplitudeGain(1);
  twin->SetNoiseFrequencyGain(2);
  // 0.5 s at gain 1 and 0.25 s at gain 2 reach the same point of the noise.
  CameraState a = vcam->UpdateState(0.5f, 1);
  CameraState b = twin->UpdateState(0.25f, 1);
  ExpectNear(a.position, b.position, 1e-5f);
  EXPECT_NEAR(Angle(a.rotation, b.rotation), 0, 1e-3f);
  EXPECT_GT(Distance(a.position, vcam->transform().position()), 1e-3f);
  ExpectNear(vcam->transform().position(), {0, 2, -5});
}

}  // namespace
}  // namespace engine
