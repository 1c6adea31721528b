// The game state machine on the fixture scene: entry actions, guards, level rebuilds.

#include "game/core/game.h"
#include "game/core/run_watchdog.h"

#include <vector>

#include "engine/core/log.h"
#include "game/economy/currency_manager.h"
#include "gameutils/analytics/analytics_manager.h"
#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

using States = Game::States;

TEST(Game, SceneStartShowsOnlyTheHomeScreenAndBuildsLevelOne) {
  GameWorld world;
  world.Start();
  EXPECT_EQ(world.game().state(), States::Home);
  EXPECT_EQ(world.ActiveScreens(), "Home");
  ASSERT_NE(world.map(), nullptr);
  // Level numbers start at 1 and template names at 0, so the default level 1 builds Map0.
  EXPECT_EQ(world.map()->gameObject().name(), "Map0");
  EXPECT_EQ(world.map()->transform().parent(), &world.game().transform());
  const engine::Vec3 spawn = world.map()->spawnPoint()->transform().position();
  // Only x and z are compared; the player's height may differ from the spawn point's.
  EXPECT_NEAR(world.player().transform().position().z, spawn.z, 1e-4);
  EXPECT_NEAR(world.player().transform().position().x, spawn.x, 1e-4);
}

TEST(Game, StateChangesFireTheEventWithTheNewStateStoredBeforeTheEntryActions) {
  GameWorld world;
  world.Start();
  std::vector<States> seen;
  std::vector<bool> gameScreenShownAtEvent;
  world.game().onStateChange().AddListener([&](States s) {
    // The state is read back from the game instead of taken from the argument, which shows that it
    // was stored before the listeners ran.
    seen.push_back(world.game().state());
    EXPECT_EQ(s, world.game().state());
    gameScreenShownAtEvent.push_back(world.game().menuGame->gameObject().activeSelf());
  });
  world.Play();
  world.game().SetState(States::Playing);  // the same state again: nothing
  ASSERT_EQ(seen, std::vector<States>{States::Playing});
  // The event falls between storing the state and running its entry actions: a listener already
  // sees Playing while the in-game screen is still hidden.
  EXPECT_FALSE(gameScreenShownAtEvent[0]);
  EXPECT_EQ(world.ActiveScreens(), "InGame");
  EXPECT_TRUE(world.object("Game/Menus/InGame/Buttons").activeSelf());
}

TEST(Game, EachRunIsReportedToTheServicesWithItsLevelAndOutcome) {
  GameWorld world;
  // Stored before Start, because the scene builds its level from this value.
  world.engine.prefs().SetInt("LEVEL1", 3);
  world.Start();
  auto* analytics = world.services().analyticsManager();
  ASSERT_NE(analytics, nullptr);
  world.Play();
  EXPECT_TRUE(world.services().HasGameStarted());
  ASSERT_EQ(analytics->GetSession().games.size(), 1u);
  EXPECT_EQ(analytics->GetSession().games.back().level, 3);
  EXPECT_EQ(analytics->GetSession().games.back().status, GameUtils::GameData::START);
  CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Gem, 20);  // 7 of them in this run
  // Lose takes back what the level's count says was picked up in this run: 20 - 7 leaves 13, so
  // diamonds from before the run are kept.
  world.map()->currentGems = 7;
  world.game().Lose();
  EXPECT_EQ(world.game().state(), States::Lose);
  EXPECT_EQ(CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Gem), 13);
  EXPECT_FALSE(world.services().HasGameStarted());
  // The record opened as START is updated in place when the run ends; a second record appears with
  // the second run.
  EXPECT_EQ(analytics->GetSession().games.back().status, GameUtils::GameData::LOSE);
  EXPECT_EQ(world.ActiveScreens(), "Lose");
  // The next run has to start from Home, which also builds a fresh level. A loss does not advance
  // the counter, so that run is on level 3 again.
  world.game().SetState(States::Home);
  world.Play();
  world.game().Win();
  ASSERT_EQ(analytics->GetSession().games.size(), 2u);
  // The win has already moved the counter on to 4, but the record keeps the level that was played.
  EXPECT_EQ(analytics->GetSession().games.back().level, 3);
  EXPECT_EQ(analytics->GetSession().games.back().status, GameUtils::GameData::WIN);
  EXPECT_EQ(world.engine.prefs().GetInt(GameUtils::OVManager::PLAYER_GAME_COUNT, 0), 2);
}

// A passed finale triples the run's count, but only the picked diamonds were paid in: a loss
// in the second before the win takes back those, not the tripled count.
TEST(Game, ALossAfterTheFinaleTripledTheCountTakesBackOnlyWhatThePickupsPaidIn) {
  GameWorld world;
  world.Start();
  world.Play();
  CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Gem, 100);  // 13 of them in this run
  world.map()->currentGems = 13;
  // Tripling raises the count from 13 to 39 and leaves gemsPaidIn at 13. Lose subtracts the
  // latter: 100 - 13 = 87, where the tripled count would have left 61.
  world.map()->TripleGems();
  EXPECT_EQ(world.map()->currentGems, 39);
  EXPECT_EQ(world.map()->gemsPaidIn(), 13);
  world.game().Lose();
  EXPECT_EQ(CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Gem), 87);
}

TEST(Game, WinAndLoseActOnlyWhilePlaying) {
  struct Case {
    States from;
    // A pointer to member function lets one loop run both Win and Lose.
    void (Game::*call)();
  };
  const Case cases[] = {{States::Home, &Game::Win}, {States::Home, &Game::Lose}, {States::Lose, &Game::Win},
                        {States::Win, &Game::Lose}, {States::Win, &Game::Win}};
  for (const Case& c : cases) {
    GameWorld world;
    world.Start();
    // For the Home rows this changes nothing, as the game is already there. The listener is added
    // afterwards, so the count covers the call under test alone.
    world.game().SetState(c.from);
    int events = 0;
    world.game().onStateChange().AddListener([&](States) { ++events; });
    (world.game().*c.call)();
    EXPECT_EQ(world.game().state(), c.from);
    EXPECT_EQ(events, 0);
  }
}

TEST(Game, AWinAdvancesTheLevelBeforeTheWinScreenAndTheNextHomeBuildsTheNextLevel) {
  GameWorld world;
  world.Start();
  world.Play();
  world.game().Win();
  // The cast relies on the fixture's win screen being a TestMenuWin. It recorded level 2, so the
  // counter had advanced before the screen was shown.
  EXPECT_EQ(static_cast<TestMenuWin&>(*world.game().menuWin).levelShown, 2);
  EXPECT_EQ(world.engine.prefs().GetInt("LEVEL1", 0), 2);
  // The win also clears the kept template; otherwise the next Home would build the level just won
  // once more.
  EXPECT_EQ(world.resources().mapLast(), nullptr);
  EXPECT_FALSE(world.services().HasGameStarted());
  EXPECT_EQ(world.ActiveScreens(), "Win");
  world.game().SetState(States::Home);
  EXPECT_EQ(world.map()->gameObject().name(), "Map1");
  EXPECT_EQ(world.ActiveScreens(), "Home");
}

TEST(Game, HomeAgainNeitherRebuildsTheLevelNorFiresTheEvent) {
  GameWorld world;
  world.Start();
  // The Ref turns false once its object is destroyed, so it can be tested safely after the level
  // may have gone; a plain pointer could not.
  engine::Ref<Map> level(world.map());
  int events = 0;
  world.game().onStateChange().AddListener([&](States) { ++events; });
  world.game().SetState(States::Home);
  // One step gives a delayed rebuild or destruction the chance to show itself before the checks.
  world.platform.Step();
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(level);
  EXPECT_EQ(world.map(), level.Get());
}

TEST(Game, EnteringHomeReplacesTheLevelAndEverythingSpawnedInIt) {
  GameWorld world;
  world.Start();
  engine::Ref<Map> first(world.map());
  // Parented to the level, so it has to disappear together with it. Objects spawned elsewhere in
  // the scene would not be covered by this.
  engine::Ref<engine::GameObject> effect(world.engine.scene().CreateGameObject("Effect", &first->transform()));
  world.Play();
  world.game().Lose();
  world.game().SetState(States::Home);
  // Checked without a step in between: the old level is gone as soon as SetState returns.
  EXPECT_FALSE(first);
  EXPECT_FALSE(effect);
  ASSERT_NE(world.map(), nullptr);
  EXPECT_EQ(world.map()->gameObject().name(), "Map0");  // a retry replays the same template
  int levels = 0;
  // Counts the levels under the game object, so an old one left beside the new one would make it
  // 2.
  for (const auto& child : world.game().transform().children()) levels += child->GetComponent<Map>() != nullptr;
  EXPECT_EQ(levels, 1);
}

TEST(Game, SlowMotionScalesTimeAndThePhysicsStep) {
  GameWorld world;
  world.Start();
  world.game().SlowMotion(0.1f);
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 0.1f);
  // The physics step shrinks with the time scale, 0.02 * 0.1 = 0.002, so the number of physics
  // steps per real second stays the same in slow motion.
  EXPECT_FLOAT_EQ(world.engine.time().fixedDeltaTime(), 0.002f);
  world.game().SlowMotion(1);
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(world.engine.time().fixedDeltaTime(), 0.02f);
}

TEST(Game, AMissingOrBrokenTemplateIsOneErrorLineAndTheHomeScreenStaysUsable) {
  struct Case {
    int level;
    const char* fragment;
  };
  // Map4 does not exist, Map5 has no Map component, Map6 is not JSON.
  const Case cases[] = {{5, "Maps/Map4"}, {6, "Map5"}, {7, "Map6"}};
  for (const Case& c : cases) {
    GameWorld world;
    // Level 5 asks for Map4, 6 for Map5 and 7 for Map6.
    world.engine.prefs().SetInt("LEVEL1", c.level);
    world.LoadScene();
    // With the fixture's 4 maps, levels 5 to 7 would draw one of the good templates at random.
    // Raising the number makes them ask for their own, and it must happen before the first step
    // builds the level.
    world.resources().numberMaps = 7;
    engine::LogCapture log;
    world.platform.Step();
    EXPECT_EQ(log.Problems(), 1) << log.Joined();
    EXPECT_TRUE(log.Contains(c.fragment)) << log.Joined();
    EXPECT_EQ(world.game().state(), States::Home);
    EXPECT_EQ(world.map(), nullptr);
    EXPECT_EQ(world.ActiveScreens(), "Home");
    // No run starts without a level: one line, and the home screen stays up.
    engine::LogCapture refused;
    // The press is refused because there is no level to run, and the refusal is logged once.
    world.Play();
    EXPECT_EQ(world.game().state(), States::Home);
    EXPECT_EQ(refused.Problems(), 1) << refused.Joined();
    world.platform.RunFor(0.5);
    EXPECT_EQ(world.ActiveScreens(), "Home");
  }
}

// A run that can no longer end (here the ride halted with nothing to end it) is ended as a
// loss, with one line, once it has gone on far longer than its track takes.
TEST(Game, ARunStuckFarLongerThanItsTrackTakesEndsAsALossWithOneLine) {
  GameWorld world;
  world.Start();
  world.Play();
  // The ride stops but the state stays Playing, so nothing except the watchdog can end the run.
  world.player().StopPlayer();
  const float limit = RunWatchdog::LimitFor(world.map()->trackLength());
  // Three times the track at 20 units per second, plus 60 seconds: 3 * 205 / 20 = 30.75, so about
  // 90.75 seconds.
  EXPECT_NEAR(limit, 3 * 205 / 20.0f + 60, 0.5f);  // Map0: the chair 205 units on
  // Stops one second short of the limit; the two seconds that follow cross it.
  world.platform.RunFor(limit - 1);
  EXPECT_EQ(world.game().state(), States::Playing);
  engine::LogCapture log;
  world.platform.RunFor(2);
  EXPECT_EQ(world.game().state(), States::Lose);
  EXPECT_EQ(log.Problems(), 1) << log.Joined();
  EXPECT_TRUE(log.Contains("far longer than its track takes")) << log.Joined();
  EXPECT_EQ(world.ActiveScreens(), "Lose");
}

TEST(RunWatchdog, CountsGameTimeOutsideLessonsAndFiresOncePastTheLimit) {
  RunWatchdog watchdog;
  watchdog.Start(100);  // 15 s of riding at the slowest, then the slack
  // 3 * 100 / 20 = 15, and the 60 seconds of slack make 75.
  EXPECT_FLOAT_EQ(watchdog.limit(), 75);
  EXPECT_FALSE(watchdog.Advance(74, false));
  EXPECT_FALSE(watchdog.Advance(1000, true)) << "a lesson waits on the player";
  // The lesson's 1000 seconds were not counted: 74 + 2 = 76 passes the limit of 75.
  EXPECT_TRUE(watchdog.Advance(2, false));
  EXPECT_FALSE(watchdog.Advance(2, false)) << "once per run";
  // A new Start clears the elapsed time; a track of length 0 leaves just the slack as the limit.
  watchdog.Start(0);
  EXPECT_FLOAT_EQ(watchdog.elapsed(), 0);
  EXPECT_FLOAT_EQ(watchdog.limit(), RunWatchdog::SLACK_SECONDS);
}

TEST(Game, TheOneLineAndTutorialQuestionsGoToTheAbSample) {
  GameWorld world;
  // The sample is stored before the scene starts, so it is in place when the game asks for it.
  world.engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-OneLine");
  world.Start();
  EXPECT_TRUE(world.game().ABOneLine());
  EXPECT_FALSE(world.game().ABTutorial());
}

}  // namespace
}  // namespace Orvane::test
