#pragma once
// Movable: the base of every steerable object below the Game object. PanController calls these
// callbacks with pan readings in reference-screen units (pixels / ScreenScaleH()); the
// overloads with `pan` hand over the recogniser itself for the duration of the call. All are
// empty here; a subclass overrides those it needs.

#include "bases/ov_behaviour.h"
#include "engine/input/pan_gesture_recognizer.h"

namespace Orvane {

class Movable : public OVBehaviour {
 public:
  using Pan = engine::PanGestureRecognizer;

  /// Movement since the previous update, both axes.
  virtual void GesturePanDelta(float /*x*/, float /*y*/) {}
  virtual void GesturePanDelta(float /*x*/, float /*y*/, Pan& /*pan*/) {}
  /// Horizontal movement since the previous update.
  virtual void GesturePanDeltaX(float /*x*/) {}
  virtual void GesturePanDeltaX(float /*x*/, Pan& /*pan*/) {}
  /// Vertical movement since the previous update.
  virtual void GesturePanDeltaY(float /*y*/) {}
  virtual void GesturePanDeltaY(float /*y*/, Pan& /*pan*/) {}
  /// A finger went down (the pan began).
  virtual void GesturePanDown() {}
  virtual void GesturePanDown(Pan& /*pan*/) {}
  /// The finger lifted, or the pan was cancelled.
  virtual void GesturePanUp() {}
  virtual void GesturePanUp(Pan& /*pan*/) {}
  /// Movement since the pan began; called first in every movement update.
  virtual void GesturePanDistance(float /*distanceX*/, float /*distanceY*/) {}
};

}  // namespace Orvane
