/*
 * Tracks whether a control is pressed and shows its state as a tint. state() derives the state
 * from the flags on demand, so code that changes a flag or colour calls ApplyTint afterwards. A
 * press accepted in OnPointerDown lasts until release, OnDisable or SetInteractable(false).
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Drops the press so that turning the control on again does not show it as still held.
  if (!on) pressed_ = false;
  ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic would otherwise keep its last tint.
  if (Graphic* old = targetGraphic_.Get()) old->SetTint(Color::White());
  targetGraphic_ = graphic;
  ApplyTint();
}

Color Selectable::StateColor(SelectionState state) const {
  switch (state) {
    case SelectionState::Normal: return normalColor_;
    case SelectionState::Highlighted: return highlightedColor_;
    case SelectionState::Pressed: return pressedColor_;
    case SelectionState::Disabled: return disabledColor_;
  }
  return normalColor_;
}

void Selectable::SetStateColor(SelectionState state, Color color) {
  switch (state) {
    case SelectionState::Normal: normalColor_ = color; break;
    case SelectionState::Highlighted: highlightedColor_ = color; break;
    case SelectionState::Pressed: pressedColor_ = color; break;
    case SelectionState::Disabled: disabledColor_ = color; break;
  }
  ApplyTint();
}

SelectionState Selectable::state() const {
  // Disabled wins over a press. overPressed_ counts only while pressed_ is set, so an old value
  // does no harm.
  if (!interactable_) return SelectionState::Disabled;
  if (!pressed_) return SelectionState::Normal;
  return overPressed_ ? SelectionState::Pressed : SelectionState::Highlighted;
}

void Selectable::ApplyTint() const {
  if (Graphic* g = targetGraphic_.Get()) g->SetTint(StateColor(state()));
}

void Selectable::OnEnable() {
  if (!targetGraphic_) targetGraphic_ = gameObject().GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  // Returning here does not stop an override; derived controls check CanInteract themselves.
  if (!CanInteract()) return;
  pressed_ = true;
  overPressed_ = data.overPressed;
  ApplyTint();
}

void Selectable::OnPointerMove(const PointerEventData& data) {
  if (!pressed_) return;
  overPressed_ = data.overPressed;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
