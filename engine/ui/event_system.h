#pragma once
// EventSystem: sends this frame's pointers to the UI. Engine::Tick runs it right after the
// gestures, on the same events: the UI never consumes a pointer, so a pan that starts on a
// button still pans (and the button still gets its press).
//
// Down    the topmost raycast target under the pointer (see CanvasRegistry for the order) is
//         hit; the first PointerHandler on its object or an ancestor gets OnPointerDown.
//         A hit target without a handler (a panel) still stops the pointer there.
// Move    the pressed handler gets OnPointerMove; once the pointer is further than the drag
//         threshold from the press, the press is a drag and will not click.
// Up      the pressed handler gets OnPointerUp, then OnPointerClick if the pointer is over the
//         same handler and the press did not become a drag. Cancel: OnPointerUp only.
// The drag threshold is dragThresholdUnits reference units (10), i.e. scaled with the screen.

#include <span>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Component;

class EventSystem {
 public:
  /// Reference units a press may move and still click.
  float dragThresholdUnits = 10;

  CanvasRegistry& canvases() { return canvases_; }
  /// Delivers this frame's events (called by Engine::Tick).
  void Process(std::span<const PointerEvent> events, ScreenSize screen);
  /// The topmost raycast target at a screen point (pixels) as of the last Process; refreshes
  /// the canvases first.
  Graphic* RaycastTopmost(Vec2 screenPoint);
  /// Whether a pointer that is down pressed a UI target (the game may ignore such pointers).
  bool IsPressOnUi(int pointerId) const;

 private:
  struct Press {
    int pointerId = 0;
    Ref<Component> handler;  // may be empty: the press hit a plain panel or nothing
    bool onUi = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
  };
  void PointerDown(const PointerEvent& e);
  void PointerMove(const PointerEvent& e, float dragThresholdPixels);
  void PointerUp(const PointerEvent& e, bool cancelled);
  Press* FindPress(int pointerId);
  /// The component of the handler that takes pointers hitting `graphic`, or null.
  static Component* HandlerFor(Graphic* graphic);
  Component* HandlerAt(Vec2 screenPoint);
  /// Topmost target, refreshing the canvases once per frame first.
  Graphic* HitThisFrame(Vec2 screenPoint);
  static PointerEventData DataFor(const Press& press, Vec2 position, bool overPressed);

  CanvasRegistry canvases_;
  std::vector<Press> presses_;
  bool fresh_ = false;  // canvases refreshed during this frame's Process
};

}  // namespace engine
