#pragma once
// Toggle: an on/off switch flipped by a click. Its `graphic` (the check mark) is enabled
// while it is on.

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle final : public Selectable {
 public:
  static void Register(ComponentRegistry& registry);

  bool isOn() const { return isOn_; }
  /// Updates the check mark, then calls onValueChanged if the value changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  /// Receives the new value; listeners may destroy the toggle.
  Event<bool>& onValueChanged() { return onValueChanged_; }

  void OnEnable() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowState() const;

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Event<bool> onValueChanged_;
};

}  // namespace engine
