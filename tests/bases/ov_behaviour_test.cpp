// The base of every game component: delayed calls in game and real time, the quit-aware
// destruction hook, the screen scale and the on-screen keyboard prompt.

#include "bases/ov_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// Drives a small component through an engine whose time moves only when a test calls Tick, so
// delays, destruction and keyboard answers can be checked frame by frame. The component reports
// its clean-up through a counter owned by the test. The keyboard tests reuse the same engine and
// add an on-screen keyboard, collecting what the prompt's action receives.
class Probe : public OVBehaviour {
 public:
  void OnDestroyNotQuitting() override {
    if (cleanUps) ++*cleanUps;
  }
  int* cleanUps = nullptr;  // outlives the probe
};

class BaseBehaviour : public ::testing::Test {
 protected:
  Probe* MakeProbe(const char* name = "probe") {
    return engine.scene().CreateGameObject(name)->AddComponent<Probe>();
  }
  // Frames of `seconds` real time until `done` or `limit` frames; returns the real time spent.
  double RunUntil(const bool& done, double seconds, int limit = 10000) {
    double spent = 0;
    // `done` is a reference, so the loop sees the flag a callback sets during Tick. The limit ends
    // the loop if the call never comes.
    for (int i = 0; i < limit && !done; ++i) {
      engine.Tick(seconds);
      spent += seconds;
    }
    return spent;
  }
  engine::LogCapture log;
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1})};
};

TEST_F(BaseBehaviour, DelayedCallsRunInGameTimeOrRealTime) {
  struct Case {
    bool unscaled;
    double expectedRealSeconds;
  };
  // At a time scale of 0.1, one game second takes 10 real seconds, or 200 frames of 0.05 s. The
  // unscaled call ignores the scale and needs 20 frames.
  for (const Case c : {Case{false, 10.0}, Case{true, 1.0}}) {
    engine.time().SetTimeScale(0.1f);
    Probe* probe = MakeProbe();
    int calls = 0;
    bool done = false;
    probe->InvokeCallback(1.0f, [&] { ++calls, done = true; }, c.unscaled);
    const double spent = RunUntil(done, 0.05);
    // The tolerance is one 0.05 s frame plus a little for rounding, since a call can only land on
    // a frame.
    EXPECT_NEAR(spent, c.expectedRealSeconds, 0.051) << "unscaled " << c.unscaled;
    // One more frame would expose a call that repeats.
    engine.Tick(0.05);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(BaseBehaviour, AZeroDelayRunsOnALaterFrameNeverInsideTheCall) {
  Probe* probe = MakeProbe();
  int calls = 0;
  probe->InvokeCallback(0.0f, [&] { ++calls; }, false);
  EXPECT_EQ(calls, 0);
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(BaseBehaviour, DeactivatingOrDestroyingTheOwnerDropsTheCall) {
  Probe* deactivated = MakeProbe("deactivated");
  Probe* destroyed = MakeProbe("destroyed");
  int calls = 0;
  deactivated->InvokeCallback(0.5f, [&] { ++calls; }, false);
  destroyed->InvokeCallback(0.5f, [&] { ++calls; }, true);
  // Both calls are still pending after 0.1 s. The 20 frames further down add 2 s, well past the
  // 0.5 s delay, and the two owners cover both clocks.
  engine.Tick(0.1);
  deactivated->gameObject().SetActive(false);
  engine.scene().Destroy(&destroyed->gameObject());
  for (int i = 0; i < 20; ++i) engine.Tick(0.1);
  EXPECT_EQ(calls, 0);
  deactivated->gameObject().SetActive(true);
  for (int i = 0; i < 20; ++i) engine.Tick(0.1);
  EXPECT_EQ(calls, 0) << "a dropped call does not come back with the object";
}

TEST_F(BaseBehaviour, ScreenScaleAgainstThePortraitReference) {
  platform::HeadlessPlatform headless(engine);
  Probe* probe = MakeProbe();
  headless.Resize(1080, 1920);
  // The reference is 1248 x 2688: 1080 / 1248 = 0.8653846 and 1920 / 2688 = 0.7142857.
  EXPECT_NEAR(probe->ScreenScaleW(), 0.8653846f, 1e-6f);
  EXPECT_NEAR(probe->ScreenScaleH(), 0.7142857f, 1e-6f);
  headless.Resize(1248, 2688);
  EXPECT_FLOAT_EQ(probe->ScreenScaleW(), 1.0f);
  EXPECT_FLOAT_EQ(probe->ScreenScaleH(), 1.0f);
}

TEST_F(BaseBehaviour, CleanUpRunsOnOrdinaryDestructionOnlyNotAtShutdown) {
  int ordinary = 0;
  MakeProbe("ordinary")->cleanUps = &ordinary;
  engine.scene().DestroyImmediate(engine.scene().Find("ordinary"));
  EXPECT_EQ(ordinary, 1);

  int atShutdown = 0;
  MakeProbe("shutdown")->cleanUps = &atShutdown;
  // Quit must come before the destruction: the object is destroyed just as above, and only the
  // quitting state keeps the hook from running.
  engine.Quit();
  engine.scene().DestroyImmediate(engine.scene().Find("shutdown"));
  EXPECT_EQ(atShutdown, 0);
}

class KeyboardPromptTest : public BaseBehaviour {
 protected:
  void Open() {
    // The action stores each answer it gets, so the vector shows both the text and the number of
    // calls. The final 5 is the character limit.
    probe->OpenKeyboard([this](const std::string& text) { answers.push_back(text); }, "Rider", KeyboardType::Default,
                        false, false, false, false, "Your name", 5);
  }
  // The base fixture's engine is already built when these members are initialised, and the
  // keyboard exists before a test opens a prompt.
  OnScreenKeyboard* keyboard = engine.scene().CreateGameObject("keyboard")->AddComponent<OnScreenKeyboard>();
  Probe* probe = MakeProbe();
  std::vector<std::string> answers;
};

TEST_F(KeyboardPromptTest, AConfirmedEntryCallsTheActionOnceWithTheFinalText) {
  Open();
  ASSERT_NE(keyboard->current(), nullptr);
  EXPECT_EQ(keyboard->current()->text(), "Rider");
  EXPECT_EQ(keyboard->current()->options().textPlaceholder, "Your name");
  engine.Tick(1.0 / 60.0);
  EXPECT_TRUE(answers.empty()) << "nothing before the user answers";
  ASSERT_TRUE(keyboard->Confirm("Marinère"));  // cut to 5 characters, not 5 bytes
  // The extra frames would show a second delivery of the same answer.
  for (int i = 0; i < 3; ++i) engine.Tick(1.0 / 60.0);
  EXPECT_EQ(answers, std::vector<std::string>{"Marin"});
}

TEST_F(KeyboardPromptTest, CancelledLostOrUnavailablePromptsCallNothing) {
  Open();
  keyboard->Cancel();
  // Each prompt gets a frame after it ends, so an answer sent by mistake would have time to
  // arrive.
  engine.Tick(1.0 / 60.0);
  Open();
  keyboard->LoseFocus();
  engine.Tick(1.0 / 60.0);
  keyboard->SetAvailable(false);
  Open();
  EXPECT_EQ(keyboard->current(), nullptr);
  engine.Tick(1.0 / 60.0);
  EXPECT_TRUE(answers.empty());
}

TEST_F(KeyboardPromptTest, ANewPromptCancelsTheOpenOne) {
  Open();
  // Taken before the second Open, because current() then refers to the new prompt and the first
  // one's status could not be read through it.
  auto first = keyboard->current();
  Open();
  EXPECT_EQ(first->status(), KeyboardStatus::Canceled);
  keyboard->Confirm("Ok");
  engine.Tick(1.0 / 60.0);
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(answers, std::vector<std::string>{"Ok"});
}

}  // namespace
}  // namespace Orvane
