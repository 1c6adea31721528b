/*
 * Feeds one pan recogniser's states to the Movables found below the Game object. Reset collects
 * the targets and installs a fresh recogniser; from then on the gesture system calls
 * OnPanStateUpdated, which converts pixels and calls each target in turn. Movables created after a
 * Reset hear nothing until the next one.
 */
#include "game/player/pan_controller.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/game.h"
#include "game/player/movable.h"

namespace Orvane {

// Can run repeatedly: the target list is cleared before it is refilled, and InitPan drops the
// earlier recogniser, so no Movable is called twice for one movement.
void PanController::Reset() {
  OVBehaviour::Awake();
  engine::GameObject& root = GAME ? GAME->gameObject() : gameObject();
  _movables.clear();
  for (Movable* m : root.GetComponentsInChildren<Movable>()) _movables.emplace_back(m);
  if (engine::Engine* e = engine()) e->gestures().SetShowTouches(false);
  InitPan();
}

void PanController::InitPan() {
  RemovePan();
  engine::Engine* e = engine();
  if (!e) return;
  _pan = std::make_shared<engine::PanGestureRecognizer>();
  _pan->thresholdUnits = 0;
  // The gesture system is handed the recogniser too, so the callback holds a checked handle
  // instead of a bare `this`.
  engine::Ref<PanController> self(this);
  _pan->stateUpdated = [self](engine::PanGestureRecognizer& pan) {
    if (self) self->OnPanStateUpdated(pan);
  };
  e->gestures().AddRecognizer(_pan);
}

void PanController::RemovePan() {
  if (!_pan) return;
  // _pan is emptied before the removal, so a callback that comes back here during it finds nothing
  // left to remove; `old` keeps the recogniser alive until the call returns.
  std::shared_ptr<engine::PanGestureRecognizer> old = std::move(_pan);
  if (engine::Engine* e = engine()) e->gestures().RemoveRecognizer(*old);
}

// A cancelled pan (the platform took the finger, or the gesture was replaced while a finger
// was down) ends like a lifted finger, so that no Movable keeps believing a finger is down.
void PanController::OnPanStateUpdated(engine::PanGestureRecognizer& pan) {
  const std::vector<engine::Ref<Movable>> targets = _movables;  // a callback may Reset
  switch (pan.state()) {
    case engine::GestureState::Began:
      for (const auto& m : targets)
        if (m) m->GesturePanDown(), m->GesturePanDown(pan);
      break;
    case engine::GestureState::Executing:
      for (const auto& m : targets) {
        if (!m) continue;
        // Dividing by the screen scale makes steering independent of resolution: 30 pixels at a
        // scale of 1.5 arrive as 20 units.
        const float dx = pan.DeltaX() / ScreenScaleH();
        const float dy = pan.DeltaY() / ScreenScaleH();
        const float distX = pan.DistanceX() / ScreenScaleH();
        const float distY = pan.DistanceY() / ScreenScaleH();
        m->GesturePanDistance(distX, distY);
        m->GesturePanDelta(dx, dy);
        m->GesturePanDelta(dx, dy, pan);
        m->GesturePanDeltaX(dx);
        m->GesturePanDeltaX(dx, pan);
        m->GesturePanDeltaY(dy);
        m->GesturePanDeltaY(dy, pan);
      }
      break;
    case engine::GestureState::Ended:
    case engine::GestureState::Cancelled:
      for (const auto& m : targets)
        if (m) m->GesturePanUp(), m->GesturePanUp(pan);
      break;
    case engine::GestureState::Possible:
      break;
  }
}

void PanController::OnDestroy() {
  OVBehaviour::OnDestroy();
  RemovePan();
}

void PanController::Register(engine::ComponentRegistry& registry) {
  registry.Register<PanController>("PanController");
}

}  // namespace Orvane
