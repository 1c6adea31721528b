#include "engine/ui/button.h"

namespace engine {

void Button::Register(ComponentRegistry& registry) {
  auto type = registry.Register<Button>("Button");
  AddSelectableFields(type);
}

void Button::Press() {
  if (!CanInteract()) return;
  onClick_.Invoke();  // last: a listener may destroy this button
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
