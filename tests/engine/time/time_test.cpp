// The fixed-step accumulator and the clocks.

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

struct StepCounter : Component {
  int fixed = 0;
  float lastFixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // Read inside the step, where the clock's delta is the length of the fixed step and not that
    // of the frame.
    lastFixedDelta = engine()->time().deltaTime();
  }
};

TEST(Time, FixedStepsFollowScaledTime) {
  // The expected steps are frame x frames x scale / step. In the slow-motion row, 60 frames of
  // 1/60 s at 0.1 give 0.1 s of game time, and 0.1 / 0.002 = 50.
  struct Case {
    double frame;
    int frames;
    float scale;
    float step;
    int expectedSteps;
  } cases[] = {
      {0.02, 50, 1, 0.02f, 50},         // exactly one step per frame, none lost to rounding
      {1.0 / 60, 60, 1, 0.02f, 50},     // 60 fps over one second
      {1.0 / 60, 60, 0.1f, 0.002f, 50}, // slow motion with the step shortened alike
      {1.0 / 60, 60, 0.5f, 0.02f, 25},
      {1.0 / 60, 60, 0, 0.02f, 0},      // frozen
      {0.5, 2, 1, 0.02f, 50},           // long frames catch up
      {0.007, 1000, 1, 0.02f, 350},     // odd frame times
  };
  for (const Case& c : cases) {
    // A new engine for each case, so that no leftover time carries over into the next.
    Engine engine;
    auto* counter = engine.scene().CreateGameObject("c")->AddComponent<StepCounter>();
    engine.time().SetTimeScale(c.scale);
    engine.time().SetFixedDeltaTime(c.step);
    for (int i = 0; i < c.frames; ++i) engine.Tick(c.frame);
    EXPECT_EQ(counter->fixed, c.expectedSteps) << c.frame << " x" << c.scale;
    // Without a step the recorded delta is still its initial 0, so there is nothing to compare.
    if (c.expectedSteps) {
      EXPECT_FLOAT_EQ(counter->lastFixedDelta, c.step);
    }
    EXPECT_NEAR(engine.time().unscaledTime(), c.frame * c.frames, 1e-9);
    EXPECT_NEAR(engine.time().time(), c.frame * c.frames * c.scale, 1e-6);
  }
}

TEST(Time, ScaleZeroGivesZeroDeltaAndKeepsRealTime) {
  Engine engine;
  engine.time().SetTimeScale(0);
  engine.Tick(0.1);
  EXPECT_EQ(engine.time().deltaTime(), 0);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.1f);
  // A frozen frame still counts as a frame.
  EXPECT_EQ(engine.time().frameCount(), 1);
  // A negative scale is clamped to 0, so time cannot run backwards.
  engine.time().SetTimeScale(-3);
  EXPECT_EQ(engine.time().timeScale(), 0);
}

TEST(Time, HoldsStopTimeUntilTheLastIsReleasedThenThePaceAsLastSetRuns) {
  Engine engine;
  auto* counter = engine.scene().CreateGameObject("c")->AddComponent<StepCounter>();
  Time& time = engine.time();
  time.Hold(TimeHold::ApplicationHidden);
  time.Hold(TimeHold::FullScreenAd);
  time.Hold(TimeHold::FullScreenAd);  // holding twice is holding once
  time.SetTimeScale(0.1f);            // the pace changes while held
  engine.Tick(0.1);
  EXPECT_EQ(time.timeScale(), 0);
  EXPECT_EQ(time.deltaTime(), 0);
  EXPECT_EQ(counter->fixed, 0);
  // The holds are independent: time stays stopped while one remains.
  time.Release(TimeHold::ApplicationHidden);
  EXPECT_EQ(time.timeScale(), 0) << "the ad still holds it";
  EXPECT_TRUE(time.IsHeld(TimeHold::FullScreenAd));
  time.Release(TimeHold::FullScreenAd);
  // Releasing a hold that is no longer held changes nothing.
  time.Release(TimeHold::FullScreenAd);
  EXPECT_FLOAT_EQ(time.timeScale(), 0.1f);
  EXPECT_FLOAT_EQ(time.pace(), 0.1f);
  // The tick during the hold added no game time, so the total is 0.2 x 0.1 = 0.02 s, which is
  // exactly one step.
  engine.Tick(0.2);
  EXPECT_NEAR(time.time(), 0.02, 1e-6);
  EXPECT_EQ(counter->fixed, 1);
}

TEST(Time, MaximumDeltaCapsGameTimeOnly) {
  Engine engine;
  engine.time().SetMaximumDeltaTime(0.25f);
  // The 2 s frame is cut to 0.25 s of game time. At 0.02 s a step that makes 12 steps, with 0.01 s
  // left over, while the unscaled clock takes the full 2 s.
  engine.Tick(2.0);
  EXPECT_NEAR(engine.time().time(), 0.25, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime(), 2.0, 1e-9);
  EXPECT_EQ(engine.time().fixedStepCount(), 12);
}

}  // namespace
}  // namespace engine
