/*
 * Checks that input is queued first and becomes visible at the next frame. Some tests drive Input
 * directly, with BeginFrame marking the start of a frame, and others go through an Engine and a
 * headless platform whose Step runs one. Events that make no sense, and empty screen sizes, must
 * leave the state as it was and log one problem.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"

namespace engine {
namespace {

TEST(Input, OddPointerEventsAreDroppedWithOneLineEach) {
  struct Case {
    const char* name;
    PointerEvent event;
    const char* why;
  };
  // Each row is queued while pointer 0 is held at (1, 1). Pointer 7 was never pressed, while the
  // NAN row moves the held pointer, so its position alone is the reason to drop it.
  const Case cases[] = {
      {"move of a pointer never down", {PointerPhase::Move, 7, {1, 1}}, "not down"},
      {"up of a pointer never down", {PointerPhase::Up, 7, {1, 1}}, "not down"},
      {"second down of a held pointer", {PointerPhase::Down, 0, {2, 2}}, "already down"},
      {"position not a number", {PointerPhase::Move, 0, {NAN, 3}}, "not a number"},
  };
  for (const Case& c : cases) {
    Input input;
    LogCapture log;
    input.QueuePointer({PointerPhase::Down, 0, {1, 1}});
    input.QueuePointer(c.event);
    input.QueuePointer({PointerPhase::Up, 0, {4, 4}});
    input.BeginFrame();
    // The good Down and Up survive around the dropped event. The size is asserted first because
    // the next line indexes the list.
    ASSERT_EQ(input.pointerEvents().size(), 2u) << c.name;
    EXPECT_EQ(input.pointerEvents()[1].phase, PointerPhase::Up) << c.name;
    EXPECT_EQ(log.Problems(), 1) << c.name;
    EXPECT_TRUE(log.Contains(c.why)) << c.name << ": " << log.Joined();
  }
}

TEST(Input, HeldPointersFollowTheStreamAcrossFrames) {
  Input input;
  input.QueuePointer({PointerPhase::Down, 1, {10, 20}});
  input.QueuePointer({PointerPhase::Down, 2, {30, 40}});
  input.BeginFrame();
  input.QueuePointer({PointerPhase::Move, 1, {15, 25}});
  // A cancel releases the pointer just as an up would, so only pointer 1 stays held.
  input.QueuePointer({PointerPhase::Cancel, 2, {30, 40}});
  input.BeginFrame();
  ASSERT_EQ(input.heldPointers().size(), 1u);
  EXPECT_EQ(input.heldPointers()[0].id, 1);
  EXPECT_EQ(input.heldPointers()[0].position, (Vec2{15, 25}));
  // The press position stays at the start while position follows the moves.
  EXPECT_EQ(input.heldPointers()[0].downPosition, (Vec2{10, 20}));
  // With nothing queued, the new frame clears the events of the last one.
  input.BeginFrame();
  EXPECT_TRUE(input.pointerEvents().empty());
}

TEST(Input, KeyDownLastsExactlyTheFrameAfterItWasQueued) {
  Engine engine;
  platform::HeadlessPlatform platform(engine);
  platform.InjectKey(Key::Escape);
  EXPECT_FALSE(engine.input().GetKeyDown(Key::Escape));
  platform.Step();
  EXPECT_TRUE(engine.input().GetKeyDown(Key::Escape));
  EXPECT_FALSE(engine.input().GetKeyDown(Key::Space));
  platform.Step();
  EXPECT_FALSE(engine.input().GetKeyDown(Key::Escape));
}

TEST(Input, TypedTextIsTheFramesInTheOrderItCame) {
  Input input;
  input.QueueText("Zo");
  // These two bytes are the UTF-8 form of one accented letter and must arrive unchanged and in
  // order.
  input.QueueText("\xC3\xA9");
  EXPECT_EQ(input.typedText(), "") << "queued text waits for the next frame";
  input.BeginFrame();
  EXPECT_EQ(input.typedText(), "Zo\xC3\xA9");
  input.BeginFrame();
  EXPECT_EQ(input.typedText(), "");
  EXPECT_FALSE(input.textInputWanted());
  input.SetTextInputWanted(true);
  EXPECT_TRUE(input.textInputWanted());
}

TEST(Input, ScreenSizeComesFromThePlatformAndRefusesEmptySizes) {
  Engine engine;
  platform::HeadlessPlatform platform(engine);
  // The platform has already set its size by the time its constructor returns, with no Step
  // needed.
  EXPECT_EQ(engine.input().screenSize(), (ScreenSize{585, 1263}));
  LogCapture log;
  // One zero side is enough to refuse the size, and the earlier one stays.
  engine.input().SetScreenSize({0, 100});
  EXPECT_EQ(engine.input().screenSize(), (ScreenSize{585, 1263}));
  EXPECT_EQ(log.Problems(), 1);
}

}  // namespace
}  // namespace engine
