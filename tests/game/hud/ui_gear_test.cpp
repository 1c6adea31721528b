// The gear lever's H-pattern moves with a driven clock, its lookups and its speed badge.
#include "game/ui/ui_gear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// A 1248 x 2688 screen: one reference unit is one pixel, and the canvas centre is (624, 1344).
// The positions: neutral "0" at the centre, gears 1, 3, 5 in the top row, 2, 4, 6 in the
// bottom row, in three columns 200 px apart.
class GearTest : public ::testing::Test {
 protected:
  // Builds the hierarchy by the names UiGear looks up, keeping the root inactive until the
  // children and the listener are in place. Adding UiGear to an active object would wake it before
  // the test could subscribe.
  void SetUp() override {
    canvas = engine.scene().CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    gearObject = engine.scene().CreateGameObject("Gear", &canvas->transform());
    gearObject->SetActive(false);  // created whole, then woken
    Rect(gearObject, {0, 0});
    engine::GameObject* positions = Child(gearObject, "GPositions", {0, 0});
    AddButton(positions, "0", {0, 0});
    // Integer division pairs the gears by column: 1 and 2 give index 0, 3 and 4 give 1, 5 and 6
    // give 2. Gear 6 thus has (6 - 1) / 2 = 2, x = 200, and being even it sits at y = -300.
    const float columns[] = {-200, 0, 200};
    for (int gear = 1; gear <= 6; ++gear)
      AddButton(positions, std::to_string(gear), {columns[(gear - 1) / 2], gear % 2 ? 300.0f : -300.0f});
    knob = Child(gearObject, "ILever", {0, 0})->AddComponent<engine::Image>();
    engine::GameObject* badge = Child(gearObject, "IKmh", {0, 500});
    badge->AddComponent<engine::Image>();
    speed = Child(badge, "TKmh", {0, 0})->AddComponent<engine::Text>();
    gear = gearObject->AddComponent<UiGear>();
    gear->onChange().Add([this](int g) { changes.push_back(g); });  // listens before waking
    gearObject->SetActive(true);
  }

  engine::RectTransform* Rect(engine::GameObject* o, engine::Vec2 at) {
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetAnchoredPosition(at);
    r->SetSizeDelta({80, 80});
    return r;
  }
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vec2 at) {
    engine::GameObject* o = engine.scene().CreateGameObject(name, &parent->transform());
    Rect(o, at);
    return o;
  }
  void AddButton(engine::GameObject* parent, const std::string& name, engine::Vec2 at) {
    engine::GameObject* o = Child(parent, name, at);
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
  }
  // Allows 0.05 px of float error from the tween and layout arithmetic.
  static bool Near(engine::Vec2 a, engine::Vec2 b) { return (a - b).Length() < 0.05f; }
  engine::Vec2 KnobAt() const { return knob->gameObject().GetComponent<engine::RectTransform>()->position(); }
  // Turns an offset from neutral into screen pixels, for tapping and for comparing with KnobAt:
  // {0, 300} becomes (624, 1644).
  engine::Vec2 Centre(engine::Vec2 offset) const { return engine::Vec2{624, 1344} + offset; }
  void Tap(engine::Vec2 at) {
    platform.Tap(at.x, at.y);
  }
  /// Steps `seconds` of game time in frames of 0.01 s.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count. Plain truncation could lose a frame when a
    // product such as 0.29 * 100 lands just below a whole number.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) platform.Step();
  }

  engine::Engine engine{engine::testing::WithTestBackends({})};
  platform::HeadlessPlatform platform{engine, {.frameSeconds = 0.01, .screenWidth = 1248, .screenHeight = 2688}};
  engine::GameObject* canvas = nullptr;
  engine::GameObject* gearObject = nullptr;
  engine::Image* knob = nullptr;
  engine::Text* speed = nullptr;
  UiGear* gear = nullptr;
  std::vector<int> changes;
};

TEST_F(GearTest, SameColumnIsOneLegAndTheGearIsAnnouncedAtOnce) {
  Tap(Centre({0, 300}));  // gear 3, straight up from neutral
  EXPECT_EQ(changes, std::vector<int>{3});
  Run(0.05);
  // At half time OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way, about 225 of the 300 px, so
  // the bound of 100 leaves a wide margin.
  EXPECT_GT(KnobAt().y, Centre({0, 0}).y + 100) << "past halfway through the 0.1 s leg (OutQuad)";
  EXPECT_LT(KnobAt().y, Centre({0, 300}).y);
  EXPECT_FLOAT_EQ(KnobAt().x, Centre({0, 0}).x);
  // Brings the total to 0.11 s, one frame beyond the end of the leg.
  Run(0.06);
  EXPECT_TRUE(Near(KnobAt(), Centre({0, 300})));
}

TEST_F(GearTest, AnotherColumnGoesThroughTheNeutralRowThenAcrossThenToTheRow) {
  Tap(Centre({0, 300}));  // gear 3
  Run(0.2);
  gear->SetLeverPosition(6);  // bottom right: down to neutral, across, down
  // The new gear is announced before the knob has moved, so listeners don't wait for the 0.3 s of
  // travel.
  EXPECT_EQ(changes, (std::vector<int>{3, 6}));
  Run(0.1);
  EXPECT_TRUE(Near(KnobAt(), Centre({0, 0}))) << "first leg: back to the neutral row";
  Run(0.1);
  EXPECT_TRUE(Near(KnobAt(), Centre({200, 0}))) << "second leg: across to the column";
  Run(0.05);
  // Halfway through the last leg the knob must still be above the bottom row, which shows that
  // this leg is animated too.
  EXPECT_GT(KnobAt().y, Centre({0, -300}).y);
  Run(0.06);
  EXPECT_TRUE(Near(KnobAt(), Centre({200, -300}))) << "0.3 s in all";
}

TEST_F(GearTest, TappingTheRestingButtonAnnouncesAgainAndTheKnobStays) {
  gear->SetLeverPosition(1);
  // Longer than the longest shift, so the knob is at rest when its position is taken.
  Run(0.5);
  const engine::Vec2 rest = KnobAt();
  EXPECT_TRUE(Near(rest, Centre({-200, 300})));
  Tap(rest);
  Run(0.2);
  // Choosing the current gear is not filtered out: the listener hears 1 a second time although
  // nothing moves.
  EXPECT_EQ(changes, (std::vector<int>{1, 1}));
  EXPECT_TRUE(Near(KnobAt(), rest));
}

TEST_F(GearTest, LeverPositionsOutsideOneToSixAreIgnoredAndResetSnapsToNeutral) {
  // 0 and 7 are the nearest values outside the range. Neutral has a button named "0", yet it can't
  // be selected through SetLeverPosition.
  for (int bad : {0, -1, 7, 100}) gear->SetLeverPosition(bad);
  Run(0.5);
  EXPECT_TRUE(changes.empty());
  gear->SetLeverPosition(5);
  Run(0.5);
  // No frame runs between the reset and the check, so a tween back to neutral would fail here.
  gear->Reset();
  EXPECT_TRUE(Near(KnobAt(), Centre({0, 0}))) << "at once, without a tween";
}

TEST_F(GearTest, SpeedBadgeHiddenUntilTheFirstSpeed) {
  engine::GameObject* badge = engine.scene().Find("Canvas/Gear/IKmh");
  ASSERT_NE(badge, nullptr);
  // Waking hides the badge, which SetUp created active.
  EXPECT_FALSE(badge->activeSelf());
  gear->SetKmh(87);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(speed->text(), "87");
}

TEST(GearLookups, MissingChildrenAreReportedByName) {
  engine::Engine engine{engine::testing::WithTestBackends({})};
  engine::LogCapture log;
  engine::GameObject* o = engine.scene().CreateGameObject("Lever");
  auto* g = o->AddComponent<UiGear>();
  // The object is active, so adding the component runs its lookups at once and the messages are
  // already logged. Each missing name must appear exactly once, including the neutral button "0".
  for (const char* child : {"GPositions", "ILever", "IKmh", "0"})
    EXPECT_EQ(log.Count(std::string("Lever do not have object ") + child), 1) << child;
  g->SetLeverPosition(2);
  g->Reset();
  g->SetKmh(3);  // nothing to move or show, and no crash
}

}  // namespace
}  // namespace Orvane
