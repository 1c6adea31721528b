/*
 * Drives a pan recogniser through real engine frames and compares the stream of state updates it
 * sends. Each call to Frame injects one pointer event and steps once, so the updates can be
 * matched to events one by one. The tests cover the threshold before a pan begins, the choice of
 * finger, and the ways a pan can end, including removal from inside its own callback.
 */
#include "engine/input/pan_gesture_recognizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"

namespace engine {
namespace {

// One callback's worth of values, copied out at once because the recogniser's state changes with
// later events. The defaulted comparison is exact, which suits the whole-number positions used
// here.
struct Update {
  GestureState state;
  Vec2 delta, distance, focus;
  bool operator==(const Update&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print updates when a
// comparison fails, so it has to stay in the same namespace as Update.
void PrintTo(const Update& u, std::ostream* os) {
  *os << static_cast<int>(u.state) << " d(" << u.delta.x << "," << u.delta.y << ") D(" << u.distance.x << ","
      << u.distance.y << ") f(" << u.focus.x << "," << u.focus.y << ")";
}

// A pan recogniser on a headless engine that records every state update with the frame it
// arrived in.
class PanFixture : public ::testing::Test {
 protected:
  // The callback is set before the recogniser is added, so no update can be missed. It refers to
  // the fixture through this, which is why the vectors are members.
  void SetUp() override {
    pan->stateUpdated = [this](PanGestureRecognizer& p) {
      updates.push_back({p.state(), {p.DeltaX(), p.DeltaY()}, {p.DistanceX(), p.DistanceY()}, {p.FocusX(), p.FocusY()}});
      frames.push_back(engine.time().frameCount());
    };
    engine.gestures().AddRecognizer(pan);
  }
  void Frame(PointerPhase phase, float x, float y, int id = 0) {
    platform.InjectPointer(phase, id, x, y);
    platform.Step();
  }

  // The engine is declared before the platform because the platform is constructed from it.
  // Members are destroyed in reverse, so the engine also outlives the platform.
  Engine engine;
  platform::HeadlessPlatform platform{engine};
  std::shared_ptr<PanGestureRecognizer> pan = std::make_shared<PanGestureRecognizer>();
  std::vector<Update> updates;
  std::vector<std::int64_t> frames;
};

TEST_F(PanFixture, ZeroThresholdBeginsOnTouchDownAndReportsEachMovement) {
  Frame(PointerPhase::Down, 100, 200);
  Frame(PointerPhase::Move, 110, 195);
  Frame(PointerPhase::Move, 130, 195);
  Frame(PointerPhase::Up, 131, 190);
  // Delta is the step since the last event and distance is the sum since the pan began. The second
  // move goes from x 110 to 130, so delta is 20 and distance 130 - 100 = 30. The Up event moves
  // too, and its (1, -5) is included in the Ended update.
  const std::vector<Update> expected = {
      {GestureState::Began, {0, 0}, {0, 0}, {100, 200}},
      {GestureState::Executing, {10, -5}, {10, -5}, {110, 195}},
      {GestureState::Executing, {20, 0}, {30, -5}, {130, 195}},
      {GestureState::Ended, {1, -5}, {31, -10}, {131, 190}},
  };
  EXPECT_EQ(updates, expected);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3, 4}));  // delivered inside each frame's Tick
  // Ended is seen only inside the callback. Afterwards the recogniser is ready for another pan.
  EXPECT_EQ(pan->state(), GestureState::Possible);
}

TEST_F(PanFixture, ThresholdHoldsThePanUntilTheFingerHasMovedFarEnough) {
  pan->thresholdUnits = 10;
  Frame(PointerPhase::Down, 0, 0);
  Frame(PointerPhase::Move, 6, 0);
  Frame(PointerPhase::Move, 6, 7);  // 9.2 px from the start: still possible
  // The finger has travelled 6 + 7 = 13 by now, so it is the straight distance from the start that
  // counts, not the length of the path.
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(pan->state(), GestureState::Possible);
  Frame(PointerPhase::Move, 8, 7);  // 10.6 px: begins here, distances count from here
  Frame(PointerPhase::Move, 12, 7);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0], (Update{GestureState::Began, {0, 0}, {0, 0}, {8, 7}}));
  EXPECT_EQ(updates[1], (Update{GestureState::Executing, {4, 0}, {4, 0}, {12, 7}}));
}

TEST_F(PanFixture, AFingerLiftedBeforeTheThresholdGivesNoUpdate) {
  pan->thresholdUnits = 50;
  Frame(PointerPhase::Down, 0, 0);
  Frame(PointerPhase::Move, 20, 0);
  // Nothing had begun, so there is nothing to end or cancel, and the recogniser just stays ready.
  Frame(PointerPhase::Up, 20, 0);
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(pan->state(), GestureState::Possible);
}

TEST_F(PanFixture, OnlyTheFirstFingerIsTracked) {
  Frame(PointerPhase::Down, 0, 0, 1);
  Frame(PointerPhase::Down, 50, 50, 2);
  Frame(PointerPhase::Move, 90, 90, 2);
  Frame(PointerPhase::Move, 5, 0, 1);
  Frame(PointerPhase::Up, 5, 0, 1);
  Frame(PointerPhase::Move, 95, 90, 2);  // the second finger does not start a pan of its own
  // Began, Executing and Ended all belong to finger 1. Finger 2 moved both during that pan and
  // after it without adding an update.
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_EQ(updates[1].delta, (Vec2{5, 0}));
  EXPECT_EQ(updates[2].state, GestureState::Ended);
}

TEST_F(PanFixture, CancelAndRemovalEndThePanAsCancelled) {
  Frame(PointerPhase::Down, 0, 0);
  Frame(PointerPhase::Cancel, 0, 0);
  Frame(PointerPhase::Down, 0, 0);
  // The removal reports the cancel at once, with no frame stepped in between, so the fourth update
  // is already there for the next check.
  engine.gestures().RemoveRecognizer(*pan);
  ASSERT_EQ(updates.size(), 4u);
  EXPECT_EQ(updates[1].state, GestureState::Cancelled);
  EXPECT_EQ(updates[3].state, GestureState::Cancelled);
  // The pointer is still down, but the removed recogniser must no longer hear of it.
  Frame(PointerPhase::Move, 10, 0);
  EXPECT_EQ(updates.size(), 4u);
}

TEST_F(PanFixture, ACallbackMayRemoveItsRecognizerAndDropTheLastOwner) {
  // The removal calls this function again while the first call is still running. Began is
  // recorded, RemoveRecognizer sends Cancelled, and that inner call removes the recogniser a
  // second time and drops the fixture's pointer. Both calls must be able to return with the
  // recogniser still alive.
  pan->stateUpdated = [this](PanGestureRecognizer& p) {
    updates.push_back({p.state(), {}, {}, {}});
    engine.gestures().RemoveRecognizer(p);
    pan.reset();  // the gesture system keeps it alive until the call returns
  };
  Frame(PointerPhase::Down, 0, 0);
  Frame(PointerPhase::Move, 10, 0);
  ASSERT_EQ(updates.size(), 2u);  // Began, then Cancelled by the removal inside the callback
  EXPECT_EQ(updates[1].state, GestureState::Cancelled);
  EXPECT_EQ(engine.gestures().recognizerCount(), 0);
}

}  // namespace
}  // namespace engine
