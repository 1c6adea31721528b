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
// A camera makes itself known to the brains of its scene when created and tells them each
// time it is enabled, which orders priority ties.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera/camera_state.h"
#include "engine/resources/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

class CameraBrain;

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

  /// Higher wins the brain's choice (default 10).
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  /// Targets are held as checked handles: a destroyed target reads as none.
  GameObject* follow() const { return follow_.Get(); }
  void SetFollow(GameObject* target) { follow_ = target; }
  GameObject* lookAt() const { return lookAt_.Get(); }
  void SetLookAt(GameObject* target) { lookAt_ = target; }
  /// Where the camera sits relative to the follow target, in followSpace axes.
  Vec3 followOffset() const { return followOffset_; }
  void SetFollowOffset(Vec3 offset) { followOffset_ = offset; }
  /// Axes of followOffset: the world's, the target's heading only, or the target's rotation.
  FollowSpace followSpace() const { return followSpace_; }
  void SetFollowSpace(FollowSpace space) { followSpace_ = space; }
  /// Point aimed at, relative to the look-at target in its own axes.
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
  /// Shake strength (0: none, 1: about 0.1 units and 1 degree); the game drives it with speed.
  float noiseAmplitudeGain() const { return noiseAmplitudeGain_; }
  void SetNoiseAmplitudeGain(float gain) { noiseAmplitudeGain_ = gain; }
  /// Shake speed multiplier (1: as authored).
  float noiseFrequencyGain() const { return noiseFrequencyGain_; }
  void SetNoiseFrequencyGain(float gain) { noiseFrequencyGain_ = gain; }

  /// Moves the camera `seconds` of game time towards its targets for frame `frame` and returns
  /// its view. Further calls for the same frame return the same view; a gap since the last
  /// frame asked (or the first call) snaps instead of damping.
  CameraState UpdateState(float seconds, std::int64_t frame);
  /// The next update snaps to the targets instead of damping, as after a gap (a target that
  /// jumped, such as a player put back at its start).
  void SnapAtNextUpdate() { lastFrame_.reset(); }
  /// The view computed last (the transform's, before the first update).
  CameraState state() const;

  /// Becomes a candidate of the scene's brains.
  void Awake() override;
  /// Tells the brains, so it wins priority ties from now on.
  void OnEnable() override;

 private:
  friend class CameraBrain;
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

  std::vector<Ref<CameraBrain>> brains_;  // brains that have this camera as a candidate
  std::optional<std::int64_t> lastFrame_;
  float noiseTime_ = 0;
  CameraState state_;
};

}  // namespace engine
