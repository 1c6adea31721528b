/*
 * Follows one finger and turns its events into pan updates. OnPointer picks the finger and routes
 * its events to the tracking, moving and lifting steps, which end in Report when there is
 * something to tell. The readings are written before Report, since the callback reads them.
 */
#include "engine/input/pan_gesture_recognizer.h"

namespace engine {

void PanGestureRecognizer::OnPointer(const PointerEvent& e) {
  if (!tracking_) {
    if (e.phase == PointerPhase::Down) TrackFinger(e);
    return;
  }
  if (e.id != pointerId_) return;
  switch (e.phase) {
    case PointerPhase::Move: MoveFinger(e.position); break;
    case PointerPhase::Up: LiftFinger(e.position, GestureState::Ended); break;
    case PointerPhase::Cancel: LiftFinger(e.position, GestureState::Cancelled); break;
    case PointerPhase::Down: break;  // Input never repeats a Down for a held pointer
  }
}

void PanGestureRecognizer::OnRemoved() {
  if (tracking_ && HasBegun()) {
    delta_ = {};
    Report(GestureState::Cancelled);
  }
  tracking_ = false;
  SetState(GestureState::Possible);
}

bool PanGestureRecognizer::HasBegun() const {
  return state() == GestureState::Began || state() == GestureState::Executing;
}

void PanGestureRecognizer::TrackFinger(const PointerEvent& e) {
  tracking_ = true;
  pointerId_ = e.id;
  downAt_ = e.position;
  if (thresholdUnits <= 0) Begin(e.position);
}

void PanGestureRecognizer::MoveFinger(Vec2 position) {
  if (!HasBegun()) {
    // With a threshold of 10, a finger down at (0, 0) that reaches (6, 8) has moved exactly 10 and
    // begins the pan.
    if ((position - downAt_).Length() >= thresholdUnits) Begin(position);
    return;
  }
  if (position == focus_) return;
  delta_ = position - focus_;
  focus_ = position;
  Report(GestureState::Executing);
}

void PanGestureRecognizer::LiftFinger(Vec2 position, GestureState endState) {
  // Cleared before the report, so trackedPointer() already gives -1 inside the final callback.
  tracking_ = false;
  if (!HasBegun()) return;
  delta_ = position - focus_;
  focus_ = position;
  Report(endState);
  SetState(GestureState::Possible);
}

void PanGestureRecognizer::Begin(Vec2 position) {
  // The pan starts where the threshold was crossed, not at touch-down, so the first update has
  // zero distance and zero delta.
  beganAt_ = focus_ = position;
  delta_ = {};
  Report(GestureState::Began);
}

void PanGestureRecognizer::Report(GestureState state) {
  SetState(state);
  if (!stateUpdated) return;
  // A copy, so that a callback that replaces the callback does not destroy the running one.
  auto callback = stateUpdated;
  callback(*this);
}

}  // namespace engine
