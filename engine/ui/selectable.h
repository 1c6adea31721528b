#pragma once
// Selectable: the base of the UI controls (Button, Slider, Toggle). It tints its target
// graphic by state:
//   Disabled     not interactable;
//   Pressed      a pointer pressed it and is over it;
//   Highlighted  a pointer pressed it and has slid off it (a release there will not click);
//   Normal       otherwise.
// A control that is not interactable still stops pointers (its graphic is hit) but reacts
// to none.

#include <array>

#include "engine/math/vec.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

template <>
struct EnumNames<SelectionState> {
  static constexpr std::array values{
      std::pair{"Normal", SelectionState::Normal}, std::pair{"Highlighted", SelectionState::Highlighted},
      std::pair{"Pressed", SelectionState::Pressed}, std::pair{"Disabled", SelectionState::Disabled}};
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// The graphic tinted by state (usually the control's own Image).
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  /// Tint for a state.
  Color StateColor(SelectionState state) const;
  void SetStateColor(SelectionState state, Color color);
  SelectionState state() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerMove(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 protected:
  /// Interactable, enabled and active.
  bool CanInteract() const { return interactable_ && isActiveAndEnabled(); }
  void ApplyTint() const;

  /// Adds the fields every selectable has to a derived type's registration.
  template <class T>
  static void AddSelectableFields(ComponentTypeBuilder<T>& type) {
    type.Field("interactable", &T::interactable_)
        .Field("targetGraphic", &T::targetGraphic_)
        .Field("normalColor", &T::normalColor_)
        .Field("highlightedColor", &T::highlightedColor_)
        .Field("pressedColor", &T::pressedColor_)
        .Field("disabledColor", &T::disabledColor_);
  }

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color normalColor_ = Color::White();
  Color highlightedColor_{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};

 private:
  bool pressed_ = false;
  bool overPressed_ = false;
};

}  // namespace engine
