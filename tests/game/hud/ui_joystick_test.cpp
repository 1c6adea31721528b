// The joystick, floating and static, on a full-size and a half-size screen.
#include "game/ui/ui_joystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// Drives the joystick control through injected pointer events in a headless engine and checks what
// the player would see and what the game would receive. A fixture builds the control under a
// canvas and records every onMove call in order, so a test can compare the recorded vectors and
// actions with the positions of the two images. One test drags past the radius for both modes and
// two screen heights, one feeds touches around a deactivation, and one destroys the control and
// counts the gesture recognisers.
struct Move {
  engine::Vec2 v;
  UiJoystick::e_Action action;
};

class Stick {
 public:
  // The width follows the height at 1248:2688, so a height of 1344 gives a width of 624 and both
  // screens have the same shape.
  Stick(int screenHeight, bool isStatic)
      : platform(engine, {.frameSeconds = 0.02, .screenWidth = screenHeight * 1248 / 2688, .screenHeight = screenHeight}) {
    engine::GameObject* canvas = engine.scene().CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    control = engine.scene().CreateGameObject("Joystick", &canvas->transform());
    // The control stays inactive until its mode, images and listener are set, so that its
    // activation already finds them in place.
    control->SetActive(false);
    control->AddComponent<engine::RectTransform>();
    base = Image(control, "Bg");
    knob = Image(control, "Point");
    stick = control->AddComponent<UiJoystick>();
    stick->isStatic = isStatic;
    stick->iBg = base;
    stick->iPoint = knob;
    stick->onMove().Add([this](engine::Vec2 v, UiJoystick::e_Action a) { moves.push_back({v, a}); });
    control->SetActive(true);
  }
  engine::Image* Image(engine::GameObject* parent, const char* name) {
    engine::GameObject* o = engine.scene().CreateGameObject(name, &parent->transform());
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    return o->AddComponent<engine::Image>();
  }
  // The result is compared directly with pointer coordinates, so the tests rely on canvas
  // positions being screen pixels.
  static engine::Vec2 At(const engine::Image* i) { return i->gameObject().GetComponent<engine::RectTransform>()->position(); }
  void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
    platform.InjectPointer(phase, 0, at.x, at.y);
    // One frame per event lets the control handle each phase before the next is injected.
    platform.Step();
  }

  // The engine must be declared before the platform, whose constructor takes it; members are built
  // in this order and destroyed in reverse.
  engine::Engine engine{engine::testing::WithTestBackends({})};
  platform::HeadlessPlatform platform;
  engine::GameObject* control = nullptr;
  engine::Image* base = nullptr;
  engine::Image* knob = nullptr;
  UiJoystick* stick = nullptr;
  std::vector<Move> moves;
};

constexpr float kEps = 1e-3f;

TEST(UiJoystick, DragOfOneAndAHalfRadiiInBothModesOnTwoScreenSizes) {
  struct Case {
    int screenHeight;
    bool isStatic;
    float radius;          // pixels
    float baseX;           // where the base ends, relative to the touch-down
    float moveLength;      // of the last onMove vector
  };
  // At height 2688 the finger moves 1.5 * 200 = 300 px. The floating base follows by 300 - 200 =
  // 100 and the vector has length 1; the static base stays and the vector is 300 / 200 = 1.5.
  const Case cases[] = {
      {2688, false, 200, 100, 1},  // dragged along 200 px behind the finger
      {2688, true, 200, 0, 1.5f},  // the base stays; the vector is not limited
      {1344, false, 100, 50, 1},
      {1344, true, 100, 0, 1.5f},
  };
  for (const Case& c : cases) {
    Stick s(c.screenHeight, c.isStatic);
    EXPECT_FLOAT_EQ(s.stick->GetMaxDistance(), c.radius);
    EXPECT_FALSE(s.base->gameObject().activeSelf()) << "hidden until a touch";
    const engine::Vec2 down{200, 300};
    s.Pointer(engine::PointerPhase::Down, down);
    EXPECT_TRUE(s.base->gameObject().activeSelf());
    s.Pointer(engine::PointerPhase::Move, down + engine::Vec2{c.radius * 1.5f, 0});
    EXPECT_NEAR(Stick::At(s.base).x, down.x + c.baseX, kEps) << c.screenHeight << " static " << c.isStatic;
    EXPECT_NEAR(Stick::At(s.knob).x, down.x + c.baseX + c.radius, kEps) << "the knob stops at the radius";
    // The touch-down alone raises BEGAN with a zero vector, so one drag step makes two calls.
    ASSERT_EQ(s.moves.size(), 2u);
    EXPECT_EQ(s.moves[0].action, UiJoystick::e_Action::BEGAN);
    EXPECT_NEAR(s.moves[0].v.Length(), 0, kEps);
    EXPECT_EQ(s.moves[1].action, UiJoystick::e_Action::EXECUTING);
    EXPECT_NEAR(s.moves[1].v.x, c.moveLength, kEps) << c.screenHeight << " static " << c.isStatic;
    s.Pointer(engine::PointerPhase::Up, down + engine::Vec2{c.radius * 1.5f, 0});
    ASSERT_EQ(s.moves.size(), 3u);
    EXPECT_EQ(s.moves[2].action, UiJoystick::e_Action::ENDED);
    EXPECT_FALSE(s.base->gameObject().activeSelf());
  }
}

TEST(UiJoystick, TouchesWhileInactiveRaiseNothingAndAnEndWithoutABeginIsIgnored) {
  Stick s(2688, false);
  s.control->SetActive(false);
  s.Pointer(engine::PointerPhase::Down, {100, 100});  // began while inactive: not taken
  s.control->SetActive(true);
  s.Pointer(engine::PointerPhase::Move, {150, 100});
  s.Pointer(engine::PointerPhase::Up, {150, 100});  // ends a touch the control never began
  for (const Move& m : s.moves) EXPECT_NE(m.action, UiJoystick::e_Action::ENDED);
  EXPECT_FALSE(s.base->gameObject().activeSelf());
}

TEST(UiJoystick, RecogniserLeavesTheGesturesWithTheControl) {
  Stick s(2688, false);
  // The count is compared with its own earlier value, so other recognisers in the engine do not
  // matter.
  const int before = s.engine.gestures().recognizerCount();
  s.engine.scene().Destroy(s.control);
  s.platform.Step();
  EXPECT_EQ(s.engine.gestures().recognizerCount(), before - 1);
}

}  // namespace
}  // namespace Orvane
