// Tutorial triggers for the "Tutorial" sample and outside it, the first bar's hint of the
// first levels, and the rotating decorations.

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/skills/b_skill_action.h"
#include "game/ui/skill_hint.h"
#include "game/track/rotative_light.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

// A ride towards a Roll tutorial trigger 8 units ahead, with the roll skill unlocked.
struct TutorialRide : TrackWorld {
  // The sample is stored before Start, so the scene starts with it in place. Without inSample
  // nothing is written and the trigger lies on the track all the same, which lets the tests
  // compare the two rides.
  explicit TutorialRide(bool inSample) {
    if (inSample) engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-Tutorial");
    Start();
    Place("Track/Prefabs/TutorialRoll", 8);
    Play();
    platform.Step();
    SkillButton("Roll").GetComponent<BSkillAction>()->UnlockSkill();
  }
  engine::GameObject& overlay() { return object("Game/Menus/InGame/Dark"); }
  // One axis stands for the whole scale; a button at rest reads 1.
  float scaleOf(const char* button) { return SkillButton(button).transform().localScale().x; }
};

// X on the in-game screen of a rectangle (the fixture's menus have no canvas of their own).
float ScreenX(engine::GameObject& object) {
  return object.GetComponent<engine::RectTransform>()->anchoredPosition().x;
}

TEST(TutorialTrigger, OutsideTheSampleTheRideGoesThrough) {
  TutorialRide world(false);
  // Enough time to pass the trigger at 8, as the position check confirms; otherwise the checks
  // after it would hold just because nothing had been met yet.
  world.platform.RunFor(1);
  EXPECT_GT(world.player().transform().position().z, 10);
  EXPECT_FALSE(world.player().stopMove());
  EXPECT_FALSE(world.overlay().activeSelf());
  EXPECT_FALSE(world.engine.tweens().IsTweening(&world.SkillButton("Roll")));
}

TEST(TutorialTrigger, ASampleMemberStopsUntilTheTaughtSkillIsPressed) {
  TutorialRide world(true);
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  EXPECT_TRUE(world.overlay().activeSelf());
  EXPECT_EQ(world.player().speed(), 0);
  engine::GameObject& lesson = world.object("Game/Menus/InGame/Dark/Lesson");
  EXPECT_TRUE(lesson.activeInHierarchy());
  EXPECT_EQ(lesson.GetComponent<SkillHint>()->shownKey(), "Tap to roll!") << "the lesson's text";
  EXPECT_FLOAT_EQ(ScreenX(lesson), ScreenX(world.SkillButton("Roll"))) << "above the highlighted button";
  // The pulse takes one second: up to 1.5 times the size after half of it and back to 1 at the
  // end. The two waits read the peak and the return.
  world.platform.RunFor(0.5);
  EXPECT_NEAR(world.scaleOf("Roll"), 1.5f, 0.03f) << "the Roll button (child 1) pulses";
  world.platform.RunFor(0.5);
  EXPECT_NEAR(world.scaleOf("Roll"), 1.0f, 0.03f);
  EXPECT_FLOAT_EQ(world.scaleOf("Jump"), 1.0f);

  // One press does two things: it ends the halt, giving back the initial speed and hiding the
  // overlay, and it starts the roll itself.
  world.PressSkill("Roll");
  EXPECT_FALSE(world.player().stopMove());
  EXPECT_EQ(world.player().speed(), Player::INITIAL_SPEED);
  EXPECT_FALSE(world.overlay().activeSelf());
  EXPECT_FALSE(lesson.activeInHierarchy()) << "the text goes with the overlay";
  EXPECT_EQ(world.player().state(), Player::States::Roll);
  // Lets the running pulse and the button's press bounce finish, so that the scale can be compared
  // with 1 exactly instead of within the 0.03 used above.
  world.platform.RunFor(1.1);
  EXPECT_FLOAT_EQ(world.scaleOf("Roll"), 1.0f) << "the pulse is over, the press bounce has ended";
}

TEST(TutorialTrigger, AnotherSkillResumesTheRideAndTheTaughtButtonKeepsPulsing) {
  TutorialRide world(true);
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  // The lesson teaches Roll, yet a press of Jump ends the halt too. Only the pulse stays, since it
  // belongs to the Roll button, which was not pressed.
  world.PressSkill("Jump");
  EXPECT_FALSE(world.player().stopMove());
  EXPECT_FALSE(world.overlay().activeSelf());
  EXPECT_TRUE(world.engine.tweens().IsTweening(&world.SkillButton("Roll")));
}

TEST(TutorialTrigger, AHaltInTheAirHoldsTheJetSkiThereUntilThePress) {
  TutorialRide world(true);
  // Thrown up as off a ramp, it meets a lesson hung in the air.
  world.Place("Track/Prefabs/TutorialRoll", 8, 0, 4.0f);
  engine::Vec3 at = world.player().transform().position();
  // Only the height changes. The jet ski falls from 3 while it rides on, and should touch the
  // lesson at 4 before it is back on the water.
  world.player().transform().SetPosition({at.x, 3.0f, at.z});
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  const engine::Vec3 held = world.player().transform().position();
  // Shows that the halt took place in the air, not at the trigger near the water that the
  // constructor placed at the same distance.
  EXPECT_GT(held.y, 1.5f);
  world.platform.RunFor(2);
  // Compares the whole position, so neither falling nor drifting forward may add up to more than
  // 0.02 units in two seconds.
  EXPECT_NEAR((world.player().transform().position() - held).Length(), 0, 0.02) << "two seconds on, still there";
  world.PressSkill("Roll");
  world.platform.RunFor(0.5);
  EXPECT_GT(world.player().transform().position().z, held.z + 5) << "riding on after the press";
  EXPECT_LT(world.player().transform().position().y, held.y) << "and falling again";
}

// Riding towards a bar 40 units ahead in level `level`, the player in `sample` ("" for none).
// The bar hangs high enough for the rider to pass beneath: the hint only looks at where it is.
struct BarRide : TrackWorld {
  // Both the sample and the level are stored before Start, so the run begins with them. An empty
  // sample leaves the setting unwritten instead of storing a bare prefix.
  BarRide(int level, const std::string& sample) {
    if (!sample.empty()) engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-" + sample);
    engine.prefs().SetInt(std::string(DataManager::LEVEL) + "1", level);
    Start();
    Place("Track/Prefabs/Bar", 40, 0, 6.0f);
    Play();
    platform.Step();
  }
  SkillHint& hint() { return *object("Game/Menus/InGame/BarHint").GetComponent<SkillHint>(); }
};

TEST(FirstBarHint, TheFirstBarOfAFirstLevelSaysTapToJumpByTheJumpButtonWithoutHalting) {
  BarRide world(1, "");
  // A short ride first, to show that the hint depends on the distance to the bar and is not simply
  // there from the start.
  world.platform.RunFor(0.2);
  EXPECT_TRUE(world.hint().shownKey().empty()) << "the bar is still far";
  ASSERT_TRUE(world.RunUntil([&] { return !world.hint().shownKey().empty(); }, 2));
  EXPECT_EQ(world.hint().shownKey(), "Tap to jump!");
  EXPECT_TRUE(world.hint().gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(ScreenX(world.hint().gameObject()), ScreenX(world.SkillButton("Jump")));
  // The bar stands at z = 40, so more than 20 units ahead means the hint came up before the player
  // reached z = 20.
  const float barAhead = 40 - world.player().transform().position().z;
  EXPECT_GT(barAhead, 20) << "shown well before the bar";
  EXPECT_FALSE(world.player().stopMove()) << "the ride goes on";
  EXPECT_FALSE(world.object("Game/Menus/InGame/Dark").activeSelf());
  // Looks 2 units before the bar and then 2 units after it, to pin the moment the hint goes to the
  // passing of the bar.
  ASSERT_TRUE(world.RunUntil([&] { return world.player().transform().position().z > 38; }, 2));
  EXPECT_FALSE(world.hint().shownKey().empty()) << "still there as the bar comes";
  ASSERT_TRUE(world.RunUntil([&] { return world.player().transform().position().z > 42; }, 3));
  // One more step, so the hint can react to the new position whatever the order of updates within
  // a step.
  world.platform.Step();
  EXPECT_TRUE(world.hint().shownKey().empty()) << "gone once the bar is behind";
  EXPECT_FALSE(world.hint().gameObject().activeSelf());
}

TEST(FirstBarHint, IsForTheFirstThreeLevelsAndNotForTheTutorialSample) {
  struct Case {
    int level;
    const char* sample;
    bool hinted;
  };
  // Level 3 is the last with a hint and level 4 the first without. The third case takes level 1,
  // which would have a hint, so only the Tutorial sample can be what removes it.
  for (const Case c : {Case{3, "OneLine", true}, Case{4, "", false}, Case{1, "Tutorial", false}}) {
    BarRide world(c.level, c.sample);
    // At z = 30 the bar is 10 units ahead: near enough for the hint to be up where there is one,
    // and not yet behind, which would take it away again.
    world.RunUntil([&] { return world.player().transform().position().z > 30; }, 3);
    EXPECT_EQ(!world.hint().shownKey().empty(), c.hinted) << "level " << c.level << " sample '" << c.sample << "'";
  }
}

TEST(RotativeLight, LoadsFromDataAndTurnsWithItsLevel) {
  TrackWorld world;
  world.Start();
  engine::GameObject& light = world.Place("Track/Prefabs/Light", 40);
  // A weak handle: it turns false when the object is destroyed, whereas the plain reference must
  // not be used after the Reset below.
  engine::Ref<engine::GameObject> kept(&light);
  EXPECT_TRUE(world.engine.tweens().IsTweening(&light));
  world.platform.RunFor(1);  // half a cycle of 2 s
  const engine::Vec3 right = light.transform().rotation() * engine::Vec3{1, 0, 0};
  // Half a cycle is half a turn, which leaves the local X axis pointing along -X.
  EXPECT_NEAR(right.x, -1, 0.05);
  world.game().Reset();
  EXPECT_FALSE(kept) << "gone with its level";
}

// The direction gives both the sense and the number of turns in a cycle. A quarter cycle turns 1
// by 90 degrees, taking X to +Y, -1 by 90 degrees the other way to -Y, and 2 by 180 degrees to -X.
TEST(RotativeLight, TurnsAboutTheForwardAxisByItsDirectionPerCycle) {
  struct Case {
    int direction;
    engine::Vec3 rightAfterAQuarter;  // where the local X axis points after a quarter cycle
  };
  for (Case c : {Case{1, {0, 1, 0}}, Case{-1, {0, -1, 0}}, Case{2, {-1, 0, 0}}}) {
    TrackWorld world;
    world.Start();
    // Built outside the scene so that both fields are set before the light joins it; the component
    // then starts with these values and not with its defaults.
    auto detached = engine::GameObject::CreateDetached("Light");
    auto* rotative = detached->AddComponent<RotativeLight>();
    rotative->cycleDuration = 2;
    rotative->cycleDirection = c.direction;
    engine::GameObject* light = world.engine.scene().Adopt(std::move(detached), &world.map()->transform());
    // A quarter of the 2 s cycle.
    world.platform.RunFor(0.5);
    const engine::Vec3 right = light->transform().rotation() * engine::Vec3{1, 0, 0};
    EXPECT_NEAR((right - c.rightAfterAQuarter).Length(), 0, 0.05) << c.direction;
  }
}

}  // namespace
}  // namespace Orvane::test
