// AB samples: qualification and trimming, equal shares from the seeded random source, one
// assignment for good, version changes, the forced sample of developer builds and the
// scene-start log line.

#include "gameutils/abtesting/ab_testing_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "tests/gameutils/support/services_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using testing::ServicesWorld;

// Successive application starts over one folder, so what one start stores the next one reads.
// Members are destroyed in reverse order, so the world goes down before the log capture and the
// folder it uses. ab belongs to the world: it is valid from Launch until the world is reset.
class ABSamples : public ::testing::Test {
 protected:
  // One application start with `samples` configured.
  ABTestingManager* Launch(std::vector<std::string> samples, int version = 1, bool developer = true,
                           std::string forced = "") {
    // The new world is built before the assignment destroys an old one, so a test that starts
    // twice calls Relaunch first to keep two worlds from sharing the folder.
    world = std::make_unique<ServicesWorld>(folder.path(), developer);
    world->config->ABSamples = std::move(samples);
    world->config->ABVersion = version;
    world->config->ABForcedSample = std::move(forced);
    world->config->ABDebugLog = false;
    ab = world->AddManager<ABTestingManager>("ABTesting");
    world->Create();
    return ab;
  }
  void Relaunch() {
    world->Tick();  // commits the stored sample
    world.reset();
  }
  engine::Preferences& prefs() { return world->engine().prefs(); }

  engine::testing::TempFolder folder;
  engine::LogCapture log;
  std::unique_ptr<ServicesWorld> world;
  ABTestingManager* ab = nullptr;
};

TEST_F(ABSamples, SamplesAreQualifiedByVersionAndTrimmed) {
  Launch({"Tutorial", "  OneLine \t"}, 3);
  EXPECT_EQ(ab->GetABSamples(), (std::vector<std::string>{"3-control", "3-Tutorial", "3-OneLine"}));
  // The control sample joins the two configured ones, so each share is 1/3.
  EXPECT_FLOAT_EQ(ab->GetABPercent(), 1.0f / 3.0f);
  EXPECT_EQ(ab->ConvertSample(" OneLine ", true), "OneLine");
  EXPECT_TRUE(ABTestingManager::ABSamplesContain(ab->GetABSamples(), "3-OneLine"));
  EXPECT_FALSE(ABTestingManager::ABSamplesContain(ab->GetABSamples(), "3-oneline"));
}

TEST_F(ABSamples, EverySampleGetsAnEqualShareOfSeededDraws) {
  Launch({"Tutorial", "OneLine"});
  std::map<std::string, int> drawn;
  constexpr int kPlayers = 3000;
  for (int player = 0; player < kPlayers; ++player) {
    // Clearing the assignment before each draw makes every pass a new player; 3000 / 3 = 1000 are
    // expected per sample.
    ab->SetSample(std::nullopt);
    ab->GenerateSample();
    ++drawn[ab->GetSample()];
  }
  ASSERT_EQ(drawn.size(), 3u);
  // A fair draw has a standard deviation of about 26 here (the root of 3000 * 1/3 * 2/3), so 120
  // leaves more than four of them.
  for (const char* sample : {"1-control", "1-Tutorial", "1-OneLine"})
    EXPECT_NEAR(drawn[sample], kPlayers / 3, 120) << sample;

  world.reset();

  // The same seed gives a new player the same sample, run after run.
  std::vector<std::string> firstDraws;
  for (int run = 0; run < 2; ++run) {
    ServicesWorld fresh({}, true);
    fresh.config->ABSamples = {"Tutorial", "OneLine"};
    auto* manager = fresh.AddManager<ABTestingManager>("ABTesting");
    fresh.Create();
    if (run == 0) firstDraws.push_back(manager->GetPlayerSample());
    else EXPECT_EQ(manager->GetPlayerSample(), firstDraws.front());
  }
}

// The stored name keeps the version it was drawn under. At version 1 a query for Tutorial means
// 1-Tutorial and matches; at version 2 it means 2-Tutorial and does not.
TEST_F(ABSamples, MembershipIsExactAndTheAssignmentHoldsAcrossRuns) {
  SR_SKIP_WITHOUT(sqlite);
  Launch({"Tutorial", "OneLine"});
  ab->SetSample("1-Tutorial");
  EXPECT_TRUE(ab->IsPlayerSample("Tutorial"));
  EXPECT_TRUE(ab->IsPlayerSample(" Tutorial "));
  EXPECT_FALSE(ab->IsPlayerSample("OneLine"));
  EXPECT_FALSE(ab->IsPlayerSample("tutorial"));
  Relaunch();

  // A sample added later, or a new version, never reassigns a stored player.
  Launch({"Tutorial", "OneLine", "Shop"}, 2);
  EXPECT_EQ(ab->GetPlayerSample(), "1-Tutorial");
  EXPECT_FALSE(ab->IsPlayerSample("Tutorial"));
  // The stored 1-Tutorial does contain this text, yet an assignment from another version is no
  // match here either.
  EXPECT_FALSE(ab->IsPlayerSampleContaine("Tutorial"));
  EXPECT_EQ(prefs().GetString("OV_PLAYER_SAMPLE", ""), "1-Tutorial");
}

TEST_F(ABSamples, ContainmentIsCaseSensitiveOverTheWholeQualifiedName) {
  Launch({"OneLine"});
  ab->SetSample("1-OneLine");
  EXPECT_TRUE(ab->IsPlayerSampleContaine("Line"));
  EXPECT_FALSE(ab->IsPlayerSampleContaine("line"));
  EXPECT_TRUE(ab->IsPlayerSampleContaine("1"));
}

// Without configured samples no control sample is added either, and the draw settles on an empty
// name. IsSample tells that apart from having no assignment, which is why the later start with
// Tutorial draws nothing new.
TEST_F(ABSamples, NoConfiguredSamplesStoresTheEmptySample) {
  SR_SKIP_WITHOUT(sqlite);
  Launch({});
  EXPECT_TRUE(ab->GetABSamples().empty());
  EXPECT_EQ(ab->GetPlayerSample(), "");
  EXPECT_TRUE(ab->IsSample());
  EXPECT_FALSE(ab->IsPlayerSample("control"));
  EXPECT_FALSE(ab->IsPlayerSample(""));
  Relaunch();
  Launch({"Tutorial"});
  EXPECT_EQ(ab->GetPlayerSample(), "") << "an empty assignment is still an assignment";
}

// The drawn sample stays in the preferences while the forced one only answers the queries, so the
// release start over the same folder finds 1-Tutorial again.
TEST_F(ABSamples, AForcedSampleRulesOnlyDeveloperRunsAndIsNeverStored) {
  SR_SKIP_WITHOUT(sqlite);
  Launch({"Tutorial", "OneLine"}, 1, true, " OneLine");
  ab->SetSample("1-Tutorial");  // what the draw stored
  EXPECT_EQ(ab->GetPlayerSample(), "1-OneLine");
  EXPECT_TRUE(ab->IsPlayerSample("OneLine"));
  EXPECT_EQ(prefs().GetString("OV_PLAYER_SAMPLE", ""), "1-Tutorial");
  Relaunch();
  Launch({"Tutorial", "OneLine"}, 1, false, "OneLine");
  EXPECT_EQ(ab->GetPlayerSample(), "1-Tutorial");
}

TEST_F(ABSamples, ATestersSampleRulesAnyBuildOverTheForcedOneAndIsNeverStored) {
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer build" : "release build");
    Launch({"Tutorial", "OneLine"}, 1, developer, "OneLine");
    // Set after Create and still effective, because the sample is settled at the first query.
    world->config->ABTesterSample = "Tutorial";
    EXPECT_EQ(ab->settledSample(), std::nullopt) << "nothing drawn before the first need";
    EXPECT_EQ(ab->GetPlayerSample(), "1-Tutorial");
    EXPECT_EQ(ab->settledSample(), "1-Tutorial");
    EXPECT_TRUE(ab->IsPlayerSample("Tutorial"));
    const std::string stored = prefs().GetString("OV_PLAYER_SAMPLE", "?");
    EXPECT_NE(stored, "?") << "the player's own sample is still drawn and stored";
    // Holds only while the seed and the sample list lead the draw away from Tutorial; changing
    // either can make this line fail although nothing is stored wrongly.
    EXPECT_NE(stored, "1-Tutorial");  // the seeded draw here is another sample
    Relaunch();
  }
}

// Built without Launch, which would switch the line off. One log capture spans both starts, so a
// total still at 1 after the release start means that it added no line.
TEST_F(ABSamples, TheSceneStartLogsTheSampleOnlyWhenAsked) {
  world = std::make_unique<ServicesWorld>(folder.path(), true);
  world->config->ABSamples = {"Tutorial"};
  ab = world->AddManager<ABTestingManager>("ABTesting");
  world->Create();
  world->Tick();
  EXPECT_EQ(log.Count("[AB Testing] : 1-"), 1) << log.Joined();
  Relaunch();
  world = std::make_unique<ServicesWorld>(folder.path(), false);  // release: the root clears the switch
  world->config->ABSamples = {"Tutorial"};
  world->AddManager<ABTestingManager>("ABTesting");
  world->Create();
  world->Tick();
  EXPECT_EQ(log.Count("[AB Testing]"), 1);
}

}  // namespace
}  // namespace Orvane::GameUtils
