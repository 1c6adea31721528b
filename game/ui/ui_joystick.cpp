/*
 * Turns pan gesture updates into a placed base and knob and an onMove event. Awake registers the
 * recogniser, whose callback records the touch in _startPos and _pos and then calls UpdateUI,
 * where all placing and reporting happens. _isPan decides whether the base shows, so it has to be
 * set before UpdateUI runs.
 */
#include "game/ui/ui_joystick.h"

#include "engine/engine.h"
#include "engine/input/pan_gesture_recognizer.h"
#include "engine/resources/field_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Orvane {
namespace {

/// `v` shortened to at most `length`.
engine::Vec2 ClampedLength(engine::Vec2 v, float length) {
  const float current = v.Length();
  // Scales both coordinates alike, which keeps the direction: (300, 400) limited to 200 becomes
  // (120, 160).
  return current > length && current > 0 ? v * (length / current) : v;
}

void PlaceAt(const engine::Ref<engine::Image>& image, engine::Vec2 screen) {
  if (!image) return;
  if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) rect->SetPosition(screen);
}

}  // namespace

void UiJoystick::Awake() {
  OVBehaviour::Awake();
  ShowBase(false);
  engine::Engine* e = engine();
  if (!e) return;
  _pan = std::make_shared<engine::PanGestureRecognizer>();
  _pan->thresholdUnits = 0;
  // The gesture system is handed the recogniser too, so the callback holds a Ref and checks it
  // instead of keeping a bare `this`.
  engine::Ref<UiJoystick> self(this);
  _pan->stateUpdated = [self](engine::PanGestureRecognizer& pan) {
    if (self) self->OnPanStateUpdated(pan);
  };
  e->gestures().AddRecognizer(_pan);
}

void UiJoystick::OnDestroy() {
  OVBehaviour::OnDestroy();
  if (!_pan) return;
  if (engine::Engine* e = engine()) e->gestures().RemoveRecognizer(*_pan);
}

float UiJoystick::GetMaxDistance() const { return MAX_DISTANCE * ScreenScaleH(); }

void UiJoystick::OnPanStateUpdated(const engine::PanGestureRecognizer& pan) {
  if (!gameObject().activeInHierarchy()) return;
  const engine::Vec2 focus{pan.FocusX(), pan.FocusY()};
  switch (pan.state()) {
    case engine::GestureState::Began:
      _isPan = true;
      // Start and current position begin equal, so BEGAN reports a zero vector.
      _startPos = _pos = focus;
      UpdateUI(e_Action::BEGAN);
      break;
    case engine::GestureState::Executing:
      _pos = focus;
      UpdateUI(e_Action::EXECUTING);
      break;
    case engine::GestureState::Ended:
      // An end whose beginning was not seen, for example because the object was inactive then,
      // raises no event.
      if (!_isPan) return;
      _isPan = false;
      UpdateUI(e_Action::ENDED);
      break;
    default:
      break;
  }
}

void UiJoystick::UpdateUI(e_Action action) {
  const float radius = GetMaxDistance();
  ShowBase(_isPan);
  // Must precede the placing below, which uses the moved base. With radius 200, a touch from (0,
  // 0) to (300, 0) pulls a floating base to (100, 0) and reports (1, 0); a static base stays, the
  // knob stops at (200, 0) and the vector is (1.5, 0).
  if (!isStatic && (_startPos - _pos).Length() > radius) _startPos = _pos + ClampedLength(_startPos - _pos, radius);
  PlaceAt(iBg, _startPos);
  PlaceAt(iPoint, _startPos + ClampedLength(_pos - _startPos, radius));
  // A radius of 0 reports a zero vector instead of dividing by it.
  _onMove.Invoke(radius > 0 ? (_pos - _startPos) * (1 / radius) : engine::Vec2{}, action);
}

void UiJoystick::ShowBase(bool visible) {
  if (iBg) iBg->gameObject().SetActive(visible);
}

void UiJoystick::Register(engine::ComponentRegistry& registry) {
  registry.Register<UiJoystick>("UiJoystick")
      .Field("isStatic", &UiJoystick::isStatic)
      .Field("iBg", &UiJoystick::iBg)
      .Field("iPoint", &UiJoystick::iPoint);
}

}  // namespace Orvane
