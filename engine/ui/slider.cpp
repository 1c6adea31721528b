/*
 * Keeps a number within a range and draws it as a fill. Changes by code or pointer end in Set,
 * which constrains, stores, updates the fill and then notifies. A pointer gets there through
 * FollowPointer and SetNormalizedValue.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace engine {

void Slider::Register(ComponentRegistry& registry) {
  auto type = registry.Register<Slider>("Slider");
  AddSelectableFields(type);
  // Plain fields: data may list the value before the range; OnEnable clamps once all are set.
  type.Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("value", &Slider::value_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("fillRect", &Slider::fillRect_);
}

float Slider::normalizedValue() const {
  // Works for a reversed range too: min 10, max 0, value 2.5 gives 0.75.
  return maxValue_ == minValue_ ? 0.0f : Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

float Slider::Constrain(float v) const {
  // std::clamp needs lo <= hi, hence the sorting. NaN would pass through it, so non-finite input
  // becomes the lower limit.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
// The value is clamped at once against a half-changed range: from 0..1 at 0.5, SetMinValue(5)
// makes it 1, and SetMaxValue(10) then makes it 5.
void Slider::SetMinValue(float v) { minValue_ = v; Set(value_, false); }
void Slider::SetMaxValue(float v) { maxValue_ = v; Set(value_, false); }
void Slider::SetWholeNumbers(bool on) { wholeNumbers_ = on; Set(value_, false); }

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateFill();
}

void Slider::Set(float v, bool notify) {
  const float next = Constrain(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even for an unchanged value, because a new range moves the fill as well.
  UpdateFill();
  if (changed && notify) onValueChanged_.Invoke(value_);  // last: a listener may destroy us
}

void Slider::UpdateFill() const {
  RectTransform* fill = fillRect_.Get();
  if (!fill) return;
  if (auto* image = fill->gameObject().GetComponent<Image>(); image && image->type() == ImageType::Filled) {
    image->SetFillAmount(normalizedValue());
    return;
  }
  fill->SetAnchorMax({normalizedValue(), fill->anchorMax().y});
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
}

void Slider::FollowPointer(Vec2 p) {
  // Measured on the fill's parent because the fill's own width may follow the value.
  const RectTransform* area = nullptr;
  if (RectTransform* fill = fillRect_.Get())
    if (GameObject* parent = fill->gameObject().parentObject()) area = parent->GetComponent<RectTransform>();
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  // Stays last, as a listener may destroy the slider. On an area from x = 100, 200 wide, a pointer
  // at 150 gives 0.25, which is 2.5 in a range of 0..10.
  SetNormalizedValue(Clamp01(area->NormalizedPoint(p).x));
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (CanInteract()) FollowPointer(data.position);
}

void Slider::OnPointerMove(const PointerEventData& data) {
  Selectable::OnPointerMove(data);
  if (CanInteract()) FollowPointer(data.position);
}

}  // namespace engine
