#pragma once
// Slider: a value between minValue and maxValue (whole numbers when asked), set by code or
// by pressing and dragging along it from left to right. The fill shows the value: when the
// fill object has a Filled image its fillAmount follows the value, otherwise the fill
// rectangle's right anchor does. Pointer positions are read across the fill's parent
// rectangle (the fill area), or across the slider's own when there is no fill.

#include "engine/ui/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider final : public Selectable {
 public:
  static void Register(ComponentRegistry& registry);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  /// 0..1 between min and max (0 when they are equal).
  float normalizedValue() const;
  /// Clamps (and rounds when wholeNumbers), updates the fill, then calls onValueChanged if it
  /// changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float t) { SetValue(Lerp(minValue_, maxValue_, t)); }
  /// Changing the range or rounding re-clamps the value without notifying.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);

  /// Receives the new value; listeners may destroy the slider.
  Event<float>& onValueChanged() { return onValueChanged_; }

  void OnEnable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerMove(const PointerEventData& data) override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateFill() const;
  void FollowPointer(Vec2 screenPoint);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  Ref<RectTransform> fillRect_;
  Event<float> onValueChanged_;
};

}  // namespace engine
