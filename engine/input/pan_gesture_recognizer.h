#pragma once
// PanGestureRecognizer: one finger dragging across the screen.
//
// States: Possible until the tracked finger has moved `thresholdUnits` pixels from where it
// went down (at once on touch-down when the threshold is 0), then Began, Executing on every
// later movement, Ended when the finger lifts (Cancelled when the platform cancels it or the
// recogniser is removed), and back to Possible. A finger that lifts before the threshold
// leaves it Possible without any update. Only the first finger down is tracked; others are
// ignored until it lifts.
//
// Readings, in screen pixels: DeltaX/DeltaY since the previous update, DistanceX/DistanceY
// since it began, FocusX/FocusY the finger's position. Each state update (Began, every
// Executing, Ended or Cancelled) calls `stateUpdated` with the recogniser, from the frame
// step (see Gestures). The readings keep their last values after the gesture ends.

#include <functional>

#include "engine/input/gestures.h"

namespace engine {

class PanGestureRecognizer final : public GestureRecognizer {
 public:
  /// Pixels the finger must move before the pan begins; 0 begins on touch-down.
  float thresholdUnits = 0;
  /// Called on every state update; may add or remove recognisers.
  std::function<void(PanGestureRecognizer&)> stateUpdated;

  float DeltaX() const { return delta_.x; }
  float DeltaY() const { return delta_.y; }
  float DistanceX() const { return focus_.x - beganAt_.x; }
  float DistanceY() const { return focus_.y - beganAt_.y; }
  float FocusX() const { return focus_.x; }
  float FocusY() const { return focus_.y; }
  /// Id of the tracked finger, or -1.
  int trackedPointer() const { return tracking_ ? pointerId_ : -1; }

 protected:
  void OnPointer(const PointerEvent& event) override;
  void OnRemoved() override;

 private:
  void TrackFinger(const PointerEvent& event);
  void MoveFinger(Vec2 position);
  void LiftFinger(Vec2 position, GestureState endState);
  void Begin(Vec2 position);
  void Report(GestureState state);
  bool HasBegun() const;

  bool tracking_ = false;
  int pointerId_ = 0;
  Vec2 downAt_;
  Vec2 beganAt_;
  Vec2 focus_;
  Vec2 delta_;
};

}  // namespace engine
