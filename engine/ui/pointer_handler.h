#pragma once
// PointerHandler: what a UI component implements to receive pointers from the EventSystem.
// The event system looks for it on the hit graphic's object and then up its ancestors.

#include "engine/math/vec.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  /// Screen pixels, now and where the press started.
  Vec2 position;
  Vec2 pressPosition;
  /// Screen pixels moved since the previous event of this pointer.
  Vec2 delta;
  /// The pointer has moved further than the drag threshold since the press: no click.
  bool dragging = false;
  /// The pointer is over the handler that it pressed.
  bool overPressed = true;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  /// Every move of a pointer that pressed this handler, before and after it became a drag.
  virtual void OnPointerMove(const PointerEventData& /*data*/) {}
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  /// Released over the handler it pressed without having become a drag. The handler may
  /// destroy itself here: the event system does not touch it afterwards.
  virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

}  // namespace engine
