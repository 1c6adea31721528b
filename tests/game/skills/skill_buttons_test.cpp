// Skill buttons: the unlock percentage, identity, locking and unlocking with persistence, the
// player's state as the lock between skills, and the tutorial sample's resume on every press.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/skills/b_skill_action.h"
#include "game/skills/prediction_manager.h"
#include "game/skills/skill_jump.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

using PlayerState = Player::States;

// Each expected value is 100 divided by the win count, rounded up: 100 / 3 = 33.33 gives 34, and
// 100 / 7 = 14.29 gives 15. Counts that divide 100 evenly, such as 4 or 20, must stay at 25 and 5,
// so a rounding error just above the whole number would show here as one percent too many.
TEST(SkillBase, OneWinAddsTheCeilingOfItsShareInSinglePrecision) {
  TrackWorld world;
  world.Start();
  auto& skill = *world.engine.scene().CreateGameObject("Probe")->AddComponent<SkillJump>();
  const std::pair<int, int> cases[] = {{1, 100}, {2, 50}, {3, 34}, {4, 25}, {5, 20}, {6, 17},
                                       {7, 15},  {8, 13}, {9, 12}, {10, 10}, {12, 9}, {20, 5}};
  for (auto [wins, percent] : cases) {
    skill.winAmountToUnlock = wins;
    EXPECT_EQ(skill.ComputeAddPercentage(), percent) << wins;
  }
  // Zero wins has no finite share, so the expected result is the full 100 percent.
  skill.winAmountToUnlock = 0;
  EXPECT_EQ(skill.ComputeAddPercentage(), 100) << "a broken setting unlocks at the next win";
}

// Names of the buttons still held in the manager's list, in list order. It dereferences the
// current Instance, so a world must have been started first.
std::vector<std::string> LockedList() {
  std::vector<std::string> names;
  for (const auto& b : PredictionManager::Instance->skills)
    if (b) names.push_back(b->gameObject().name());
  return names;
}

TEST(SkillButtons, AnUnlockedSkillIsShownStoredAndLeavesTheLockedList) {
  TrackWorld world;
  world.Start();
  world.Play();
  world.platform.Step();
  auto& jump = *world.SkillButton("Jump").GetComponent<BSkillAction>();
  // The ID is also the key under which the unlock is stored, so changing how it is formed would
  // lose unlocks already saved.
  EXPECT_EQ(jump.skillID(), "JumpSkillJump");
  EXPECT_TRUE(jump.gameObject().activeSelf());
  EXPECT_TRUE(world.data().GetUnlockedSkill("JumpSkillJump"));
  EXPECT_FALSE(jump.lockImage->gameObject().activeSelf());
  EXPECT_FALSE(world.SkillButton("Roll").activeSelf()) << "a locked skill's button is not shown";
  // The vectors are compared element by element, so the order of the remaining skills is checked
  // as well as their names.
  EXPECT_EQ(LockedList(), (std::vector<std::string>{"Roll", "Spin", "Boost"}));
}

TEST(SkillButtons, UnlockingShowsTheButtonAtOnceAndTheStoredKeyUnlocksItNextTime) {
  TrackWorld world;
  world.Start();
  // Only the stored key is written, and before Play; UnlockSkill is not called for this button, so
  // its appearance must come from the stored data.
  world.data().SetUnlockedSkill("SpinSkillTornado");  // unlocked in an earlier session
  world.Play();
  world.platform.Step();
  EXPECT_TRUE(world.SkillButton("Spin").activeSelf());
  auto& roll = *world.SkillButton("Roll").GetComponent<BSkillAction>();
  roll.UnlockSkill();
  EXPECT_TRUE(roll.gameObject().activeSelf());
  EXPECT_TRUE(roll.gameObject().GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(world.data().GetUnlockedSkill("RollSkillRoll"));
  // Jump was unlocked from the start, Spin through its stored key and Roll by the direct call,
  // which leaves one name.
  EXPECT_EQ(LockedList(), (std::vector<std::string>{"Boost"}));
  world.PressSkill("Roll");
  EXPECT_EQ(world.player().state(), PlayerState::Roll) << "usable at once";
}

TEST(SkillButtons, APressWhileATrickRunsChangesNothing) {
  for (PlayerState running : {PlayerState::Jump, PlayerState::Roll, PlayerState::Tornado, PlayerState::RampBoost}) {
    TrackWorld world;
    world.Start();
    world.Play();
    world.platform.Step();
    // The state is set directly, without starting the trick, so a bounce or a rider flag seen
    // afterwards can only come from the press.
    world.player().SetState(running);
    world.PressSkill("Jump");
    EXPECT_EQ(world.player().state(), running);
    EXPECT_FALSE(world.engine.tweens().IsTweening(&world.SkillButton("Jump"))) << "no bounce";
    // When the running state is itself Jump, the state check cannot tell an ignored press from a
    // restarted jump; this flag can.
    EXPECT_FALSE(world.rider().GetBool("Jump"));
  }
}

TEST(SkillButtons, APressBouncesTheButtonBackToItsScaleWithinAFifthOfASecond) {
  TrackWorld world;
  world.Start();
  world.Play();
  world.platform.Step();
  world.PressSkill("Jump");
  world.platform.RunFor(0.1);
  EXPECT_NEAR(world.SkillButton("Jump").transform().localScale().x, 0.5f, 0.05f);
  // The two waits add up to 0.22 s, just past the 0.2 s bounce, so the scale must be exactly
  // restored and the tween gone.
  world.platform.RunFor(0.12);
  EXPECT_FLOAT_EQ(world.SkillButton("Jump").transform().localScale().x, 1.0f);
  EXPECT_FALSE(world.engine.tweens().IsTweening(&world.SkillButton("Jump")));
}

TEST(SkillButtons, InTheTutorialSampleEveryPressResumesTheRideAtTheInitialSpeed) {
  TrackWorld world;
  world.engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-Tutorial");
  world.Start();
  world.Play();
  world.platform.Step();
  // Charging raises the speed above the initial one, so the later equality shows a real reset and
  // not an unchanged value.
  world.player().ChargeJetSki();
  world.object("Game/Menus/InGame/Dark").SetActive(true);
  world.PressSkill("Jump");
  EXPECT_EQ(world.player().speed(), Player::INITIAL_SPEED);
  EXPECT_FALSE(world.object("Game/Menus/InGame/Dark").activeSelf());
  EXPECT_EQ(world.player().state(), PlayerState::Jump);
}

// A crash is the end of the run: a press during the crash animation neither starts the flipped,
// riderless jet ski again (tutorial sample) nor a trick.
TEST(SkillButtons, APressDuringACrashDoesNothing) {
  for (const char* sample : {"1-Tutorial", ""}) {
    TrackWorld world;
    if (*sample) world.engine.prefs().SetString("OV_PLAYER_SAMPLE", sample);
    world.Start();
    world.Place("Track/Prefabs/Bar", 8);
    world.Play();
    ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2)) << sample;
    // The press has to fall between the stop and the Lose state, which is awaited further down.
    world.platform.RunFor(0.3);
    world.PressSkill("Jump");
    EXPECT_TRUE(world.player().stopMove()) << sample;
    EXPECT_EQ(world.player().speed(), 0) << sample;
    EXPECT_EQ(world.player().state(), PlayerState::None) << sample;
    EXPECT_FALSE(world.engine.tweens().IsTweening(&world.SkillButton("Jump"))) << "no bounce " << sample;
    ASSERT_TRUE(world.RunUntil([&] { return world.game().state() == Game::States::Lose; }, 2)) << sample;
    // The position is taken only once the run is lost; a ride restarted by the press would drift
    // from it during the next second.
    const float lostAt = world.player().transform().position().z;
    world.platform.RunFor(1);
    EXPECT_NEAR(world.player().transform().position().z, lostAt, 1e-3) << sample;
    // The next run's presses work again.
    world.game().SetState(Game::States::Home);
    // The same world is played again, so a stop left over from the crash would block this jump.
    world.Play();
    world.platform.Step();
    world.PressSkill("Jump");
    EXPECT_EQ(world.player().state(), PlayerState::Jump) << sample;
  }
}

TEST(SkillButtons, OutsideTheTutorialSampleAPressLeavesTheSpeedAlone) {
  TrackWorld world;
  world.Start();
  world.Play();
  world.platform.Step();
  world.player().ChargeJetSki();
  world.PressSkill("Jump");
  // Same charge and press as in the tutorial case, but here the raised speed has to survive.
  EXPECT_GT(world.player().speed(), Player::INITIAL_SPEED);
}

TEST(PredictionManager, ASecondManagerRemovesItself) {
  TrackWorld world;
  world.Start();
  PredictionManager* first = PredictionManager::Instance.Get();
  engine::GameObject* extra = world.engine.scene().CreateGameObject("Extra");
  extra->AddComponent<PredictionManager>();
  // A frame runs before the checks so that the extra manager's removal has taken effect.
  world.platform.Step();
  EXPECT_EQ(PredictionManager::Instance.Get(), first);
  // The whole game object must be gone, not only its manager component.
  EXPECT_EQ(world.engine.scene().Find("Extra"), nullptr);
}

}  // namespace
}  // namespace Orvane::test
