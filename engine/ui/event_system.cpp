/*
 * Turns a frame's pointer events into calls on UI handlers. A down stores a press with the handler
 * it hit, and later moves and the release go to that same handler wherever the pointer is; a new
 * hit test only tells whether the pointer is still over it. The press lasts until up or cancel.
 * Handlers may change the UI or the presses while they run, so press data is copied first and the
 * handler is held by reference.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

void EventSystem::Process(std::span<const PointerEvent> events, ScreenSize screen) {
  if (events.empty()) return;
  fresh_ = false;
  // On a screen 1344 pixels high, 10 units become 10 × 1344 / 2688 = 5 pixels.
  const float threshold = dragThresholdUnits * static_cast<float>(screen.height) / Canvas::kReferenceHeight;
  for (const PointerEvent& e : events) {
    switch (e.phase) {
      case PointerPhase::Down: PointerDown(e); break;
      case PointerPhase::Move: PointerMove(e, threshold); break;
      case PointerPhase::Up: PointerUp(e, false); break;
      case PointerPhase::Cancel: PointerUp(e, true); break;
    }
  }
}

Graphic* EventSystem::RaycastTopmost(Vec2 p) {
  canvases_.Refresh();
  return canvases_.RaycastTopmost(p);
}

Graphic* EventSystem::HitThisFrame(Vec2 p) {
  // Refreshing costs a walk of every canvas, so a frame pays it only when it hit-tests.
  if (!fresh_) canvases_.Refresh();
  fresh_ = true;
  return canvases_.RaycastTopmost(p);
}

bool EventSystem::IsPressOnUi(int pointerId) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const Press& p) { return p.pointerId == pointerId && p.onUi; });
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

// The nearest enabled handler wins, starting with the graphic's own object. A disabled one is
// passed over, so its ancestors can still take the pointer.
Component* EventSystem::HandlerFor(Graphic* graphic) {
  for (GameObject* o = graphic ? &graphic->gameObject() : nullptr; o; o = o->parentObject())
    for (const auto& c : o->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

Component* EventSystem::HandlerAt(Vec2 p) { return HandlerFor(HitThisFrame(p)); }

PointerEventData EventSystem::DataFor(const Press& press, Vec2 position, bool overPressed) {
  return {press.pointerId, position, press.pressPosition, position - press.lastPosition, press.dragging, overPressed};
}

void EventSystem::PointerDown(const PointerEvent& e) {
  Graphic* hit = HitThisFrame(e.position);
  Component* handler = HandlerFor(hit);
  // Stored before the handler runs, so IsPressOnUi already answers for this pointer inside
  // OnPointerDown.
  presses_.push_back({e.id, handler, hit != nullptr, e.position, e.position, false});
  if (handler) dynamic_cast<PointerHandler*>(handler)->OnPointerDown(DataFor(presses_.back(), e.position, true));
}

void EventSystem::PointerMove(const PointerEvent& e, float dragThresholdPixels) {
  Press* press = FindPress(e.id);
  if (!press) return;
  // Dragging is never reset during a press, so returning to the start does not bring the click
  // back. A move of exactly the threshold still clicks.
  if (!press->dragging && (e.position - press->pressPosition).Length() > dragThresholdPixels) press->dragging = true;
  const Press snapshot = *press;  // the handler may start or end other presses
  // Updated after the snapshot, which keeps the old position for the delta: from x 100 to 103 the
  // handler sees 3.
  press->lastPosition = e.position;
  if (Component* handler = snapshot.handler.Get()) {
    const bool over = HandlerAt(e.position) == handler;
    dynamic_cast<PointerHandler*>(handler)->OnPointerMove(DataFor(snapshot, e.position, over));
  }
}

void EventSystem::PointerUp(const PointerEvent& e, bool cancelled) {
  Press* found = FindPress(e.id);
  if (!found) return;
  const Press press = *found;
  // Erased before any callback; from here on only the copy is used, as found no longer points at
  // this press.
  presses_.erase(presses_.begin() + (found - presses_.data()));
  Component* handler = press.handler.Get();
  if (!handler) return;
  // Tested before OnPointerUp, so changes made there to the layout do not affect whether this
  // counts as a click.
  const bool over = HandlerAt(e.position) == handler;
  const PointerEventData data = DataFor(press, e.position, over);
  dynamic_cast<PointerHandler*>(handler)->OnPointerUp(data);
  // OnPointerUp may have destroyed or disabled the handler.
  handler = press.handler.Get();
  if (!cancelled && over && !press.dragging && handler && handler->isActiveAndEnabled())
    dynamic_cast<PointerHandler*>(handler)->OnPointerClick(data);
}

}  // namespace engine
