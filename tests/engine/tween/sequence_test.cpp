// Sequences: append, join, insert, intervals, callbacks, loops, completion and kills.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

class SequenceTween : public TweenFixture {
 protected:
  // The y of the target is read when the tween is built, not when it plays, so a move appended
  // after a vertical one would still aim at the old height.
  Tween MoveX(float to, float seconds = 1) {
    return tweens.LocalMove(transform, {to, transform.localPosition().y, 0}, seconds).SetEase(Ease::Linear);
  }
  /// Seconds of game time when the call happens.
  double now() const { return engine.time().time(); }
};

TEST_F(SequenceTween, AppendPlaysOneAfterAnotherAndJoinAlongside) {
  GameObject* other = engine.scene().CreateGameObject("other");
  engine::Sequence s = tweens.Sequence();
  // The first move fills 0 to 1 s and the second 1 to 2 s. Join starts the scale together with the
  // item appended last, so it runs from 1 to 1.5 s and does not lengthen the sequence.
  s.Append(tweens.Move(transform, {10, 0, 0}, 1).SetEase(Ease::Linear))
      .Append(tweens.Move(other->transform(), {0, 4, 0}, 1).SetEase(Ease::Linear))
      .Join(tweens.Scale(transform, {3, 3, 3}, 0.5f).SetEase(Ease::Linear));
  EXPECT_EQ(s.duration(), 2);
  Run(0.5);
  ExpectNear(position(), {5, 0, 0});
  EXPECT_EQ(other->transform().position(), Vec3{});  // not started yet
  EXPECT_EQ(transform.localScale(), (Vec3{1, 1, 1}));
  Run(1);
  ExpectNear(position(), {10, 0, 0});
  ExpectNear(other->transform().position(), {0, 2, 0});
  EXPECT_EQ(transform.localScale(), (Vec3{3, 3, 3}));  // joined the second move, done at 1.5 s
  Run(0.5);
  EXPECT_EQ(other->transform().position(), (Vec3{0, 4, 0}));
  EXPECT_FALSE(s.IsAlive());
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(SequenceTween, IntervalsInsertsAndCallbacksLandOnTheirTimes) {
  std::vector<std::pair<const char*, double>> events;
  engine::Sequence s = tweens.Sequence();
  // The interval ends at 0.5 s, the move at 1 s and the inserted scale at 1.75 s. Insert uses an
  // absolute time, which leaves a gap from 1 to 1.5 s and extends the duration.
  s.AppendCallback([&] { events.push_back({"start", now()}); })
      .AppendInterval(0.5f)
      .Append(MoveX(2, 0.5f))
      .AppendCallback([&] { events.push_back({"moved", now()}); })
      .InsertCallback(0.25f, [&] { events.push_back({"quarter", now()}); })
      .Insert(1.5f, tweens.Scale(transform, {2, 2, 2}, 0.25f))
      .OnComplete([&] { events.push_back({"done", now()}); });
  EXPECT_EQ(s.duration(), 1.75f);
  Run(0.75);
  EXPECT_NEAR(transform.localPosition().x, 1, 1e-5);
  Run(1.5);
  // The first callback stands at time 0 but can run only in the first frame, whose clock reads
  // 0.125. The others fall on frame boundaries and are heard at their exact times.
  const std::vector<std::pair<const char*, double>> expected = {
      {"start", 0.125}, {"quarter", 0.25}, {"moved", 1.0}, {"done", 1.75}};
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_STREQ(events[i].first, expected[i].first);
    EXPECT_DOUBLE_EQ(events[i].second, expected[i].second) << events[i].first;
  }
  EXPECT_EQ(transform.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(SequenceTween, AChildsDelayCountsOnTheTimeline) {
  engine::Sequence s = tweens.Sequence();
  s.Append(MoveX(4, 1).SetDelay(0.5f)).AppendCallback([] {});
  // The delay is part of the child's length: 0.5 + 1 = 1.5 s. After 1 s the move is therefore only
  // half done.
  EXPECT_EQ(s.duration(), 1.5f);
  Run(1);
  EXPECT_NEAR(transform.localPosition().x, 2, 1e-5);
}

TEST_F(SequenceTween, RestartLoopsRewindTheChildrenAndReplayCallbacks) {
  GameObject* other = engine.scene().CreateGameObject("other");
  int callbacks = 0, loopsDone = 0, completes = 0, childCompletes = 0;
  engine::Sequence s = tweens.Sequence();
  s.Append(MoveX(4, 1).OnComplete([&] { ++childCompletes; }))
      .Append(tweens.Move(other->transform(), {0, 8, 0}, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; });
  s.SetLoops(2, LoopType::Restart).OnStepComplete([&] { ++loopsDone; }).OnComplete([&] { ++completes; });
  // One loop lasts 2 s, so this is 0.5 s into the second. The first child has been rewound and is
  // halfway again, and the callback has run once, at the end of the first loop.
  Run(2.5);
  EXPECT_NEAR(transform.localPosition().x, 2, 1e-5);
  EXPECT_EQ(other->transform().position(), Vec3{});  // rewound to its start for the new loop
  EXPECT_EQ(callbacks, 1);
  Run(1.5);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(loopsDone, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(childCompletes, 1);  // a child's completion runs once, not once per loop
  EXPECT_EQ(other->transform().position(), (Vec3{0, 8, 0}));
}

TEST_F(SequenceTween, YoyoPlaysTheTimelineBackwards) {
  engine::Sequence s = tweens.Sequence();
  s.Append(MoveX(4, 1)).Append(tweens.LocalMove(transform, {4, 2, 0}, 1).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::Yoyo);
  // The way back has begun: 2.5 s stands for 1.5 s on the timeline, halfway through the second
  // move. One second later it stands for 0.5 s, halfway through the first.
  Run(2.5);
  ExpectNear(transform.localPosition(), {4, 1, 0});
  Run(1);
  ExpectNear(transform.localPosition(), {2, 0, 0});
  Run(0.5);
  EXPECT_EQ(transform.localPosition(), Vec3{});
}

TEST_F(SequenceTween, KillingWithCompletionFinishesEveryChildAndCallback) {
  int callbacks = 0, completes = 0;
  engine::Sequence s = tweens.Sequence();
  s.Append(MoveX(4, 1)).AppendCallback([&] { ++callbacks; }).Append(tweens.Scale(transform, {5, 5, 5}, 1));
  s.OnComplete([&] { ++completes; });
  Run(0.5);
  // Half of the first move is done and nothing after it has begun. Completing must still bring
  // both children to their ends and run the callback between them.
  s.Kill(true);
  EXPECT_EQ(transform.localPosition().x, 4);
  EXPECT_EQ(transform.localScale(), (Vec3{5, 5, 5}));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completes, 1);
  // More frames show that the completion is not reported a second time.
  Run(2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(SequenceTween, KillingWithoutCompletionStopsItsChildrenWhereTheyAre) {
  int completes = 0;
  engine::Sequence s = tweens.Sequence();
  s.Append(MoveX(4, 1)).Append(MoveX(8, 1)).OnComplete([&] { ++completes; });
  Run(0.5);
  EXPECT_TRUE(tweens.IsTweening(object));  // its child targets the object
  s.Kill();
  Run(2);
  // The value stays where the kill left it, halfway to 4, and the second move never begins.
  EXPECT_NEAR(transform.localPosition().x, 2, 1e-5);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(tweens.IsTweening(object));
}

TEST_F(SequenceTween, AChildWhoseTargetDiesIsDroppedAndTheRestPlaysOn) {
  GameObject* doomed = engine.scene().CreateGameObject("doomed");
  engine::Sequence s = tweens.Sequence();
  s.Append(tweens.Move(doomed->transform(), {1, 0, 0}, 1)).Join(MoveX(4, 1));
  Run(0.5);
  // The move on the doomed object is only half done. Its child has to drop out without ending the
  // sequence, since the joined move still has half a second to go.
  engine.scene().Destroy(doomed);
  Run(0.5);
  EXPECT_EQ(transform.localPosition().x, 4);
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTween, NestedSequencesPlayInsideTheirParent) {
  engine::Sequence inner = tweens.Sequence();
  inner.Append(MoveX(2, 0.5f)).Append(MoveX(6, 0.5f));
  engine::Sequence outer = tweens.Sequence();
  // The inner sequence lasts 1 s and counts as one item, so it fills 0.5 to 1.5 s and the scale
  // takes the last half second.
  outer.AppendInterval(0.5f).Append(inner).Append(tweens.Scale(transform, {2, 2, 2}, 0.5f));
  EXPECT_EQ(outer.duration(), 2);
  Run(1.25);
  // 1.25 s is 0.75 s into the inner sequence, so its second move is halfway between 2 and 6.
  EXPECT_NEAR(transform.localPosition().x, 4, 1e-5);
  Run(0.75);
  EXPECT_EQ(transform.localPosition().x, 6);
  EXPECT_EQ(transform.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(SequenceTween, RefusesItemsItCannotPlayWithOneLineEach) {
  LogCapture log;
  engine::Sequence s = tweens.Sequence();
  Tween child = MoveX(1);
  s.Append(child);
  s.Append(child);  // already inside
  s.Append(MoveX(3).SetLoops(-1));  // forever cannot end: plays once
  Tween ended;
  s.Append(ended);  // empty handle
  child.Kill();     // a child cannot be killed alone
  EXPECT_TRUE(child.IsAlive());
  // One frame is enough to start the sequence, after which it takes no more items.
  Run(0.125);
  s.Append(MoveX(2));  // started already
  // One line each for the repeated child, the endless loop, the empty handle, the kill of a child
  // and the late append.
  EXPECT_EQ(log.Problems(), 5) << log.Joined();
  // Only two items count: the first move and the endless one, played once, at 1 s each.
  EXPECT_EQ(s.duration(), 2);
}

}  // namespace
}  // namespace engine::testing
