/*
 * Flips a stored on/off value on an allowed click, mirrors it in the graphic's enabled state, and
 * notifies listeners when SetIsOn changes it.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::Register(ComponentRegistry& registry) {
  auto type = registry.Register<Toggle>("Toggle");
  AddSelectableFields(type);
  type.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic_);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  onValueChanged_.Invoke(on);  // last: a listener may destroy this toggle
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowState();
}

void Toggle::ShowState() const {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

// The registered field points straight at isOn_, bypassing SetIsOn, so the graphic is brought in
// line here.
void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (CanInteract()) SetIsOn(!isOn_);
}

}  // namespace engine
