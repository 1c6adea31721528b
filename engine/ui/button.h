#pragma once
// Button: calls onClick when a pointer that pressed it is released over it without having
// become a drag, while it is interactable.

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable {
 public:
  static void Register(ComponentRegistry& registry);

  /// Listeners may destroy the button; see Event.
  Event<>& onClick() { return onClick_; }
  /// What a click does; scripts and bots call it to press a button by name.
  void Press();

  void OnPointerClick(const PointerEventData& data) override;

 private:
  Event<> onClick_;
};

}  // namespace engine
