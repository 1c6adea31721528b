#pragma once
// RectTransform: the rectangle of a UI object, laid out inside its parent's rectangle.
//
// Units: a root canvas spans the whole screen and measures it in reference units (the
// screen height is always 2688 of them; see Canvas). Everything below it is laid out in those
// units: the anchors (0..1 of the parent's size) pick two points of the parent's rectangle,
// the corner offsets place this rectangle's corners relative to them, and anchoredPosition,
// sizeDelta and pivot are the same placement said another way (as in every anchor-based UI):
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
// The object's Transform position and rotation play no part; its local scale x/y scales the
// rectangle about its pivot, children included, so scale animations move the hit area too.
//
// worldRect() is in screen pixels (origin bottom-left, y up). It is cached and recomputed
// when this rectangle, an ancestor's, the local scale or the screen size changed.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

/// Axis-aligned rectangle; x, y is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
 public:
  static void Register(ComponentRegistry& registry);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  /// Reference units from the anchor point (between the anchors, at the pivot) to the pivot.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  /// Reference units added to the span between the anchors.
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 offsetMin() const { return anchoredPosition_ - Scale2(sizeDelta_, pivot_); }
  Vec2 offsetMax() const { return anchoredPosition_ + Scale2(sizeDelta_, Vec2{1, 1} - pivot_); }

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  /// Moves the bottom-left corner, keeping the top-right one.
  void SetOffsetMin(Vec2 v);
  /// Moves the top-right corner, keeping the bottom-left one.
  void SetOffsetMax(Vec2 v);
  /// Anchors at `min`/`max`, offsets 0: the rectangle covers that part of the parent.
  void Stretch(Vec2 min = {0, 0}, Vec2 max = {1, 1});

  /// Screen-pixel rectangle (cached; see the header comment).
  Rect worldRect() const { return WorldSpace().rect; }
  /// Screen-pixel position of the pivot: where the UI object stands on screen.
  Vec2 position() const;
  /// Moves the rectangle (through anchoredPosition) so that its pivot lands on `screenPixels`.
  void SetPosition(Vec2 screenPixels);
  /// Screen pixels per reference unit along x and y at this object.
  Vec2 pixelsPerUnit() const { return WorldSpace().scale; }
  /// Size in this object's own units.
  Vec2 size() const;
  /// Converts a screen point into 0..1 of this rectangle (unclamped).
  Vec2 NormalizedPoint(Vec2 screenPoint) const;

  void Awake() override;

 private:
  friend class Canvas;
  struct Space {
    Rect rect;
    Vec2 scale{1, 1};
    bool operator==(const Space&) const = default;
  };
  static Vec2 Scale2(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  void Changed() { ++version_; }
  const Space& WorldSpace() const;
  Space ParentSpace() const;
  Space ScreenSpace() const;
  const RectTransform* ParentRect() const;
  void ForgetParent() const { parentLookedUp_ = false; }

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  unsigned version_ = 1;

  // Cache of the world rectangle, keyed by everything it depends on.
  mutable Space cached_;
  mutable Space cachedParent_;
  mutable Vec2 cachedScale_{};
  mutable unsigned cachedVersion_ = 0;
  // Cache of the parent lookup, keyed by the parent transform.
  mutable bool parentLookedUp_ = false;
  mutable const Transform* lookedUpParent_ = nullptr;
  mutable Ref<RectTransform> parentRect_;
  mutable bool fillsScreen_ = false;
};

}  // namespace engine
