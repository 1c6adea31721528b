/*
 * Works out a rectangle's place on screen when it is asked for. Setters store a value and bump
 * version_; WorldSpace compares that, the local scale and the parent's space with its cached
 * copies and recomputes on a difference. The parent's space comes from the parent's own
 * WorldSpace, up to ScreenSpace at the top, so a change higher up reaches children without any
 * notification. ParentRect also sets fillsScreen_, so it has to run before that flag is read.
 */
#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/ui/canvas.h"

namespace engine {

// The offsets have no storage: their setters convert them to anchoredPosition and sizeDelta using
// the pivot held at that moment, so a pivot set afterwards moves the corners.
void RectTransform::Register(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
}

// A lookup made before now could have missed a RectTransform or Canvas added since; the next
// ParentRect looks again.
void RectTransform::Awake() { ForgetParent(); }

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin_ = v; Changed(); }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax_ = v; Changed(); }
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; Changed(); }
void RectTransform::SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; Changed(); }
void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta_ = v; Changed(); }

void RectTransform::SetOffsetMin(Vec2 v) {
  // The size loses what the corner moves, and the position shift cancels that at the other corner.
  // With pivot 0.5, size 100, position 0, moving offsetMin from -50 to -30 gives size 80, position
  // 10, and offsetMax is still 50.
  const Vec2 shift = v - offsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += Scale2(shift, Vec2{1, 1} - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 shift = v - offsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += Scale2(shift, pivot_);
  Changed();
}

void RectTransform::Stretch(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  sizeDelta_ = {};
  anchoredPosition_ = {};
  Changed();
}

Vec2 RectTransform::size() const {
  // The scale includes this object's own local scale, so the result is the size before scaling:
  // 200 pixels at scale 2 are 100 units.
  const Space& s = WorldSpace();
  return {s.scale.x != 0 ? s.rect.width / s.scale.x : 0, s.scale.y != 0 ? s.rect.height / s.scale.y : 0};
}

Vec2 RectTransform::NormalizedPoint(Vec2 p) const {
  const Rect r = worldRect();
  return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}

RectTransform::Space RectTransform::ScreenSpace() const {
  ScreenSize screen;
  if (Engine* e = engine()) screen = e->input().screenSize();
  // Only the height sets the scale, for both axes; a wider screen has more units across, not
  // larger ones.
  const float k = static_cast<float>(screen.height) / Canvas::kReferenceHeight;
  return {{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}, {k, k}};
}

const RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = gameObject().transform().parent();
  // A parent without a known RectTransform is looked up again on each call, since one may be added
  // later. For an object with no parent the answer stays until ForgetParent.
  if (!parentLookedUp_ || parent != lookedUpParent_ || (lookedUpParent_ && !parentRect_)) {
    parentLookedUp_ = true;
    lookedUpParent_ = parent;
    parentRect_ = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // A Canvas below another rectangle does not fill the screen; it is laid out by its anchors
    // like any other object.
    fillsScreen_ = !parentRect_ && gameObject().GetComponent<Canvas>() != nullptr;
  }
  return parentRect_.Get();
}

RectTransform::Space RectTransform::ParentSpace() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->WorldSpace() : ScreenSpace();
}

const RectTransform::Space& RectTransform::WorldSpace() const {
  // Must come first: it refreshes fillsScreen_, used below. It also walks up to the root on each
  // call, even when the cache is then valid.
  const Space parent = ParentSpace();
  const Vec3 s3 = gameObject().transform().localScale();
  const Vec2 localScale{s3.x, s3.y};
  // version_ starts at 1 and cachedVersion_ at 0, so the first call always computes.
  if (cachedVersion_ == version_ && cachedParent_ == parent && cachedScale_ == localScale) return cached_;
  cachedVersion_ = version_;
  cachedParent_ = parent;
  cachedScale_ = localScale;
  if (fillsScreen_) {  // a root canvas is the screen, scaled by its own scale about the centre
    const Vec2 centre{parent.rect.x + parent.rect.width / 2, parent.rect.y + parent.rect.height / 2};
    const Vec2 half{std::fabs(localScale.x) * parent.rect.width / 2, std::fabs(localScale.y) * parent.rect.height / 2};
    cached_.rect = {centre.x - half.x, centre.y - half.y, 2 * half.x, 2 * half.y};
    cached_.scale = Scale2(parent.scale, localScale);
    return cached_;
  }
  // Corners in the parent's units, measured from the parent's bottom-left corner.
  const Vec2 parentSize{parent.scale.x != 0 ? parent.rect.width / parent.scale.x : 0,
                        parent.scale.y != 0 ? parent.rect.height / parent.scale.y : 0};
  // In a parent 400 units wide, anchors 0 and 1 with offsets 10 and -10 give lo 10 and hi 390.
  const Vec2 lo = Scale2(anchorMin_, parentSize) + offsetMin();
  const Vec2 hi = Scale2(anchorMax_, parentSize) + offsetMax();
  const Vec2 pivotUnits = lo + Scale2(hi - lo, pivot_);
  // Local scale about the pivot.
  const Vec2 sLo = pivotUnits + Scale2(lo - pivotUnits, localScale);
  // With lo 10, hi 110, pivot 0.5 and scale 2, the pivot stays at 60 and the corners go to -40 and
  // 160.
  const Vec2 sHi = pivotUnits + Scale2(hi - pivotUnits, localScale);
  const Vec2 worldLo = parent.rect.min() + Scale2(sLo, parent.scale);
  const Vec2 worldHi = parent.rect.min() + Scale2(sHi, parent.scale);
  // A negative scale swaps the corners; min and fabs keep the rectangle's size non-negative, while
  // cached_.scale keeps the sign for position().
  cached_.rect = {std::min(worldLo.x, worldHi.x), std::min(worldLo.y, worldHi.y), std::fabs(worldHi.x - worldLo.x),
                  std::fabs(worldHi.y - worldLo.y)};
  cached_.scale = Scale2(parent.scale, localScale);
  return cached_;
}

Vec2 RectTransform::position() const {
  // Scaling about the pivot keeps the pivot where it is within the rectangle; a negative
  // scale mirrors it.
  const Space& space = WorldSpace();
  const Vec2 at{space.scale.x < 0 ? 1 - pivot_.x : pivot_.x, space.scale.y < 0 ? 1 - pivot_.y : pivot_.y};
  return space.rect.min() + Scale2({space.rect.width, space.rect.height}, at);
}

void RectTransform::SetPosition(Vec2 screenPixels) {
  const Space parent = ParentSpace();
  // A root canvas ignores its anchoredPosition, so there is nothing to move, and a zero scale
  // could not be divided by below.
  if (fillsScreen_ || parent.scale.x == 0 || parent.scale.y == 0) return;
  const Vec2 delta = screenPixels - position();
  // anchoredPosition is in the parent's units, so this object's own scale stays out: 30 pixels at
  // parent scale 0.5 are 60 units.
  SetAnchoredPosition(anchoredPosition_ + Vec2{delta.x / parent.scale.x, delta.y / parent.scale.y});
}

}  // namespace engine
