#pragma once
// VirtualCamera: one way to frame the scene. It does not render; the CameraBrain on the real
// camera shows the live one (active, highest priority, the most recently enabled on a tie)
// and blends between them.
//
// Each frame the brain asks the cameras it shows for their state (pull, so the order of
// LateUpdates does not matter). The body moves the camera's transform towards the follow
// target plus followOffset (in world axes, the target's yaw, or its full rotation); the aim
// turns it to the look-at target plus lookAtOffset (in the target's axes). Damping is the
// time in seconds to close 99% of a gap (0: none); without a follow target the transform's
// position stays, without a look-at target its rotation stays. Noise is added to the state,
// not to the transform: a shake of amplitudeGain, its speed scaled by frequencyGain. A
// camera that was not shown the frame before snaps to its targets instead of damping.

#include <cstdint>
#include <optional>

#include "engine/camera/camera_state.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/component.h"

namespace engine {

enum class FollowSpace { World, TargetYaw, Target };

template <>
struct EnumNames<FollowSpace> {
  static constexpr std::array values{std::pair{"World", FollowSpace::World},
                                     std::pair{"TargetYaw", FollowSpace::TargetYaw},
                                     std::pair{"Target", FollowSpace::Target}};
};

class VirtualCamera final : public Component {
 public:
  static void Register(ComponentRegistry& registry);

  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  /// Targets are held as checked handles: a destroyed target reads as none.
  GameObject* follow() const { return follow_.Get(); }
  void SetFollow(GameObject* target) { follow_ = target; }
  GameObject* lookAt() const { return lookAt_.Get(); }
  void SetLookAt(GameObject* target) { lookAt_ = target; }
  Vec3 followOffset() const { return followOffset_; }
  void SetFollowOffset(Vec3 offset) { followOffset_ = offset; }
  FollowSpace followSpace() const { return followSpace_; }
  void SetFollowSpace(FollowSpace space) { followSpace_ = space; }
  Vec3 lookAtOffset() const { return lookAtOffset_; }
  void SetLookAtOffset(Vec3 offset) { lookAtOffset_ = offset; }
  /// Seconds to close 99% of the distance to the wanted position (0: none).
  float positionDamping() const { return positionDamping_; }
  void SetPositionDamping(float seconds) { positionDamping_ = seconds; }
  /// Seconds to close 99% of the angle to the wanted aim (0: none).
  float aimDamping() const { return aimDamping_; }
  void SetAimDamping(float seconds) { aimDamping_ = seconds; }
  /// Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float noiseAmplitudeGain() const { return noiseAmplitudeGain_; }
  void SetNoiseAmplitudeGain(float gain) { noiseAmplitudeGain_ = gain; }
  float noiseFrequencyGain() const { return noiseFrequencyGain_; }
  void SetNoiseFrequencyGain(float gain) { noiseFrequencyGain_ = gain; }

  /// Frame count at the last OnEnable; a later one wins a priority tie.
  std::int64_t activationFrame() const { return activationFrame_; }

  /// Moves the camera `seconds` of game time towards its targets for frame `frame` and returns
  /// its view. Further calls for the same frame return the same view; a gap since the last
  /// frame asked (or the first call) snaps instead of damping.
  CameraState UpdateState(float seconds, std::int64_t frame);
  /// The view computed last (the transform's, before the first update).
  CameraState state() const;

  void OnEnable() override;

 private:
  Vec3 WantedPosition() const;
  std::optional<Quat> WantedRotation(Vec3 from) const;

  int priority_ = 10;
  Ref<GameObject> follow_;
  Ref<GameObject> lookAt_;
  Vec3 followOffset_{0, 2, -5};
  FollowSpace followSpace_ = FollowSpace::TargetYaw;
  Vec3 lookAtOffset_;
  float positionDamping_ = 0;
  float aimDamping_ = 0;
  float fieldOfView_ = 60;
  float noiseAmplitudeGain_ = 0;
  float noiseFrequencyGain_ = 1;

  std::int64_t activationFrame_ = 0;
  std::optional<std::int64_t> lastFrame_;
  float noiseTime_ = 0;
  CameraState state_;
};

}  // namespace engine
