#pragma once
// Movable: the base of every steerable object below the Game object. PanController calls these
// callbacks with pan readings in reference-screen units (pixels / ScreenScaleH()); the
// overloads with `pan` hand over the recogniser itself for the duration of the call. All are
// empty here; a subclass overrides those it needs.

#include "engine/input/pan_gesture_recognizer.h"
#include "game/core/ov_behaviour.h"

namespace Orvane {

class Movable : public OVBehaviour {
 public:
  using Pan = engine::PanGestureRecognizer;

  virtual void GesturePanDelta(float /*x*/, float /*y*/) {}
  virtual void GesturePanDelta(float /*x*/, float /*y*/, Pan& /*pan*/) {}
  virtual void GesturePanDeltaX(float /*x*/) {}
  virtual void GesturePanDeltaX(float /*x*/, Pan& /*pan*/) {}
  virtual void GesturePanDeltaY(float /*y*/) {}
  virtual void GesturePanDeltaY(float /*y*/, Pan& /*pan*/) {}
  virtual void GesturePanDown() {}
  virtual void GesturePanDown(Pan& /*pan*/) {}
  virtual void GesturePanUp() {}
  virtual void GesturePanUp(Pan& /*pan*/) {}
  virtual void GesturePanDistance(float /*distanceX*/, float /*distanceY*/) {}
};

}  // namespace Orvane
