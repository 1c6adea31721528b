// Tween kinds and their options: transform tweens, values, counters, loops, relative values.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

using MoveTween = TweenFixture;

TEST_F(MoveTween, FollowsItsEaseAndEndsExactlyOnTheTarget) {
  transform.SetPosition({1, 2, 3});
  // Four units in one second: x is 1 + 4 x 0.25 = 2 at the first check and 1 + 4 x 0.75 = 4 at the
  // second.
  tweens.Move(transform, {5, 2, 3}, 1).SetEase(Ease::Linear);
  Run(0.25);
  ExpectNear(position(), {2, 2, 3});
  Run(0.5);
  ExpectNear(position(), {4, 2, 3});
  Run(0.25);
  // Compared exactly, not within a tolerance: the last frame has to leave the target itself, free
  // of interpolation error. The finished tween is then no longer listed.
  EXPECT_EQ(position(), (Vec3{5, 2, 3}));
  EXPECT_FALSE(tweens.IsTweening(object));
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(MoveTween, UsesOutQuadWhenNoEaseIsNamed) {
  tweens.Move(transform, {8, 0, 0}, 1);
  Run(0.5);
  ExpectNear(position(), {6, 0, 0});  // OutQuad(0.5) = 0.75
}

TEST_F(MoveTween, LocalMoveWorksInTheParentsSpaceAndMoveInTheWorlds) {
  GameObject* parent = engine.scene().CreateGameObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  // Passing false keeps the local position at zero, so the box moves to its parent's place at x =
  // 10.
  transform.SetParent(&parent->transform(), false);
  GameObject* other = engine.scene().CreateGameObject("other", &parent->transform());
  // The same numbers mean different places: 1 in the parent's space is 11 in the world, while 1 in
  // the world is 1 - 10 = -9 in the parent's space.
  tweens.LocalMove(transform, {1, 0, 0}, 0.5f);
  tweens.Move(other->transform(), {1, 0, 0}, 0.5f);
  Run(0.5);
  EXPECT_EQ(transform.position(), (Vec3{11, 0, 0}));
  EXPECT_EQ(other->transform().localPosition(), (Vec3{-9, 0, 0}));
}

TEST_F(MoveTween, DelayWaitsInTheTweensClockBeforeReadingTheStart) {
  // The delay comes on top of the duration, so the move ends after 1.5 s.
  tweens.Move(transform, {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25);
  transform.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  Run(0.25);
  ExpectNear(position(), {2, 0, 0});
  // Half of the way from 2 to 4 is 3. Had the start been read when the tween was made, this would
  // be 2.
  Run(0.5);
  ExpectNear(position(), {3, 0, 0});
  Run(0.5);
  EXPECT_EQ(position(), (Vec3{4, 0, 0}));
}

TEST_F(MoveTween, ScaleTweensTheLocalScale) {
  tweens.Scale(transform, {2, 3, 4}, 0.5f).SetEase(Ease::InCubic);
  Run(0.5);
  EXPECT_EQ(transform.localScale(), (Vec3{2, 3, 4}));
}

// ---- loops ----

struct LoopCase {
  const char* name;
  LoopType type;
  // A count of -1 repeats forever.
  int loops;
  // Has to be a whole number of 0.125 s frames, since the run is made of whole frames.
  double at;        // seconds since the start
  float expectedX;  // a move from 0 to 10 in 1 s, Linear
  bool alive;
};

// Joins the engine fixture with a parameter, so each case gets an engine and a box of its own.
class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, PlayTheirPatternAndEndWhereTheyShould) {
  const LoopCase& c = GetParam();
  int steps = 0, completes = 0;
  Tween t = tweens.Move(transform, {10, 0, 0}, 1)
                .SetEase(Ease::Linear)
                .SetLoops(c.loops, c.type)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; });
  Run(c.at);
  EXPECT_NEAR(position().x, c.expectedX, 1e-4) << c.name;
  EXPECT_EQ(t.IsAlive(), c.alive) << c.name;
  // One loop lasts one second, so the whole seconds passed are the finished loops; the cast drops
  // the started one, as in 1.25 giving 1.
  EXPECT_EQ(steps, static_cast<int>(c.at)) << c.name;  // one per finished loop
  EXPECT_EQ(completes, c.alive ? 0 : 1) << c.name;
  // Four more seconds outlast the longest counted case of three loops, so a second completion
  // would show up here.
  Run(4);
  EXPECT_EQ(completes, c.loops > 0 ? 1 : 0) << c.name << ": completion runs exactly once, and never when forever";
}

// Incremental loops begin where the last one ended: at 4.5 s four full loops give 40 and the half
// one 5 more. Yoyo runs its even loops backwards: at 3.25 s the fourth is a quarter of the way
// back, at 7.5.
INSTANTIATE_TEST_SUITE_P(
    CountedAndForever, Loops,
    ::testing::Values(LoopCase{"restart mid", LoopType::Restart, 2, 1.5, 5, true},
                      LoopCase{"restart end", LoopType::Restart, 2, 2.0, 10, false},
                      LoopCase{"yoyo back", LoopType::Yoyo, 2, 1.25, 7.5f, true},
                      LoopCase{"yoyo end on start", LoopType::Yoyo, 2, 2.0, 0, false},
                      LoopCase{"yoyo odd count ends on target", LoopType::Yoyo, 3, 3.0, 10, false},
                      LoopCase{"incremental mid", LoopType::Incremental, 3, 1.5, 15, true},
                      LoopCase{"incremental end", LoopType::Incremental, 3, 3.0, 30, false},
                      LoopCase{"restart forever", LoopType::Restart, -1, 10.25, 2.5f, true},
                      LoopCase{"yoyo forever", LoopType::Yoyo, -1, 3.25, 7.5f, true},
                      LoopCase{"incremental forever", LoopType::Incremental, -1, 4.5, 45, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in the names of parameterised
      // tests, so the spaces are replaced.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(MoveTween, YoyoPlaysTheEaseBackwards) {
  tweens.Move(transform, {10, 0, 0}, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Run(1.25);
  // A quarter into the way back the ease is read at 0.75, giving 5.625. Starting the ease afresh
  // from the far end would give 10 - 0.625 = 9.375 instead.
  EXPECT_NEAR(position().x, 10 * Evaluate(Ease::InQuad, 0.75f), 1e-4);
}

TEST_F(MoveTween, LoopsThatPassInOneFrameAreAllCounted) {
  int steps = 0;
  tweens.Move(transform, {1, 0, 0}, 0.125f).SetLoops(5, LoopType::Incremental).OnStepComplete([&] { ++steps; });
  // One single frame of a second, longer than all five loops together (0.625 s). Each loop must
  // still report its end and add its unit of distance.
  Run(1, 1);
  EXPECT_EQ(steps, 5);
  EXPECT_NEAR(position().x, 5, 1e-5);
}

// ---- relative end values ----

TEST_F(MoveTween, RelativeEndValuesAreOffsetsFromTheStart) {
  transform.SetPosition({5, 0, 0});
  transform.SetLocalScale({2, 2, 2});
  float field = 3;
  tweens.Move(transform, {1, 2, 3}, 0.5f).SetRelative();
  tweens.Scale(transform, {1, 0, -1}, 0.5f).SetRelative();
  // The tween writes through a pointer to a local, which must stay valid until the tween has
  // ended. Its end is 3 + 4 = 7.
  tweens.To(object, &field, 4, 0.5f).SetRelative();
  Run(0.5);
  EXPECT_EQ(position(), (Vec3{6, 2, 3}));
  EXPECT_EQ(transform.localScale(), (Vec3{3, 2, 1}));
  EXPECT_EQ(field, 7);
}

TEST_F(MoveTween, RelativeWithIncrementalLoopsKeepsAdding) {
  // The offset counts from the start of each loop, so three loops of 2 end at 6.
  tweens.Move(transform, {0, 0, 2}, 0.25f).SetRelative().SetLoops(3, LoopType::Incremental);
  Run(0.75);
  EXPECT_NEAR(position().z, 6, 1e-5);
}

// ---- rotations ----

using RotateTween = TweenFixture;

TEST_F(RotateTween, FastTakesTheShortestWay) {
  tweens.Rotate(transform, {0, 270, 0}, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_TRUE(SameRotation(transform.rotation(), Quat::Euler(0, -45, 0)));  // -90 is shorter than +270
  Run(0.5);
  EXPECT_TRUE(SameRotation(transform.rotation(), Quat::Euler(0, 270, 0)));
}

TEST_F(RotateTween, Beyond360TurnsAsManyTimesAsTheAnglesSay) {
  // Two full turns end where they began, so the final rotation alone could not tell this from no
  // turn at all. The loop below adds up the turning frame by frame.
  tweens.Rotate(transform, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  float turned = 0;
  Vec3 previous = transform.forward();
  for (int frame = 0; frame < 8; ++frame) {
    engine.Tick(kFrame);
    Vec3 now = transform.forward();
    // The signed angle about Y between two forward directions. It is unambiguous only below 180
    // degrees a frame; here it is 720 / 8 = 90.
    turned += std::atan2(Cross(previous, now).y, Dot(previous, now)) * kRadToDeg;
    previous = now;
  }
  EXPECT_NEAR(turned, 720, 0.05);
  EXPECT_TRUE(SameRotation(transform.rotation(), Quat::Identity()));
}

TEST_F(RotateTween, AddModesTurnAboutLocalOrWorldAxes) {
  GameObject* other = engine.scene().CreateGameObject("other");
  // Both objects begin with a turn about Y, because from an unturned start local and world axes
  // coincide and the two modes would give the same result.
  const Quat start = Quat::Euler(0, 90, 0);
  transform.SetRotation(start);
  other->transform().SetRotation(start);
  tweens.Rotate(transform, {90, 0, 0}, 0.5f, RotateMode::LocalAxisAdd);
  tweens.Rotate(other->transform(), {90, 0, 0}, 0.5f, RotateMode::WorldAxisAdd);
  Run(0.5);
  // Turning about the object's own axes multiplies on the right, turning about the world's axes on
  // the left.
  EXPECT_TRUE(SameRotation(transform.rotation(), start * Quat::Euler(90, 0, 0)));
  EXPECT_TRUE(SameRotation(other->transform().rotation(), Quat::Euler(90, 0, 0) * start));
  // Guards the test itself: were the two products equal, the checks above could not tell the modes
  // apart.
  EXPECT_FALSE(SameRotation(transform.rotation(), other->transform().rotation()));
}

TEST_F(RotateTween, LocalRotateLeavesTheParentAlone) {
  GameObject* parent = engine.scene().CreateGameObject("parent");
  parent->transform().SetRotation(Quat::Euler(0, 90, 0));
  transform.SetParent(&parent->transform(), false);
  tweens.LocalRotate(transform, {0, 0, 30}, 0.5f);
  Run(0.5);
  EXPECT_TRUE(SameRotation(transform.localRotation(), Quat::Euler(0, 0, 30)));
  // The world rotation is the parent's followed on the right by the local one, so an unchanged
  // parent shows here too.
  EXPECT_TRUE(SameRotation(transform.rotation(), Quat::Euler(0, 90, 0) * Quat::Euler(0, 0, 30)));
}

TEST_F(RotateTween, IncrementalAddLoopsKeepTurning) {
  // Each loop adds its 90 degrees to where the last one ended, giving 270.
  tweens.Rotate(transform, {0, 90, 0}, 0.25f, RotateMode::LocalAxisAdd).SetLoops(3, LoopType::Incremental);
  Run(0.75);
  EXPECT_TRUE(SameRotation(transform.rotation(), Quat::Euler(0, 270, 0)));
}

// ---- jump ----

using JumpTween = TweenFixture;

TEST_F(JumpTween, PeaksAtPowerAboveTheLineInTheMiddleOfEachHopAndLandsOnTheTarget) {
  transform.SetPosition({0, 1, 0});
  const Vec3 end{12, 4, 0};
  // Height 2, three hops, three seconds in all, so a hop lasts one second and peaks at its half.
  tweens.Jump(transform, end, 2, 3, 3).SetEase(Ease::Linear);
  for (int hop = 0; hop < 3; ++hop) {
    Run(0.5);
    const float t = (hop + 0.5f) / 3;
    // In the first hop t is 0.5 / 3, which puts the line at (2, 1.5, 0) and the peak 2 above it,
    // at (2, 3.5, 0).
    ExpectNear(position(), Lerp(Vec3{0, 1, 0}, end, t) + Vec3{0, 2, 0}, 1e-4f);
    Run(0.5);
    ExpectNear(position(), Lerp(Vec3{0, 1, 0}, end, (hop + 1) / 3.0f), 1e-4f);  // back on the line
  }
  EXPECT_EQ(position(), end);
}

TEST_F(JumpTween, EaseShapesTheWayAlongTheLineNotTheHops) {
  tweens.Jump(transform, {8, 0, 0}, 1.5f, 1, 1);  // OutQuad
  Run(0.5);
  // At half time OutQuad has covered 0.75 of the 8 units, while the height is at its full 1.5. An
  // eased hop would already be on its way down.
  ExpectNear(position(), {6, 1.5f, 0}, 1e-4f);
}

// ---- value tweens ----

using ValueTween = TweenFixture;

TEST_F(ValueTween, GetterSetterPairsTweenFloatsIntsVectorsAndColours) {
  // The tweens read and write these locals through references, so the locals must live until the
  // tweens have ended.
  float f = 0;
  int i = 0;
  Vec3 v{};
  Color c = Color::Black();
  tweens.To(object, [&] { return f; }, [&](float x) { f = x; }, 2.0f, 1).SetEase(Ease::Linear);
  tweens.To(object, [&] { return i; }, [&](int x) { i = x; }, 10, 1).SetEase(Ease::Linear);
  tweens.To(object, [&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{4, 8, 12}, 1).SetEase(Ease::Linear);
  tweens.To(object, [&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
  // At 0.375 of the way green is 0.5 x 0.375 = 0.1875, and alpha falls from black's 1 towards 0,
  // to 0.625.
  Run(0.375);
  EXPECT_FLOAT_EQ(f, 0.75f);
  EXPECT_EQ(i, 4);  // 3.75 rounds to 4
  ExpectNear(v, {1.5f, 3, 4.5f});
  EXPECT_NEAR(c.g, 0.1875f, 1e-6);
  EXPECT_NEAR(c.a, 0.625f, 1e-6);
  Run(0.625);
  EXPECT_EQ(f, 2.0f);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(v, (Vec3{4, 8, 12}));
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST_F(ValueTween, FadeMovesOnlyAlphaAndLeavesTheColourToOthers) {
  Color c = Color::White();
  Tween fade = tweens.Fade(object, [&] { return c; }, [&](Color x) { c = x; }, 0.25f, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(c.a, 0.625f, 1e-6);
  // The setter receives a whole colour, so the fade has to read the current one again at each step
  // and replace only its alpha. A colour remembered from the start would wipe out this tint.
  c = Color{0.2f, 0.4f, 0.6f, c.a};  // someone else tints it meanwhile
  Run(0.5);
  EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
  EXPECT_FALSE(fade.IsAlive());
}

TEST_F(ValueTween, SnappingRoundsToWholeNumbers) {
  float f = 0;
  std::vector<float> seen;
  // Without an owner the tween is not tied to any object; it writes straight to the float.
  tweens.To(nullptr, &f, 10, 1).SetSnapping().OnUpdate([&] { seen.push_back(f); });
  Run(1);
  // Without this the loop below would pass with nothing to check.
  ASSERT_FALSE(seen.empty());
  for (float x : seen) EXPECT_EQ(x, std::round(x));
  EXPECT_EQ(f, 10);
}

// ---- counter on a text ----

using CounterTween = TweenFixture;

TEST_F(CounterTween, WritesGroupedNumbersOnlyWhenTheNumberChanges) {
  auto* label = object->AddComponent<TextLabel>();
  tweens.Counter(label, [label](const std::string& s) { label->SetText(s); }, 0, 1234567, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(label->text(), "617,284");  // 617283.5 rounds away from zero
  Run(0.5);
  EXPECT_EQ(label->text(), "1,234,567");

  auto* slow = engine.scene().CreateGameObject("slow")->AddComponent<TextLabel>();
  // A label of its own, so that writes by the first counter do not enter the count.
  tweens.Counter(slow, [slow](const std::string& s) { slow->SetText(s); }, 1, 3, 2).SetEase(Ease::Linear);
  Run(2);
  EXPECT_EQ(slow->text(), "03");
  EXPECT_EQ(slow->writes(), 3);  // "01", "02", "03": sixteen frames, three distinct numbers
}

TEST_F(CounterTween, TakesACallersFormatter) {
  auto* label = object->AddComponent<TextLabel>();
  // The caller's formatter replaces grouping and padding alike: the final 0 reads "x0", not "00".
  // The count also runs downwards here.
  tweens.Counter(label, [label](const std::string& s) { label->SetText(s); }, 10, 0, 0.5f,
                 [](int n) { return std::string("x").append(std::to_string(n)); });
  Run(0.5);
  EXPECT_EQ(label->text(), "x0");
}

TEST_F(CounterTween, DiesWithItsLabel) {
  auto* label = object->AddComponent<TextLabel>();
  int completes = 0;
  // The label is passed as the tween's owner besides being captured as a raw pointer. The owner is
  // what ends the tween in time; the pointer alone could not.
  tweens.Counter(label, [label](const std::string& s) { label->SetText(s); }, 0, 100, 1)
      .OnComplete([&] { ++completes; });
  // Stops a quarter of the way in, so the tween is still running when its label goes.
  Run(0.25);
  engine.scene().DestroyImmediate(label);
  Run(1);  // ASan would catch a write through the dead label
  // A tween that loses its owner is dropped without completing, so the callback must not run.
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.count(), 0);
}

}  // namespace
}  // namespace engine::testing
