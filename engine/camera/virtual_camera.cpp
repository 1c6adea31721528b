/*
 * Computes a virtual camera's view on request, once per frame number. UpdateState moves the
 * transform towards WantedPosition, aims it with WantedRotation from the position just reached,
 * then lays the noise over the returned state. lastFrame_ decides both whether the stored state is
 * reused and whether the camera snaps or damps. Awake fills the brains' candidate lists, which
 * OnEnable relies on to have its call recorded.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Share of a gap closed in `seconds` when `damping` seconds close 99% of it; frame-rate
// independent because it is the same exponential decay however the time is sliced.
float DampedShare(float damping, float seconds) {
  if (damping <= 0) return 1;
  constexpr float kLn100 = 4.6051702f;
  // With damping 1 and a step of 0.5 s the share is 0.9; two such steps leave 0.1 × 0.1 = 1% of
  // the gap, the same as one step of 1 s.
  return 1 - std::exp(-kLn100 * seconds / damping);
}

Quat YawOf(Quat rotation) {
  Vec3 forward = rotation * Vec3::Forward();
  forward.y = 0;
  // A target facing straight up or down has no heading left once y is removed, so its yaw counts
  // as none.
  return forward.LengthSquared() > 1e-8f ? Quat::LookRotation(forward) : Quat::Identity();
}

}  // namespace

void VirtualCamera::Register(ComponentRegistry& registry) {
  registry.Register<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority_)
      .Field("follow", &VirtualCamera::follow_)
      .Field("lookAt", &VirtualCamera::lookAt_)
      .Field("followOffset", &VirtualCamera::followOffset_)
      .Field("followSpace", &VirtualCamera::followSpace_)
      .Field("lookAtOffset", &VirtualCamera::lookAtOffset_)
      .Field("positionDamping", &VirtualCamera::positionDamping_)
      .Field("aimDamping", &VirtualCamera::aimDamping_)
      .Field("fieldOfView", &VirtualCamera::fieldOfView_)
      .Field("noiseAmplitudeGain", &VirtualCamera::noiseAmplitudeGain_)
      .Field("noiseFrequencyGain", &VirtualCamera::noiseFrequencyGain_);
}

void VirtualCamera::Awake() {
  if (Scene* s = scene())
    for (CameraBrain* brain : s->FindAll<CameraBrain>(/*includeInactive=*/true)) brain->Track(*this);
}

void VirtualCamera::OnEnable() {
  for (const Ref<CameraBrain>& brain : brains_)
    if (brain) brain->NoteEnabled(*this);
}

Vec3 VirtualCamera::WantedPosition() const {
  const GameObject* target = follow_.Get();
  if (!target) return transform().position();
  const Transform& t = target->transform();
  switch (followSpace_) {
    case FollowSpace::World: return t.position() + followOffset_;
    case FollowSpace::TargetYaw: return t.position() + YawOf(t.rotation()) * followOffset_;
    case FollowSpace::Target: return t.position() + t.rotation() * followOffset_;
  }
  return t.position();
}

std::optional<Quat> VirtualCamera::WantedRotation(Vec3 from) const {
  const GameObject* target = lookAt_.Get();
  if (!target) return std::nullopt;
  const Transform& t = target->transform();
  Vec3 aim = t.position() + t.rotation() * lookAtOffset_;
  Vec3 direction = aim - from;
  // At practically the same point there is no direction to look in; the caller then keeps the
  // current rotation.
  if (direction.LengthSquared() < 1e-10f) return std::nullopt;
  return Quat::LookRotation(direction);
}

CameraState VirtualCamera::UpdateState(float seconds, std::int64_t frame) {
  // A camera can be asked twice in a frame; returning early keeps damping and noise time from
  // advancing twice.
  if (lastFrame_ && *lastFrame_ == frame) return state_;
  // After frame 7, frame 8 damps but frame 10 snaps, as does a camera whose lastFrame_ was reset.
  const bool snap = !lastFrame_ || *lastFrame_ != frame - 1;
  lastFrame_ = frame;

  Transform& t = transform();
  Vec3 position = t.position();
  Vec3 wanted = WantedPosition();
  position = snap ? wanted : Lerp(position, wanted, DampedShare(positionDamping_, seconds));
  Quat rotation = t.rotation();
  if (std::optional<Quat> aim = WantedRotation(position))
    rotation = snap ? *aim : Slerp(rotation, *aim, DampedShare(aimDamping_, seconds));
  t.SetPositionAndRotation(position, rotation);

  // Summing scaled steps lets the frequency gain change mid-run without a jump in the shake.
  noiseTime_ += seconds * noiseFrequencyGain_;
  NoiseOffsets noise = SampleCameraNoise(noiseTime_, noiseAmplitudeGain_);
  // The transform was written without noise, so the next update does not damp from a shaken pose.
  state_ = {position + rotation * noise.position, rotation * Quat::Euler(noise.rotation), fieldOfView_};
  return state_;
}

CameraState VirtualCamera::state() const {
  // SnapAtNextUpdate empties lastFrame_ too, so until the next update this gives the transform's
  // pose without noise.
  if (lastFrame_) return state_;
  return {transform().position(), transform().rotation(), fieldOfView_};
}

}  // namespace engine
