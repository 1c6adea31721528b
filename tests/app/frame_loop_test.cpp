/*
 * Runs FrameLoop on the headless front end, whose fixed time step makes frame counts and clock
 * readings predictable. Each run gets a fresh LoopRun, whose engine, front end and session are
 * passed to a loop with the limits under test. The loop is then advanced by RunFrame or Run until
 * a limit, a stop request or the last shot ends it.
 */
#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "platform/headless/headless_platform.h"

namespace app {
namespace {

// The loop driving the headless front end, with a session that asks for nothing.
struct LoopRun {
  // A step of 0.25 s is exact in binary, so adding it up brings no rounding error and a limit of
  // 1.0 s falls exactly on the fourth frame.
  explicit LoopRun(double frameSeconds = 0.25) : headless(engine, {.frameSeconds = frameSeconds}) {
    std::string error;
    session = PlaySession::Open(Options{}, error);
  }
  // Declared before the front end, which is constructed from it, and so destroyed after it.
  engine::Engine engine;
  platform::HeadlessPlatform headless;
  std::unique_ptr<PlaySession> session;
};

TEST(FrameLoop, StopsAtTheFirstLimitReachedAndTicksWholeFrames) {
  struct Case {
    const char* what;
    FrameLimits limits;
    std::int64_t frames;
  };
  // In the third case 0.5 s is two steps of 0.25 s, well before nine frames. A limit of 0 frames
  // is set and already reached, so nothing ticks.
  const Case cases[] = {
      {"frames", {.frames = 5}, 5},
      {"real seconds by the front end's clock", {.seconds = 1.0}, 4},
      {"the sooner of both", {.frames = 9, .seconds = 0.5}, 2},
      {"no frame at all", {.frames = 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopRun run;
    FrameLoop loop(run.headless, run.engine, *run.session, c.limits);
    loop.Run();
    EXPECT_EQ(loop.frames(), c.frames);
    EXPECT_EQ(run.engine.time().frameCount(), c.frames);
    EXPECT_DOUBLE_EQ(run.engine.time().unscaledTime(), 0.25 * static_cast<double>(c.frames));
    EXPECT_TRUE(loop.limitReached());
    EXPECT_EQ(loop.exitCode(), 0);
  }
}

TEST(FrameLoop, AStopRequestEndsTheRunBeforeTheNextFrameAndTheLoopStaysOver) {
  LoopRun run;
  bool stop = false;
  FrameLoop loop(run.headless, run.engine, *run.session, {.frames = 100}, [&stop] { return stop; });
  EXPECT_TRUE(loop.RunFrame());
  EXPECT_TRUE(loop.RunFrame());
  stop = true;
  EXPECT_FALSE(loop.RunFrame());
  // Withdrawing the request shows that the loop itself remembers having ended.
  stop = false;
  EXPECT_FALSE(loop.RunFrame()) << "a run that ended does not start again";
  EXPECT_EQ(loop.frames(), 2);
  EXPECT_EQ(run.engine.time().frameCount(), 2);
  EXPECT_FALSE(loop.limitReached());
}

TEST(FrameLoop, ScreenshotModeLandsTheGameClockOnEachShotAndGoesOnPastOneNotWritten) {
  LoopRun run;
  // At half speed 0.3 s of game time takes 0.6 s of real time, 36 frames of 1/60 s, and the 0.2 s
  // to the second shot takes 24 more: the 60 expected below, the single RunFrame included.
  run.engine.time().SetTimeScale(0.5f);
  FrameLoop loop(run.headless, run.engine, *run.session,
                 {.screenshots = {{0.3, "/tmp/first.png"}, {0.5, "/tmp/second.png"}}});
  engine::LogCapture log;
  EXPECT_TRUE(loop.RunFrame());
  loop.Run();
  // 1/60 s frames of real time at half speed, the last before each shot shorter.
  EXPECT_NEAR(run.engine.time().time(), 0.5, 1e-9);
  EXPECT_EQ(loop.frames(), 60);
  // A shot that could not be written does not end the run, but it shows in the exit code.
  EXPECT_EQ(loop.exitCode(), 1);
  EXPECT_TRUE(log.Contains("a headless run draws nothing; '/tmp/first.png' not written")) << log.Joined();
  EXPECT_TRUE(log.Contains("a headless run draws nothing; '/tmp/second.png' not written")) << log.Joined();
  EXPECT_EQ(log.Problems(), 2);
}

TEST(FrameLoop, AScreenshotRunStoppedBeforeAShotWritesNeitherItNorTheLaterOnes) {
  LoopRun run;
  int asked = 0;
  // The first three answers are false and the fourth is true, so three frames of 1/60 s run, about
  // 0.05 s, short of the first shot at 0.1 s. One log line then covers both shots.
  FrameLoop loop(run.headless, run.engine, *run.session, {.screenshots = {{0.1, "/tmp/a.png"}, {0.2, "/tmp/b.png"}}},
                 [&asked] { return ++asked > 3; });
  engine::LogCapture log;
  loop.Run();
  EXPECT_EQ(loop.frames(), 3);
  EXPECT_EQ(log.Count("not written"), 1) << log.Joined();
  EXPECT_TRUE(log.Contains("before the shot at 0.100000 s ('/tmp/a.png' and any later shot not written)")) << log.Joined();
}

}  // namespace
}  // namespace app
