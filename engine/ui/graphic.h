#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It has a colour, a tint that
// selectables set from their state (drawn colour = color × tint), and a raycast target flag
// that decides whether pointers hit it. A graphic needs a RectTransform on its object and
// adds one when it wakes without it. Enabling or disabling a graphic updates the canvases'
// draw order at the next query.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Multiplies the colour when drawn; selectables drive it.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color drawColor() const { return color_ * tint_; }
  /// Whether pointers hit this graphic (and stop there).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  RectTransform& rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void MarkCanvasesChanged() const;

  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
