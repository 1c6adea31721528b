/*
 * Checks how anchors, pivot, offsets and scale become a rectangle in screen pixels. A Rect reads
 * as left, bottom, width, height with y growing upwards, and the fixture's screen makes one root
 * canvas unit half a pixel. Tests set layout values through the setters and read worldRect back,
 * often several times on one object, so a result kept too long would show.
 */
#include "engine/ui/rect_transform.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, RootCanvasCoversTheScreenAndScalesByHeight) {
  Canvas* canvas = MakeCanvas("Canvas");
  EXPECT_EQ(canvas->rectTransform().worldRect(), (Rect{0, 0, 624, 1344}));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->rectTransform().size(), (Vec2{1248, 2688}));
  platform.Resize(700, 1344);  // wider screen, same height: more reference units across
  // Height alone sets the scale: 1344 / 2688 = 0.5, so 700 pixels across are 700 / 0.5 = 1400
  // units.
  EXPECT_EQ(canvas->rectTransform().size(), (Vec2{1400, 2688}));
}

TEST_F(RectTransformTest, ARootCanvasScalesAboutTheScreenCentreWithItsContent) {
  Canvas* canvas = MakeCanvas("Shop");
  RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
  canvas->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});  // a screen growing in
  EXPECT_EQ(canvas->rectTransform().worldRect(), (Rect{156, 336, 312, 672}));
  EXPECT_EQ(canvas->rectTransform().size(), (Vec2{1248, 2688})) << "still the reference size inside";
  // Both scales apply: 400 × 0.5 × 0.5 = 100 pixels wide, centred on (312, 672), so the left edge
  // is 312 - 50 = 262.
  EXPECT_EQ(panel->worldRect(), (Rect{262, 647, 100, 50}));
  canvas->gameObject().transform().SetLocalScale({0, 0, 1});  // shrunk away
  EXPECT_EQ(canvas->rectTransform().worldRect(), (Rect{312, 672, 0, 0}));
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen pixels
  };
  // The size is added to the span between the anchors, so -40 on a full stretch gives 624 - 20 =
  // 604 pixels. In the top-right case the pivot sits 5 pixels in from the corner, at (619, 1339),
  // and the 50-pixel box hangs below and left of it, from (569, 1289).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {262, 647, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {5, 10, 50, 25}},
      {"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {569, 1289, 50, 50}},
      {"pivot moves the box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {312, 622, 50, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 624, 1344}},
      {"stretch minus margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {10, 20, 604, 1304}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    RectTransform* r = MakeRect(c.name, canvas, c.position, c.size);
    r->SetAnchorMin(c.anchorMin);
    r->SetAnchorMax(c.anchorMax);
    r->SetPivot(c.pivot);
    EXPECT_EQ(r->worldRect(), c.expected) << c.name;
  }
}

TEST_F(RectTransformTest, PositionIsThePivotOnScreenAndSettingItMovesTheRectangle) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = MakeRect("Panel", canvas, {100, 0}, {400, 400});
  panel->gameObject().transform().SetLocalScale({2, 2, 1});  // children measure in 1 px units
  RectTransform* knob = MakeRect("Knob", panel, {0, 0}, {50, 50});
  knob->SetPivot({0, 1});
  EXPECT_EQ(knob->position(), (Vec2{362, 672})) << "top-left corner of the knob";
  knob->SetPosition({400, 600});
  EXPECT_EQ(knob->position(), (Vec2{400, 600}));
  // The pivot moved from (362, 672) to (400, 600), and at one pixel per unit the difference is the
  // anchored position.
  EXPECT_EQ(knob->anchoredPosition(), (Vec2{38, -72}));
  EXPECT_EQ(knob->worldRect(), (Rect{400, 550, 50, 50}));
}

TEST_F(RectTransformTest, CornerOffsetsAreAnotherWayToSayPositionAndSize) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* r = MakeRect("Bar", canvas, {}, {});
  r->SetAnchorMin({0, 0.5f});
  r->SetAnchorMax({1, 0.5f});
  r->SetPivot({0.25f, 0.5f});
  r->SetOffsetMin({20, -50});
  r->SetOffsetMax({-20, 50});
  EXPECT_EQ(r->offsetMin(), (Vec2{20, -50}));
  EXPECT_EQ(r->offsetMax(), (Vec2{-20, 50}));
  // The size is offsetMax minus offsetMin: -20 - 20 = -40 across and 50 + 50 = 100 up.
  EXPECT_EQ(r->sizeDelta(), (Vec2{-40, 100}));
  EXPECT_EQ(r->worldRect(), (Rect{10, 647, 604, 50}));
  r->SetOffsetMin({120, -50});  // moving one corner keeps the other
  EXPECT_EQ(r->offsetMax(), (Vec2{-20, 50}));
  // The left edge is now 120 units, or 60 pixels, in; the right edge stays at 614, which leaves
  // 554.
  EXPECT_EQ(r->worldRect(), (Rect{60, 647, 554, 50}));
}

TEST_F(RectTransformTest, CachedRectanglesFollowParentsScaleReparentingAndScreen) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
  RectTransform* child = MakeRect("Child", panel, {0, 0}, {100, 100});
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0, 0});
  child->SetPivot({0, 0});
  // The panel covers 200 pixels around (312, 672), so its bottom-left corner, where the child is
  // anchored, is (212, 572).
  EXPECT_EQ(child->worldRect(), (Rect{212, 572, 50, 50}));
  panel->SetAnchoredPosition({100, 0});
  EXPECT_EQ(child->worldRect(), (Rect{262, 572, 50, 50}));
  panel->transform().SetLocalScale({2, 2, 1});  // about the panel's centre (362, 672)
  EXPECT_EQ(child->worldRect(), (Rect{162, 472, 100, 100}));
  // Passing false keeps the local values, so the child lands in the canvas corner and loses the
  // panel's doubling.
  child->transform().SetParent(&canvas->transform(), false);
  EXPECT_EQ(child->worldRect(), (Rect{0, 0, 50, 50}));
  platform.Resize(1248, 2688);
  // The screen now equals the reference size, so a unit is a whole pixel.
  EXPECT_EQ(child->worldRect(), (Rect{0, 0, 100, 100}));
}

}  // namespace
}  // namespace engine
