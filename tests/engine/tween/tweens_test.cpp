// The manager: kills by handle, target and id; completion exactly once; destroyed targets;
// callbacks that create or kill tweens; clocks; handles that outlive their tweens; bad input.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

using TweensTest = TweenFixture;

// ---- kills ----

struct KillCase {
  const char* name;
  // Kill on a handle is not asked for a count, so those cases return 1 themselves. The others pass
  // on the manager's own count.
  std::function<int(Tweens&, Tween, GameObject*)> kill;  // returns how many it says it killed
  // Whether the kill asks for completion, which decides both the final position and the callback
  // count.
  bool complete;
};

class Kill : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

// The kill comes at 0.25 s, when the linear move has reached x = 2. A plain kill leaves the object
// there, and a completing one puts it on 8 and runs OnComplete once. The bystander has another
// target and another id, so a kill that matched too much would end it or raise the returned count.
TEST_P(Kill, EndsTheTweenAndCompletesOnlyWhenAsked) {
  const KillCase& c = GetParam();
  int completes = 0, updates = 0;
  Tween t = tweens.Move(transform, {8, 0, 0}, 1)
                .SetEase(Ease::Linear)
                .SetId("slide")
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++completes; });
  Tween bystander = tweens.Scale(engine.scene().CreateGameObject("other")->transform(), {2, 2, 2}, 1).SetId(3);
  Run(0.25);
  EXPECT_EQ(c.kill(tweens, t, object), 1);
  EXPECT_FALSE(t.IsAlive());
  EXPECT_FALSE(tweens.IsTweening(object));
  EXPECT_TRUE(bystander.IsAlive());
  EXPECT_EQ(position().x, c.complete ? 8 : 2);
  EXPECT_EQ(completes, c.complete ? 1 : 0);
  // Taken after the kill, so an update made by the completion itself is not held against it. The
  // following second is longer than the 0.75 s the tween had left, enough for a survivor to show.
  const int updatesAtKill = updates;
  Run(1);
  t.Complete();  // a second end changes nothing
  t.Kill(true);
  EXPECT_EQ(completes, c.complete ? 1 : 0);
  EXPECT_EQ(updates, updatesAtKill);
  EXPECT_EQ(position().x, c.complete ? 8 : 2);
}

// The same expectations run over three ways to find the tween, with and without completion. The
// names have no spaces, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    ByHandleTargetAndId, Kill,
    ::testing::Values(
        KillCase{"Handle", [](Tweens&, Tween t, GameObject*) { t.Kill(); return 1; }, false},
        KillCase{"HandleCompleting", [](Tweens&, Tween t, GameObject*) { t.Kill(true); return 1; }, true},
        KillCase{"Target", [](Tweens& s, Tween, GameObject* o) { return s.KillTarget(o); }, false},
        KillCase{"TargetCompleting", [](Tweens& s, Tween, GameObject* o) { return s.KillTarget(o, true); }, true},
        KillCase{"Id", [](Tweens& s, Tween, GameObject*) { return s.KillId("slide"); }, false},
        KillCase{"IdCompleting", [](Tweens& s, Tween, GameObject*) { return s.KillId("slide", true); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A string literal and a std::string with the same text are one id, hence two kills for "7", while
// the number 7 matches just its own tween. Asking again returns 0 because killed tweens are no
// longer counted.
TEST_F(TweensTest, IdsTellNamesAndNumbersApart) {
  float a = 0, b = 0, c = 0;
  tweens.To(nullptr, &a, 1, 1).SetId("7");
  tweens.To(nullptr, &b, 1, 1).SetId(7);
  tweens.To(nullptr, &c, 1, 1).SetId(std::string("7"));
  EXPECT_EQ(tweens.KillId(7), 1);
  EXPECT_EQ(tweens.KillId("7"), 2);
  EXPECT_EQ(tweens.KillId("7"), 0);
  EXPECT_EQ(tweens.KillId(TweenId{}), 0);
}

// The tween is still waiting, so completing it must first do what the end of the delay would have
// done: read the start and run OnStart. Without that start the relative offset has nothing to
// build on; with it the end is 1 + 2 = 3.
TEST_F(TweensTest, CompletingDuringTheDelayJumpsToTheEnd) {
  transform.SetPosition({1, 0, 0});
  int starts = 0, completes = 0;
  Tween t = tweens.Move(transform, {2, 0, 0}, 1).SetRelative().SetDelay(5)
                .OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
  Run(0.25);
  t.Complete();
  EXPECT_EQ(position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
}

// At 1.5 s the yoyo is halfway back, and a forever loop has no last loop to jump to. Completion
// therefore finishes the loop in progress, which ends at 0 and not at 4.
TEST_F(TweensTest, CompletingAForeverLoopEndsOnTheEndValue) {
  tweens.Move(transform, {4, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
  Run(1.5);
  EXPECT_EQ(tweens.KillAll(true), 1);
  EXPECT_EQ(position(), Vec3{});  // the end of the current (backward) loop
}

// ---- destroyed targets ----

TEST_F(TweensTest, ADestroyedTargetEndsItsTweensSilently) {
  LogCapture log;
  int callbacks = 0;
  // One counter serves three kinds of callback. It is reset just before the destroy, so the
  // updates of the first two frames do not count.
  auto count = [&] { ++callbacks; };
  float field = 0;
  tweens.Move(transform, {1, 0, 0}, 1).OnComplete(count);
  tweens.ShakeRotation(transform, 1).OnUpdate(count);
  tweens.To(object, &field, 5, 1).OnStepComplete(count);
  Run(0.25);
  callbacks = 0;
  // Destroy is deferred, so the target is still tweening right after the call and gets one more
  // step. That frame yields the single shake update; the move and the field tween are far from the
  // end of their second and stay silent.
  engine.scene().Destroy(object);  // at the end of this frame
  EXPECT_TRUE(tweens.IsTweening(object));
  Run(0.125);
  Run(2);
  EXPECT_EQ(callbacks, 1);  // the shake's update in the frame of the destroy, then nothing
  EXPECT_EQ(tweens.count(), 0);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

// The order of creation matters: the field tween is stepped first and frees the object while the
// move is still waiting in the same pass. The pass has to check the target again just before
// stepping. From then on object and transform dangle, so the test reads neither.
TEST_F(TweensTest, ATargetDestroyedByACallbackStopsItsOtherTweensThatFrame) {
  float field = 0;
  tweens.To(nullptr, &field, 1, 0.25f).OnComplete([&] { engine.scene().DestroyImmediate(object); });
  tweens.Move(transform, {1, 0, 0}, 1);  // stepped after the callback in the same pass
  Run(1);  // ASan would catch a write to the freed transform
  EXPECT_EQ(tweens.count(), 0);
}

// ---- callbacks that change the tweens ----

TEST_F(TweensTest, ACompletionCallbackCanStartTheNextTween) {
  // A completion callback starts another move on the same transform, four times over. left is
  // captured by value because it is a parameter of a call that has returned by the time the
  // callback runs. Each relative move must start from where the last one landed, giving 1, 2, 3, 4
  // and not a repeated 1.
  std::vector<float> ends;
  std::function<void(int)> hop = [&](int left) {
    tweens.Move(transform, {1, 0, 0}, 0.25f).SetRelative().SetEase(Ease::Linear).OnComplete([&, left] {
      ends.push_back(position().x);
      if (left > 1) hop(left - 1);
    });
  };
  hop(4);
  Run(2);
  EXPECT_EQ(ends, (std::vector<float>{1, 2, 3, 4}));
}

// The kill completes the first move, whose callback starts a second on the same target. The kill
// must work on the tweens that existed when it was called: it reports 1 and leaves the new one to
// reach 5.
TEST_F(TweensTest, KillingWithCompletionSparesTweensItsCallbacksStart) {
  tweens.Move(transform, {1, 0, 0}, 1).OnComplete([&] { tweens.Move(transform, {5, 0, 0}, 1); });
  EXPECT_EQ(tweens.KillTarget(object, true), 1);
  EXPECT_TRUE(tweens.IsTweening(object));
  Run(1);
  EXPECT_EQ(position().x, 5);
}

TEST_F(TweensTest, CallbacksCanKillAndCreateManyTweensMidPass) {
  // Sized once and never grown, so the pointers handed to the tweens stay valid.
  std::vector<float> fields(64, 0);
  int completes = 0;
  for (int i = 0; i < 8; ++i) tweens.To(nullptr, &fields[static_cast<size_t>(i)], 1, 1).SetId("early");
  // Its first update kills the eight early tweens, starts 64 - 9 = 55 more and completes all that
  // are left, itself included. Ending itself matters: a second update would start another 55 and
  // double the count.
  tweens.To(nullptr, &fields[8], 1, 0.25f).OnUpdate([&] {
    tweens.KillId("early");  // tweens before and after this one in the pass
    for (size_t i = 9; i < 64; ++i) tweens.To(nullptr, &fields[i], 1, 0.5f).SetId("late").OnComplete([&] { ++completes; });
    tweens.KillAll(true);  // completes the late ones too, even before they first step
  });
  Run(2);
  EXPECT_EQ(completes, 55);
  // Killed without completion, so these fields stop short of their end value, unlike the late
  // ones.
  for (size_t i = 0; i < 8; ++i) EXPECT_LT(fields[i], 1);
  EXPECT_EQ(fields[40], 1);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensTest, ATweenCanEndItselfFromItsOwnCallbacks) {
  int completes = 0;
  // Declared empty first so the callbacks can capture it by reference. It is assigned before a
  // frame runs, so they see the live handle.
  Tween t;
  // The move reaches 2 at 0.5 s and completes itself from there. The step that called the callback
  // must then notice that its tween has ended, or it would write on or complete it twice.
  t = tweens.Move(transform, {4, 0, 0}, 1).SetEase(Ease::Linear).OnUpdate([&] {
    if (position().x >= 2) t.Complete();
  });
  t.OnComplete([&] {
    ++completes;
    t.Complete();  // completing again from inside the completion does nothing
  });
  Run(2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(position().x, 4);
}

// ---- clocks ----

TEST_F(TweensTest, GameTimeStretchesWithTheTimeScaleAndRealTimeDoesNot) {
  float game = 0, real = 0, physics = 0;
  tweens.To(nullptr, &game, 1, 1).SetEase(Ease::Linear);
  tweens.To(nullptr, &real, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateMode::RealTime);
  tweens.To(nullptr, &physics, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateMode::Physics);
  // Half speed turns a 0.125 s frame into 0.0625 s of game time, exactly one fixed step, so the
  // physics tween keeps level with the game one.
  engine.time().SetFixedDeltaTime(0.0625f);
  engine.time().SetTimeScale(0.5f);
  Run(1);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FLOAT_EQ(physics, 0.5f);
  // The real-time tween has already finished here, so just the two scaled clocks are checked while
  // frozen. Back at full speed they need the remaining half second.
  engine.time().SetTimeScale(0);
  Run(1);
  EXPECT_FLOAT_EQ(game, 0.5f);  // frozen
  EXPECT_FLOAT_EQ(physics, 0.5f);
  engine.time().SetTimeScale(1);
  Run(0.5);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(physics, 1);
}

// The frame's scaled length is zero, but the real-time tween must still be stepped, by the
// unscaled one.
TEST_F(TweensTest, RealTimeTweensRunWhileTheGameIsFrozen) {
  engine.time().SetTimeScale(0);
  float real = 0;
  tweens.To(nullptr, &real, 1, 0.5f).SetUpdate(UpdateMode::RealTime);
  Run(0.5);
  EXPECT_EQ(real, 1);
}

/// Records what a tweened field reads at each step of the frame.
class FrameProbe final : public Component {
 public:
  // The pointer is borrowed, so the field has to stay alive while frames run.
  explicit FrameProbe(const float* field) : field_(field) {}
  void FixedUpdate() override { log.push_back({'F', *field_}); }
  void Update() override { log.push_back({'U', *field_}); }
  void LateUpdate() override { log.push_back({'L', *field_}); }
  std::vector<std::pair<char, float>> log;

 private:
  const float* field_;
};

TEST_F(TweensTest, PhysicsTweensStepAfterFixedUpdateAndFrameTweensBeforeLateUpdate) {
  engine.time().SetFixedDeltaTime(0.0625f);
  float physics = 0, game = 0;
  auto* physicsProbe = object->AddComponent<FrameProbe>(&physics);
  auto* gameProbe = engine.scene().CreateGameObject("probe")->AddComponent<FrameProbe>(&game);
  // A 0.125 s frame holds two fixed steps of 0.0625 s. The physics tween moves after each
  // FixedUpdate, so the second one reads 0.0625 and Update already reads 0.125.
  tweens.To(nullptr, &physics, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateMode::Physics);
  tweens.To(nullptr, &game, 1, 1).SetEase(Ease::Linear);
  engine.Tick(kFrame);
  engine.Tick(kFrame);
  // Second frame: two fixed steps, each seeing the value the step before it left.
  const std::vector<std::pair<char, float>> expectPhysics = {
      {'F', 0}, {'F', 0.0625f}, {'U', 0.125f}, {'L', 0.125f},
      {'F', 0.125f}, {'F', 0.1875f}, {'U', 0.25f}, {'L', 0.25f}};
  // The frame tween moves between Update and LateUpdate: Update still reads the previous frame's
  // value and LateUpdate the new one. FixedUpdate reads the same number twice.
  const std::vector<std::pair<char, float>> expectGame = {
      {'F', 0}, {'F', 0}, {'U', 0}, {'L', 0.125f}, {'F', 0.125f}, {'F', 0.125f}, {'U', 0.125f}, {'L', 0.25f}};
  EXPECT_EQ(physicsProbe->log, expectPhysics);
  EXPECT_EQ(gameProbe->log, expectGame);
}

// ---- handles ----

TEST_F(TweensTest, AnOldHandleNeverReachesTheTweenThatReusedItsSlot) {
  float a = 0, b = 0;
  Tween old = tweens.To(nullptr, &a, 1, 0.125f);
  Run(0.25);  // old ends and its slot is freed
  Tween fresh = tweens.To(nullptr, &b, 1, 1).SetEase(Ease::Linear);
  // The whole chain must be ignored. If the delay or the kill reached the new tween, b would not
  // be 1 a second later.
  old.SetDelay(10).SetLoops(-1).Kill();
  EXPECT_FALSE(old.IsAlive());
  EXPECT_TRUE(fresh.IsAlive());
  Run(1);
  EXPECT_EQ(b, 1);
  // A handle that never had a tween accepts the same calls and reports a duration of 0.
  Tween empty;
  empty.SetEase(Ease::InBack).Kill(true);
  EXPECT_FALSE(empty.IsAlive());
  EXPECT_EQ(empty.duration(), 0);
}

// ---- bad input ----

TEST_F(TweensTest, BadInputGetsOneLineAndTheRestGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  float field = 0;
  const Case cases[] = {
      {"no field", [&] { EXPECT_FALSE(tweens.To(object, static_cast<float*>(nullptr), 1, 1).IsAlive()); }},
      {"no setter", [&] { tweens.To(object, [] { return 1.0f; }, std::function<void(float)>{}, 2.0f, 1); }},
      {"no text", [&] { tweens.Counter(object, {}, 0, 5, 1); }},
      {"negative duration", [&] { tweens.To(object, &field, 3, -1); }},
      {"NaN delay", [&] { tweens.To(object, &field, 3, 1).SetDelay(std::nanf("")); }},
      {"zero loops", [&] { tweens.To(object, &field, 3, 1).SetLoops(0); }},
      {"no hops", [&] { tweens.Jump(transform, {1, 0, 0}, 1, 0, 1); }},
      {"target on a transform tween", [&] { tweens.Move(transform, {}, 1).SetTarget(nullptr); }},
      {"negative interval", [&] { tweens.Sequence().AppendInterval(-2); }},
      {"zero-length forever", [&] {
         // The sequence has no length and no last loop, so stepping it could go round forever. The
         // tick belongs to the case, so that a report made while playing is counted with it.
         tweens.Sequence().SetLoops(-1);
         engine.Tick(kFrame);
       }},
  };
  // A fresh capture per case keeps the counts separate: one mistake, one line.
  for (const Case& c : cases) {
    LogCapture log;
    c.act();
    EXPECT_EQ(log.Problems(), 1) << c.name << ": " << log.Joined();
  }
  {
    // KillAll clears whatever the cases left running, and a further second must then stay quiet.
    LogCapture log;
    tweens.KillAll();
    Run(1);
    EXPECT_EQ(log.Problems(), 0) << log.Joined();
  }
}

// Three incremental loops of 3 fit into one tick although none takes time, so x ends at 9.
// Completion still runs once, not once per loop.
TEST_F(TweensTest, AZeroLengthTweenLandsOnItsEndInTheNextStep) {
  int completes = 0;
  tweens.Move(transform, {3, 0, 0}, 0).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completes; });
  engine.Tick(kFrame);
  EXPECT_EQ(position().x, 9);
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace engine::testing
