/*
 * Picks one virtual camera per step, asks it for its view, mixes in the outgoing view while a
 * blend runs, and writes the result to its own transform and Camera. Candidates arrive from both
 * sides: Awake gathers the cameras that already exist, and later ones call Track and NoteEnabled.
 * Within Step, StartBlend must run before Show, because the view left in output_ by the step
 * before is where the new blend begins.
 */
#include "engine/camera/camera_brain.h"

#include <utility>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace engine {

void CameraBrain::Register(ComponentRegistry& registry) {
  registry.Register<CameraBrain>("CameraBrain")
      .Field("defaultBlend", &CameraBrain::defaultBlend_)
      .Field("customBlends", &CameraBrain::customBlends_);
}

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const {
  const std::string_view fromName = from ? std::string_view(from->gameObject().name()) : std::string_view();
  const std::string_view toName = to.gameObject().name();
  auto find = [&](std::string_view f, std::string_view t) -> const CustomBlend* {
    for (const CustomBlend& b : customBlends_)
      if (b.from == f && b.to == t) return &b;
    return nullptr;
  };
  // Without an outgoing camera no exact pair can match, but a blend from "Any" to the new camera
  // still applies.
  const CustomBlend* match = from ? find(fromName, toName) : nullptr;
  if (!match) match = find(kAnyCamera, toName);
  if (!match && from) match = find(fromName, kAnyCamera);
  return match ? match->blend : defaultBlend_;
}

std::optional<CameraBlendInfo> CameraBrain::activeBlend() const {
  if (!blend_) return std::nullopt;
  CameraBlendInfo info;
  info.from = blend_->fromFrozen ? Ref<VirtualCamera>() : blend_->from;
  info.to = live_;
  info.elapsed = blend_->elapsed;
  info.duration = blend_->definition.duration;
  // progress() reads elapsed and duration, so both are filled in before the weight.
  info.weight = blend_->definition.Weight(info.progress());
  return info;
}

void CameraBrain::LateUpdate() {
  if (const Engine* e = engine()) Step(e->time().deltaTime(), e->time().frameCount());
}

void CameraBrain::Awake() {
  if (Scene* s = scene())
    for (VirtualCamera* camera : s->FindAll<VirtualCamera>(/*includeInactive=*/true)) {
      Track(*camera);
      if (camera->isActiveAndEnabled()) NoteEnabled(*camera);
    }
}

void CameraBrain::Track(VirtualCamera& camera) {
  // Camera and brain each search for the other in Awake, so the same pair can meet twice;
  // returning here also keeps a second reference out of brains_.
  for (const Candidate& c : candidates_)
    if (c.camera == &camera) return;
  candidates_.push_back({&camera, 0});
  camera.brains_.emplace_back(this);
}

void CameraBrain::NoteEnabled(VirtualCamera& camera) {
  for (Candidate& c : candidates_)
    if (c.camera == &camera) c.enabledOrder = ++enableCount_;
}

VirtualCamera* CameraBrain::PickLive() {
  // Destroyed cameras are dropped first, so the loop below can dereference each candidate.
  std::erase_if(candidates_, [](const Candidate& c) { return !c.camera; });
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates_) {
    if (!c.camera->isActiveAndEnabled()) continue;
    // With priorities 10, 10 and 5 and enable orders 1, 3 and 4, the second camera wins: priority
    // decides first, order only between equals.
    if (!best || c.camera->priority() > best->camera->priority() ||
        (c.camera->priority() == best->camera->priority() && c.enabledOrder > best->enabledOrder))
      best = &c;
  }
  return best ? best->camera.Get() : nullptr;
}

void CameraBrain::StartBlend(VirtualCamera* previous, VirtualCamera& next) {
  CameraBlendDefinition definition = BlendBetween(previous, next);
  // Before the first Show, output_ holds only defaults, so there is no view to blend from.
  if (!shownOnce_ || definition.IsCut()) {
    blend_.reset();
    return;
  }
  BlendInProgress blend;
  blend.definition = definition;
  blend.fromView = output_;
  blend.from = previous;
  // Mid-blend, the view reached so far is the source; otherwise the previous camera, live.
  blend.fromFrozen = blend_.has_value() || !previous;
  blend_ = blend;
}

CameraState CameraBrain::BlendSource(float seconds, std::int64_t frame) {
  VirtualCamera* from = blend_->from.Get();
  if (blend_->fromFrozen || !from || !from->isActiveAndEnabled()) return blend_->fromView;
  // Stores each fresh view, so if the outgoing camera is disabled or destroyed mid-blend, the
  // source stays at its last view.
  blend_->fromView = from->UpdateState(seconds, frame);
  return blend_->fromView;
}

void CameraBrain::Step(float seconds, std::int64_t frame) {
  VirtualCamera* next = PickLive();
  if (!next) {
    // output_ is kept, so a camera that appears later blends from the last view shown. A requested
    // cut also stays pending, as its flag is cleared only below.
    live_.Reset();
    blend_.reset();
    return;
  }
  // live_ still names the outgoing camera here, so it is reassigned only after StartBlend has read
  // it.
  if (next != live_.Get()) StartBlend(live_.Get(), *next);
  live_ = next;
  if (std::exchange(cutRequested_, false)) {
    blend_.reset();
    next->SnapAtNextUpdate();
  }
  CameraState view = next->UpdateState(seconds, frame);
  if (blend_) {
    blend_->elapsed += seconds;
    // Tested before the division below; StartBlend keeps no blend with a duration of 0 or less. At
    // 0.5 s of a 2 s blend the progress is 0.25.
    if (blend_->elapsed >= blend_->definition.duration) {
      blend_.reset();
    } else {
      CameraState source = BlendSource(seconds, frame);
      view = Blend(source, view, blend_->definition.Weight(blend_->elapsed / blend_->definition.duration));
    }
  }
  Show(view);
}

void CameraBrain::Show(const CameraState& view) {
  output_ = view;
  shownOnce_ = true;
  transform().SetPositionAndRotation(view.position, view.rotation);
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->SetFieldOfView(view.fieldOfView);
}

}  // namespace engine
