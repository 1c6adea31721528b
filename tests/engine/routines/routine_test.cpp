// Routines: waits, ownership and stopping.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

struct Owner : Component {};

// The first increment happens inside Start and the others one per frame. With 3 frames the counter
// reads 1 after Start, 2 and 3 after the next two ticks, and the third tick ends the loop. The
// counter must outlive the routine.
Routine CountFrames(int* counter, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++*counter;
    co_await WaitNextFrame{};
  }
}

// Takes the clock by pointer because it is read on resuming, not when the routine is created.
Routine WaitThenMark(float seconds, bool real, double* firedAt, const Time* time) {
  if (real) {
    co_await WaitRealSeconds{seconds};
  } else {
    co_await WaitSeconds{seconds};
  }
  *firedAt = real ? time->unscaledTime() : time->time();
}

struct Fixture : ::testing::Test {
  Engine engine;
  // Needs engine to be built first, so it has to stay below it.
  Owner* owner = engine.scene().CreateGameObject("owner")->AddComponent<Owner>();
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
};

TEST_F(Fixture, RunsToTheFirstWaitThenOncePerFrame) {
  int count = 0;
  engine.routines().Start(*owner, CountFrames(&count, 3));
  EXPECT_EQ(count, 1);
  Frames(1);
  EXPECT_EQ(count, 2);
  Frames(5);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(Fixture, GameTimeWaitsStretchWithTheScaleAndRealTimeWaitsDoNot) {
  double game = -1, real = -1;
  engine.routines().Start(*owner, WaitThenMark(1.0f, false, &game, &engine.time()));
  engine.routines().Start(*owner, WaitThenMark(1.0f, true, &real, &engine.time()));
  // Set after both routines began waiting, and it still counts. Each 0.1 second frame adds 0.05 of
  // game time, so 1 second of it takes 20 frames, while the real wait ends after 10.
  engine.time().SetTimeScale(0.5f);
  Frames(10);
  EXPECT_LT(game, 0);
  EXPECT_NEAR(real, 1.0, 1e-9);
  Frames(10);
  EXPECT_NEAR(game, 1.0, 1e-9);
}

TEST_F(Fixture, ZeroDelayNeverRunsInTheSchedulingCall) {
  int calls = 0;
  engine.routines().Delay(*owner, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(Fixture, EndOfFrameAndPredicateWaits) {
  struct Late : Component {
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("late"); }
  };
  std::vector<std::string> log;
  engine.scene().CreateGameObject("late")->AddComponent<Late>()->log = &log;
  Frames(1);
  log.clear();
  bool flag = false;
  // State is passed as parameters, which a coroutine copies into its own frame; captures would
  // stay behind in the lambda object.
  auto endOfFrame = [](std::vector<std::string>* out) -> Routine {
    co_await WaitEndOfFrame{};
    out->push_back("end");
  };
  auto until = [](std::vector<std::string>* out, bool* f) -> Routine {
    co_await WaitUntil{[f] { return *f; }};
    out->push_back("until");
  };
  engine.routines().Start(*owner, endOfFrame(&log));
  engine.routines().Start(*owner, until(&log, &flag));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
  flag = true;
  Frames(1);
  // The predicate is tested before LateUpdate in the frame, hence "until" ahead of the second
  // "late".
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end", "until", "late"}));
}

TEST_F(Fixture, StopsWhenTheOwnerIsDisabledOrDestroyed) {
  int a = 0, b = 0;
  engine.routines().Start(*owner, CountFrames(&a, 100));
  Owner* other = engine.scene().CreateGameObject("other")->AddComponent<Owner>();
  engine.routines().Start(*other, CountFrames(&b, 100));
  Frames(2);
  owner->SetEnabled(false);
  engine.scene().Destroy(&other->gameObject());
  Frames(1);
  owner->SetEnabled(true);  // re-enabling does not bring the routine back
  Frames(3);
  // One step in Start and two in the frames before disabling make 3.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);  // its last frame still ran before the end-of-frame destroy
  EXPECT_EQ(engine.routines().count(), 0);
  // A disabled owner cannot start routines.
  owner->SetEnabled(false);
  // The refused routine does not even take its first step: calling CountFrames only creates it,
  // and Start is what runs the body.
  EXPECT_FALSE(engine.routines().Start(*owner, CountFrames(&a, 1)));
  EXPECT_EQ(a, 3);
}

TEST_F(Fixture, ARoutineMayStopItselfOrDisableItsOwner) {
  int ticks = 0;
  auto selfStop = [](Owner* o, int* t) -> Routine {
    for (;;) {
      // Start makes this 1 and the first frame makes it 2. The routine is still running when its
      // owner is disabled, so it goes on to the next wait and is not resumed from there.
      if (++*t == 2) o->SetEnabled(false);
      co_await WaitNextFrame{};
    }
  };
  engine.routines().Start(*owner, selfStop(owner, &ticks));
  Frames(5);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(Fixture, ExceptionsEndTheRoutineWithOneLogLine) {
  LogCapture log;
  auto thrower = []() -> Routine {
    // Waits first, so that the exception is raised during a tick and not inside Start.
    co_await WaitNextFrame{};
    throw std::runtime_error("boom");
  };
  engine.routines().Start(*owner, thrower());
  // The second frame shows that the failed routine is neither resumed nor logged again.
  Frames(2);
  EXPECT_EQ(log.Count("boom"), 1);
  EXPECT_EQ(engine.routines().count(), 0);
}

}  // namespace
}  // namespace engine
