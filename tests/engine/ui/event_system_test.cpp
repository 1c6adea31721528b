/*
 * Feeds simulated taps and pointer phases into the event system and checks which UI element
 * reacts, how its state and tint change, and whether gestures still get through. The tests stack
 * canvases, buttons and images over the same screen point, so draw order and raycast settings
 * decide the winner. Clicks are seen through counters the buttons increase, which are local to the
 * test. A press keeps its state between calls, so a test that sends Down also sends the Up or
 * Cancel that ends it.
 */
#include "engine/ui/event_system.h"

#include <memory>

#include "engine/input/pan_gesture_recognizer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using EventSystemTest = UiFixture;
// A 200 unit button is 100 pixels wide on this screen and reaches 50 pixels to either side of this
// point.
const Vec2 kCentre{312, 672};  // screen centre in pixels

// The button created later covers the first and takes the first two taps. The third comes right
// after the reordering, with no call to refresh anything, so the cached order must notice the
// change by itself while an unchanged hierarchy costs no rebuild.
TEST_F(EventSystemTest, LaterSiblingsAreOnTopAndReorderingIsNoticedWithoutHelp) {
  Canvas* canvas = MakeCanvas("Canvas");
  int first = 0, second = 0;
  Button* a = MakeButton("A", canvas, {}, {200, 200}, &first);
  MakeButton("B", canvas, {}, {200, 200}, &second);
  Tap(kCentre);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  const int rebuilds = engine.eventSystem().canvases().rebuildCount();
  Tap(kCentre);
  EXPECT_EQ(engine.eventSystem().canvases().rebuildCount(), rebuilds);  // nothing changed
  a->transform().SetAsLastSibling();
  Tap(kCentre);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(EventSystemTest, CanvasSortOrderDecidesBeforeHierarchy) {
  int low = 0, high = 0, nested = 0;
  Canvas* top = MakeCanvas("Top", 5);
  Canvas* bottom = MakeCanvas("Bottom", 0);  // later in the hierarchy but sorted below
  MakeButton("High", top, {}, {200, 200}, &high);
  MakeButton("Low", bottom, {}, {200, 200}, &low);
  Tap(kCentre);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);

  // A nested canvas draws with its parent unless it overrides the sorting.
  GameObject* inner = engine.scene().CreateGameObject("Inner", &bottom->transform());
  auto* innerCanvas = inner->AddComponent<Canvas>();
  innerCanvas->rectTransform().Stretch();
  // The order 9 has no effect yet: the nested canvas still counts as part of its parent at 0, so
  // the button at 5 wins. Once overriding is on, 9 beats 5.
  innerCanvas->SetSortingOrder(9);
  MakeButton("Nested", innerCanvas, {}, {200, 200}, &nested);
  Tap(kCentre);
  EXPECT_EQ(high, 2);
  EXPECT_EQ(nested, 0);
  innerCanvas->SetOverrideSorting(true);
  Tap(kCentre);
  EXPECT_EQ(nested, 1);
}

// The wobble stays within 3 pixels of the press although its path is longer than 5, so the
// distance from the press is what counts, not the way travelled. The drag that comes back ends on
// the press point and still gives no click: once past the threshold, a press stays a drag.
TEST_F(EventSystemTest, AClickNeedsReleaseOverTheSameTargetWithoutADrag) {
  // The drag threshold is 10 reference units: 5 pixels on this screen.
  struct Case {
    const char* name;
    std::vector<Vec2> moves;  // offsets from the press, in pixels
    Vec2 release;
    PointerPhase end;
    int clicks;
  };
  const Case cases[] = {
      {"still", {}, {0, 0}, PointerPhase::Up, 1},
      {"a wobble under the threshold", {{3, 0}, {0, 3}}, {1, 1}, PointerPhase::Up, 1},
      {"a drag that comes back", {{20, 0}}, {0, 0}, PointerPhase::Up, 0},
      {"released beside the button", {}, {60, 0}, PointerPhase::Up, 0},
      {"cancelled", {}, {0, 0}, PointerPhase::Cancel, 0},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  MakeButton("Ok", canvas, {}, {200, 200}, &clicks);
  for (const Case& c : cases) {
    // The cases share one button, so the count is reset and each press must be over before the
    // next begins.
    clicks = 0;
    Pointer(PointerPhase::Down, kCentre);
    for (Vec2 m : c.moves) Pointer(PointerPhase::Move, kCentre + m);
    Pointer(c.end, kCentre + c.release);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(EventSystemTest, ButtonsDoNotSwallowThePanGesture) {
  Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button* button = MakeButton("Trick", canvas, {}, {400, 400}, &clicks);
  auto pan = std::make_shared<PanGestureRecognizer>();
  float steered = 0;
  // Summing the changes makes the total independent of how many updates report it.
  pan->stateUpdated = [&](PanGestureRecognizer& p) { steered += p.DeltaX(); };
  engine.gestures().AddRecognizer(pan);

  Pointer(PointerPhase::Down, kCentre);
  EXPECT_EQ(button->state(), SelectionState::Pressed);
  EXPECT_TRUE(engine.eventSystem().IsPressOnUi(0));
  // A 400 unit button reaches 100 pixels from the centre, so the pointer is still over it after
  // 40. The click is lost to the drag, not to leaving the button.
  Pointer(PointerPhase::Move, kCentre + Vec2{40, 0});
  Pointer(PointerPhase::Up, kCentre + Vec2{40, 0});
  EXPECT_FLOAT_EQ(steered, 40);
  EXPECT_EQ(clicks, 0);  // it became a drag
  EXPECT_EQ(button->state(), SelectionState::Normal);
}

TEST_F(EventSystemTest, WhatStopsAPointerAndWhatLetsItThrough) {
  Canvas* canvas = MakeCanvas("Canvas");
  int below = 0, disabled = 0;
  MakeButton("Below", canvas, {}, {200, 200}, &below);
  Button* cover = MakeButton("Disabled", canvas, {}, {200, 200}, &disabled);
  cover->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(disabled, 0);
  EXPECT_EQ(below, 0);  // a non-interactable button still blocks

  // The disabled button has to go first, or it would block the tap and hide what the panel does.
  cover->gameObject().SetActive(false);
  RectTransform* panel = MakeRect("Panel", canvas, {}, {300, 300});
  auto* panelImage = panel->gameObject().AddComponent<Image>();
  Tap(kCentre);
  EXPECT_EQ(below, 0);  // a plain panel blocks too
  EXPECT_EQ(engine.eventSystem().RaycastTopmost(kCentre), panelImage);

  // The panel stays visible and on top, but is now skipped when looking for a hit, so the tap
  // reaches the button below.
  panelImage->SetRaycastTarget(false);
  Tap(kCentre);
  EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, AClickListenerMayDestroyItsButton) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* button = MakeButton("Close", canvas, {}, {200, 200}, nullptr);
  int after = 0;
  // The button, and the event being raised, are destroyed while its listeners are running. The
  // loop over them must stop there without touching freed memory, so the second listener is never
  // called. button dangles afterwards; the second tap finds nothing under it.
  button->onClick().Add([&] { engine.scene().DestroyImmediate(&button->gameObject()); });
  button->onClick().Add([&] { ++after; });
  Tap(kCentre);
  EXPECT_EQ(after, 0);  // the event went with its button
  EXPECT_EQ(engine.eventSystem().RaycastTopmost(kCentre), nullptr);
  Tap(kCentre);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* button = MakeButton("Play", canvas, {}, {200, 200}, nullptr);
  auto* image = button->gameObject().GetComponent<Image>();
  button->SetStateColor(SelectionState::Pressed, Color::Hex(0x808080));
  button->SetStateColor(SelectionState::Highlighted, Color::Hex(0xC0C0C0));
  image->SetColor(Color::Hex(0xFF0000));
  Pointer(PointerPhase::Down, kCentre);
  // The drawn colour is the image's colour multiplied by the tint: red 0xFF times 0x80 / 0xFF
  // gives 0x80, and the other channels stay 0.
  EXPECT_EQ(image->drawColor(), Color::Hex(0x800000));
  Pointer(PointerPhase::Move, kCentre + Vec2{200, 0});  // slid off: a release will not click
  EXPECT_EQ(button->state(), SelectionState::Highlighted);
  EXPECT_EQ(image->tint(), Color::Hex(0xC0C0C0));
  // The release ends the press away from the button, so it returns to its normal state, whose tint
  // is white and leaves the colour unchanged.
  Pointer(PointerPhase::Up, kCentre + Vec2{200, 0});
  EXPECT_EQ(image->tint(), Color::White());
  button->SetInteractable(false);
  EXPECT_EQ(image->tint(), button->StateColor(SelectionState::Disabled));
  EXPECT_EQ(image->color(), Color::Hex(0xFF0000));  // the tint never overwrites the colour
}

}  // namespace
}  // namespace engine
