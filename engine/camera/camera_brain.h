#pragma once
// CameraBrain: sits on the real camera and shows the live virtual camera of its scene.
//
// Each LateUpdate (game time) it picks the live camera: among the active and enabled
// VirtualCameras of its scene, the highest priority; on a tie the one enabled most recently
// (cameras already enabled when the brain is created count in hierarchy order). When the live camera changes it blends from
// the previous view to the new one with the blend for that pair (custom blends by object
// name: an exact pair first, then "Any" to the new camera, then the old camera to "Any";
// else the default, ease-in-out over 2 s). A blend that is interrupted continues from the
// view it had reached. A cut (or a first camera) shows the new view at once; so does the step
// after Cut(), which also keeps the live camera from damping towards its targets. The resulting
// pose goes to the brain's transform and the field of view to its object's Camera.
// With no virtual camera active the real camera keeps its last pose.

#include <optional>
#include <vector>

#include "engine/camera/camera_blend.h"
#include "engine/camera/virtual_camera.h"

namespace engine {

/// A blend in progress.
struct CameraBlendInfo {
  Ref<VirtualCamera> from;  // empty when blending from a frozen view (an interrupted blend)
  Ref<VirtualCamera> to;
  float elapsed = 0;   // seconds
  float duration = 0;  // seconds
  float weight = 0;    // of the incoming view, after the curve

  float progress() const { return duration > 0 ? Clamp01(elapsed / duration) : 1.0f; }
};

class CameraBrain final : public Component {
 public:
  static void Register(ComponentRegistry& registry);

  /// The blend for pairs no custom blend names (ease-in-out, 2 s unless set).
  const CameraBlendDefinition& defaultBlend() const { return defaultBlend_; }
  void SetDefaultBlend(CameraBlendDefinition blend) { defaultBlend_ = blend; }
  /// Overrides by camera object name; copied in, read when a blend starts.
  const std::vector<CustomBlend>& customBlends() const { return customBlends_; }
  void SetCustomBlends(std::vector<CustomBlend> blends) { customBlends_ = std::move(blends); }
  /// The blend used when `to` goes live after `from` (null: no camera before).
  CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const;

  /// The live virtual camera as of the last step, or null.
  VirtualCamera* liveCamera() const { return live_.Get(); }
  /// The blend in progress, if any.
  std::optional<CameraBlendInfo> activeBlend() const;
  /// True while a blend runs.
  bool IsBlending() const { return blend_.has_value(); }
  /// The next step shows the live camera at its targets at once: no blend from the previous
  /// view (one in progress ends) and no damping. For jumps of the scene, such as a level
  /// rebuilt with the player back at its start, where a sweep would cross the whole world.
  void Cut() { cutRequested_ = true; }
  /// The view written by the last step.
  const CameraState& output() const { return output_; }

  /// Picks the live camera, advances the blend by `seconds` and writes the view for `frame`
  /// (LateUpdate calls it with the game delta and the engine's frame count).
  void Step(float seconds, std::int64_t frame);

  /// Makes `camera` a candidate (VirtualCamera calls it when created; repeats are ignored).
  void Track(VirtualCamera& camera);
  /// Records that `camera` was just enabled: it wins priority ties from now on.
  void NoteEnabled(VirtualCamera& camera);

  /// Takes the scene's existing virtual cameras as candidates.
  void Awake() override;
  /// Steps by the game delta.
  void LateUpdate() override;

 private:
  struct BlendInProgress {
    Ref<VirtualCamera> from;
    CameraState fromView;  // used when `from` is gone, inactive, or the blend was interrupted
    bool fromFrozen = false;
    CameraBlendDefinition definition;
    float elapsed = 0;
  };

  VirtualCamera* PickLive();
  void StartBlend(VirtualCamera* previous, VirtualCamera& next);
  CameraState BlendSource(float seconds, std::int64_t frame);
  void Show(const CameraState& view);

  struct Candidate {
    Ref<VirtualCamera> camera;
    std::uint64_t enabledOrder = 0;  // larger: enabled more recently
  };

  CameraBlendDefinition defaultBlend_;
  std::vector<CustomBlend> customBlends_;
  Ref<VirtualCamera> live_;
  std::optional<BlendInProgress> blend_;
  CameraState output_;
  bool shownOnce_ = false;
  bool cutRequested_ = false;
  std::vector<Candidate> candidates_;
  std::uint64_t enableCount_ = 0;
};

}  // namespace engine
