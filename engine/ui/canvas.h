#pragma once
// Canvas: the root of a piece of UI drawn in screen space.
//
// A root canvas (no canvas above it) covers the screen and is scaled to the 1248 × 2688
// portrait reference by screen height: one reference unit is screenHeight / 2688 pixels, and
// the canvas is screenWidth / that many units wide. Canvases draw in increasing sortingOrder
// (ties: the order they were enabled in). A canvas nested inside another belongs to the
// outer canvas's drawing unless it sets overrideSorting, in which case it is drawn, and hit,
// as a canvas of its own with its own sortingOrder.

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;
class CanvasRegistry;
class RectTransform;

class Canvas final : public Component {
 public:
  static constexpr float kReferenceWidth = 1248;
  static constexpr float kReferenceHeight = 2688;
  static void Register(ComponentRegistry& registry);

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);
  /// Screen pixels per reference unit (screen height / 2688).
  float scaleFactor() const;
  /// True when no canvas sits above this one.
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasRegistry* Registry() const;

  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace engine
