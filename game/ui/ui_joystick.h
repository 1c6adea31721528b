#pragma once
// UiJoystick: a virtual thumb-stick driven by a pan anywhere on the screen. While a finger is
// down it shows a base (iBg) where the touch began and a knob (iPoint) under the finger, at
// most GetMaxDistance() pixels from the base, and raises onMove with the offset divided by
// that radius and the phase of the touch. A floating stick (isStatic false) drags its base
// along behind the finger, so the vector never exceeds length 1; a static one keeps the base
// where the touch began and leaves the vector unlimited (the knob still stops at the radius).
//
// Positions are screen pixels (origin bottom-left); iBg and iPoint are placed through their
// RectTransform pivots. Touches are ignored while the control's object is inactive.

#include <memory>

#include "bases/ov_behaviour.h"
#include "engine/math/vec.h"
#include "engine/scene/ref.h"
#include "engine/ui/event.h"

namespace engine {
class ComponentRegistry;
class Image;
class PanGestureRecognizer;
}  // namespace engine

namespace Orvane {

class UiJoystick : public OVBehaviour {
 public:
  enum class e_Action { BEGAN = 0, EXECUTING = 1, ENDED = 2 };

  /// Knob radius in reference units (screen height 2688).
  static constexpr float MAX_DISTANCE = 200;

  bool isStatic = false;
  engine::Ref<engine::Image> iBg;
  engine::Ref<engine::Image> iPoint;

  /// The recogniser this control registered with the gestures at creation.
  const std::shared_ptr<engine::PanGestureRecognizer>& pan() const { return _pan; }
  engine::Event<engine::Vec2, e_Action>& onMove() { return _onMove; }
  /// A second event of the same kind, for scenes that bind one; the control never raises it.
  engine::Event<engine::Vec2, e_Action>& onMoveV3() { return _onMoveV3; }

  /// The knob radius in pixels: MAX_DISTANCE x ScreenScaleH().
  float GetMaxDistance() const;
  /// Places base and knob for the current touch and raises onMove with `action`.
  void UpdateUI(e_Action action);

  /// Hides the base and registers a pan recogniser that begins on touch-down.
  void Awake() override;
  /// Unregisters the recogniser.
  void OnDestroy() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void OnPanStateUpdated(const engine::PanGestureRecognizer& pan);
  void ShowBase(bool visible);

  std::shared_ptr<engine::PanGestureRecognizer> _pan;
  engine::Event<engine::Vec2, e_Action> _onMove;
  engine::Event<engine::Vec2, e_Action> _onMoveV3;
  bool _isPan = false;
  engine::Vec2 _startPos;
  engine::Vec2 _pos;
};

}  // namespace Orvane
