/*
 * Turns taps on gear buttons into lever motion and gear events. Awake looks up the children once
 * and subscribes to the buttons; taps and SetLeverPosition then both end in OnClick, which queues
 * the knob's tweens and raises the gear number without waiting for them. Lookups that found
 * nothing stay null, and the methods skip the part that needs them. Reset and SetKmh work apart
 * from that path and raise no event.
 */
#include "game/ui/ui_gear.h"

#include <charconv>
#include <string>

#include "bases/ov_game_object_extensions.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane {
namespace {

engine::RectTransform* RectOf(const engine::Component* c) {
  return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

template <class T>
T* ComponentOn(engine::GameObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// A tween of one screen coordinate (0 = x, 1 = y) of `rect`'s pivot.
engine::Tween MoveAxis(engine::Tweens& tweens, engine::RectTransform* rect, int axis, float to) {
  auto get = [rect, axis] { return axis == 0 ? rect->position().x : rect->position().y; };
  auto set = [rect, axis](float v) {
    // The position is read afresh on each step, so the other coordinate keeps its current value.
    engine::Vec2 p = rect->position();
    (axis == 0 ? p.x : p.y) = v;
    rect->SetPosition(p);
  };
  return tweens.To(rect, get, set, to, UiGear::SPEED);
}

}  // namespace

void UiGear::Awake() {
  OVBehaviour::Awake();
  engine::GameObject& self = gameObject();
  _gPositions = OvGameObjectExtensions::GetChildGameObjectByName(self, "GPositions", true);
  _iLever = ComponentOn<engine::Image>(OvGameObjectExtensions::GetChildGameObjectByName(self, "ILever", true));
  // The knob rests on a position button; taps on it go to that button.
  if (_iLever) _iLever->SetRaycastTarget(false);
  engine::GameObject* badge = OvGameObjectExtensions::GetChildGameObjectByName(self, "IKmh", true);
  _iKms = ComponentOn<engine::Image>(badge);
  if (badge) badge->SetActive(false);
  _tKms = badge ? ComponentOn<engine::Text>(OvGameObjectExtensions::GetChildGameObjectByName(*badge, "TKmh", true))
                : nullptr;
  _b0 = ComponentOn<engine::Button>(OvGameObjectExtensions::GetChildGameObjectByNameRec(self, "0", true));

  engine::Ref<UiGear> me(this);
  for (engine::Button* button : self.GetComponentsInChildren<engine::Button>()) {
    engine::Ref<engine::Button> b(button);
    button->onClick().Add(me, [me, b] {
      // Both refs are tested before use, so a click does nothing once either is empty.
      if (me && b) me->OnClick(*b);
    });
  }
}

void UiGear::SetLeverPosition(int i) {
  if (i < 1 || i > 6 || !_gPositions) return;
  std::vector<engine::Button*> buttons = _gPositions->GetComponentsInChildren<engine::Button>();
  // Element 0 counts towards the size, so gear 6 needs at least seven buttons. The event carries
  // the number in the button's name, so hierarchy order has to match the names.
  if (static_cast<std::size_t>(i) >= buttons.size()) return;
  OnClick(*buttons[static_cast<std::size_t>(i)]);
}

void UiGear::OnClick(engine::Button& b) {
  engine::RectTransform* knob = RectOf(_iLever.Get());
  engine::RectTransform* target = RectOf(&b);
  engine::Engine* e = engine();
  if (knob && target && e) {
    engine::Sequence legs = e->tweens().Sequence();
    const engine::Vec2 to = target->position();
    // With the knob at (100, 300), neutral y 200 and a target at (200, 50), the legs are y to 200,
    // x to 200, y to 50. In the same column only the last leg runs.
    if (knob->position().x != to.x) {  // another column: through the neutral row, then across
      if (engine::RectTransform* neutral = RectOf(_b0.Get())) legs.Append(MoveAxis(e->tweens(), knob, 1, neutral->position().y));
      legs.Append(MoveAxis(e->tweens(), knob, 0, to.x));
    }
    legs.Append(MoveAxis(e->tweens(), knob, 1, to.y));
  }
  const int gear = GearNumberOf(b);
  // The move is already queued here, so a badly named button still attracts the knob but raises no
  // event.
  if (gear < 0) {
    engine::log::Error(gameObject().name() + ": the gear button " + b.gameObject().name() + " is not named by a number");
    return;
  }
  _onChange.Invoke(gear);
}

void UiGear::Reset() {
  engine::RectTransform* knob = RectOf(_iLever.Get());
  engine::RectTransform* neutral = RectOf(_b0.Get());
  if (knob && neutral) knob->SetPosition(neutral->position());
}

void UiGear::SetKmh(int kmh) {
  if (_iKms) _iKms->gameObject().SetActive(true);
  if (_tKms) _tKms->SetText(std::to_string(kmh));
}

int UiGear::GearNumberOf(const engine::Button& b) {
  const std::string& name = b.gameObject().name();
  int value = -1;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole name must parse: "3a", "" and an overflowing number give -1.
  return error == std::errc{} && end == name.data() + name.size() ? value : -1;
}

void UiGear::Register(engine::ComponentRegistry& registry) { registry.Register<UiGear>("UiGear"); }

}  // namespace Orvane
