// The game's store on the preference store: composed keys, defaults, the level counter,
// characters, skins and skills, and what survives a restart.

#include "game/core/data_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// Prefix "P" and version 3 turn LEVEL into PLEVEL3, while DataManager's own key for the same name
// is LEVEL1, so both stores can share one preference store without meeting.
class Store : public ADataManager {
 public:
  Store() : ADataManager("P", 3) {}
};

class GameStore : public ::testing::Test {
 protected:
  // A new run of the application over the same data folder.
  void Restart() {
    // The old engine quits and is destroyed before the next one opens the same folder. The check
    // is for the first call, from SetUp, when no engine exists yet.
    if (engine) engine->Quit();
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = folder.path()}));
    // The previous component died with its engine, so the pointer must be taken again on each
    // restart. A test that keeps its own copy across Restart holds a dangling pointer.
    data = engine->scene().CreateGameObject("data")->AddComponent<DataManager>();
  }
  engine::Preferences& prefs() { return engine->prefs(); }

  // Declared before the engine so that it is destroyed after it: the folder must outlive the
  // engine that keeps its data there.
  engine::testing::TempFolder folder;
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  DataManager* data = nullptr;
  void SetUp() override { Restart(); }
};

// No frame has run since AddComponent, so the registration cannot wait for a first tick.
TEST_F(GameStore, RegistersItselfAtCreation) { EXPECT_EQ(OVBehaviour::DATAMANAGER.Get(), data); }

TEST_F(GameStore, TheLevelCounterStartsAtOneAndSurvivesARestart) {
  SR_SKIP_WITHOUT(sqlite);
  EXPECT_EQ(data->GetLevel(), 1);
  EXPECT_EQ(data->PrevLevel(), 1) << "never below the first level";
  // Three wins from level 1 give 2, 3 and 4, and each step is written to the preferences.
  for (int win = 0; win < 3; ++win) data->NextLevel();
  EXPECT_EQ(prefs().GetInt("LEVEL1", 0), 4);
  // Pending writes are committed when a frame ends, so one frame passes before the restart.
  engine->Tick(1.0 / 60.0);
  Restart();
  EXPECT_EQ(data->GetLevel(), 4);
  EXPECT_EQ(data->PrevLevel(), 3);
}

TEST_F(GameStore, StoredLevelsAndProgressOutOfRangeAreClampedAndTheLevelStopsAtTheIntLimit) {
  const int top = std::numeric_limits<int>::max();
  struct Case {
    int storedLevel, level, next;
    int storedPercent, percent;
  };
  // Levels are clamped from below to 1 and percentages to 0..100. NextLevel counts from the
  // clamped value, so a stored -3 reads as 1 and advances to 2, not to -2. At the int limit one
  // more step would overflow, so the level stays where it is.
  for (const Case c : {Case{-3, 1, 2, -20, 0}, Case{0, 1, 2, 250, 100}, Case{top, top, top, top, 100},
                       Case{std::numeric_limits<int>::min(), 1, 2, 55, 55}}) {
    // Written past DataManager, so the out-of-range values really reach the store and the getters
    // have to cope with them.
    prefs().SetInt("LEVEL1", c.storedLevel);
    prefs().SetInt("CURRENT_PERCENTAGE1", c.storedPercent);
    EXPECT_EQ(data->GetLevel(), c.level) << c.storedLevel;
    EXPECT_EQ(data->GetCurrentUnlockPercentage(), c.percent) << c.storedPercent;
    // NextLevel changes the stored level, so it has to come after the GetLevel check of the same
    // row.
    EXPECT_EQ(data->NextLevel(), c.next) << c.storedLevel;
    EXPECT_EQ(prefs().GetInt("LEVEL1", 0), c.next);
  }
  data->SetCurrentUnlockPercentage(140);
  // Read from the preferences directly: the getter clamps too and would hide a setter that stored
  // 140.
  EXPECT_EQ(prefs().GetInt("CURRENT_PERCENTAGE1", 0), 100);
}

TEST_F(GameStore, CharactersSkinsSkillsAndProgressDefaultsAndWrites) {
  // -1 is the answer while no character has been selected; character 0 is a real choice.
  EXPECT_EQ(data->GetNumCharacter(), -1);
  EXPECT_TRUE(data->IsUnlockNumCharacter(0));
  // The index goes between name and version: NUMCHARACTER, 0, 1. The selected character has no
  // index and is kept under NUMCHARACTER1.
  EXPECT_EQ(prefs().GetInt("NUMCHARACTER01", 0), 1) << "the query records character 0";
  EXPECT_FALSE(data->IsUnlockNumCharacter(2));
  data->UnlockNumCharacter(2);
  EXPECT_TRUE(data->IsUnlockNumCharacter(2));
  data->SetNumCharacter(2);
  EXPECT_EQ(prefs().GetInt("NUMCHARACTER1", 0), 2);

  EXPECT_FALSE(data->GetSkinBoughtStatus("SKIN_3"));
  data->SetSkinBoughtStatus("SKIN_3");
  EXPECT_TRUE(data->GetSkinBoughtStatus("SKIN_3"));
  // The skin's name is itself the key, so SKIN_3 with version 1 becomes SKIN_31.
  EXPECT_EQ(prefs().GetInt("SKIN_31", 0), 1);
  EXPECT_FALSE(data->GetUnlockedSkill("Tornado"));
  data->SetUnlockedSkill("Tornado");
  EXPECT_TRUE(data->GetUnlockedSkill("Tornado"));

  EXPECT_EQ(data->GetPseudo(), "Player");
  data->SetPseudo("Nina");
  EXPECT_EQ(prefs().GetString("PSEUDO1", ""), "Nina");
  EXPECT_EQ(data->GetCurrentUnlockPercentage(), 0);
  data->SetCurrentUnlockPercentage(40);
  EXPECT_EQ(prefs().GetInt("CURRENT_PERCENTAGE1", 0), 40);
}

TEST_F(GameStore, BooleansAreOneOrZeroAndAnythingElseReadsFalse) {
  EXPECT_TRUE(data->GetBool("FLAG", true));
  // Reading with a default stores nothing, otherwise the true from the line before would come back
  // here.
  EXPECT_FALSE(data->GetBool("FLAG", false));
  prefs().SetInt("FLAG1", 2);
  // The key exists now, so the default of true no longer applies, and 2 is not 1.
  EXPECT_FALSE(data->GetBool("FLAG", true));
  data->SetBool("FLAG", true);
  EXPECT_EQ(prefs().GetInt("FLAG1", 0), 1);
}

TEST_F(GameStore, KeysArePrefixKeyVersion) {
  Store* store = engine->scene().CreateGameObject("store")->AddComponent<Store>();
  store->SetInt("LEVEL", 7);
  EXPECT_EQ(store->GetKey("LEVEL"), "PLEVEL3");
  EXPECT_EQ(prefs().GetInt("PLEVEL3", 0), 7);
  EXPECT_EQ(data->GetLevel(), 1) << "another store's key";
  EXPECT_TRUE(store->HasKey("LEVEL"));
  store->DeleteKey("LEVEL");
  EXPECT_FALSE(store->HasKey("LEVEL"));

  store->SetFloat("SPEED", 1.5f);
  EXPECT_FLOAT_EQ(store->GetFloat("SPEED", 0), 1.5f);
  store->SetArray<int>("LIST", {1, 2});
  // An array is one string preference holding JSON text, and the default is given as JSON text
  // too.
  EXPECT_EQ(prefs().GetString("PLIST3", ""), "[1,2]");
  EXPECT_EQ(store->GetArray<int>("LIST", "[]"), (std::vector<int>{1, 2}));
  EXPECT_EQ(store->GetArray<int>("NONE", "[5]"), (std::vector<int>{5}));
  // Text that does not parse gives an empty array and one log line naming the full key, not an
  // exception.
  prefs().SetString("PBAD3", "{oops");
  EXPECT_TRUE(store->GetArray<int>("BAD", "[]").empty());
  EXPECT_EQ(log.Count("PBAD3 does not hold the expected data"), 1) << log.Joined();
}

TEST_F(GameStore, DeleteAllNeedsForceAndThenErasesEveryStore) {
  data->NextLevel();
  // A key that DataManager did not compose, to show that a forced delete clears the whole
  // preference store and not just its own keys.
  prefs().SetInt("OV_PLAYER_LAUNCH_COUNT", 3);
  data->DeleteAll(false);
  EXPECT_EQ(data->GetLevel(), 2);
  data->DeleteAll(true);
  EXPECT_EQ(data->GetLevel(), 1);
  EXPECT_FALSE(prefs().HasKey("OV_PLAYER_LAUNCH_COUNT"));
}

TEST_F(GameStore, ForceSaveWritesThroughBeforeTheFrameEnds) {
  data->SetPseudo("Saved");
  data->ForceSave();
  // No tick runs in between, so the empty queue is the work of ForceSave and not of the frame's
  // end.
  EXPECT_EQ(prefs().pendingCount(), 0);
}

}  // namespace
}  // namespace Orvane
