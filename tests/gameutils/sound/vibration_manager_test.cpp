/*
 * Plays haptics through a real VibrationManager on a headless engine and counts what its haptics
 * object reports as played. Launch builds the root after the configuration is set, and stepping
 * the platform moves the game time that the repeat window is measured in. One test reads the
 * journal file in a temporary data folder instead of the counters.
 */
#include "gameutils/sound/vibration_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/gameutils/support/root_builder.h"
#include "tests/support/temp_folder.h"

namespace Orvane::GameUtils {
namespace {

using sdk::HapticType;
using testing::RootBuilder;

class VibrationTest : public ::testing::Test {
 protected:
  // The parameter lets a derived fixture switch vibration off before Launch copies the
  // configuration.
  explicit VibrationTest(bool configOn = true) { world.config.Vibration = configOn; }
  void Launch() {
    vibration = world.Build([](engine::GameObject& root) { return root.AddComponent<VibrationManager>(); });
  }
  // Needs Launch first, since the manager pointer is null until then.
  int Played(HapticType kind) const { return vibration->haptics()->playedCount(kind); }
  int Played() const { return vibration->haptics()->playedCount(); }
  void Frame(double seconds) { world.platform.Step(seconds); }

  engine::testing::TempFolder data;
  // Takes its path from the folder above, so the two members must stay in this order.
  RootBuilder world{{.dataFolder = data.path()}};
  VibrationManager* vibration = nullptr;
};

TEST_F(VibrationTest, RepeatsWithinTheWindowPlayOncePerKindAndKey) {
  Launch();
  vibration->LightImpact();
  vibration->MediumImpact();        // another kind: plays
  vibration->LightImpact(0.03f, "b");  // another key: plays
  Frame(0.01);
  vibration->LightImpact();  // 0.01 s later: dropped
  EXPECT_EQ(Played(HapticType::LightImpact), 2);
  EXPECT_EQ(Played(HapticType::MediumImpact), 1);
  Frame(0.04);
  vibration->LightImpact();  // 0.05 s after the first
  EXPECT_EQ(Played(HapticType::LightImpact), 3);
}

TEST_F(VibrationTest, TheWindowIsGameTimeSoSlowMotionStretchesIt) {
  Launch();
  world.engine.time().SetTimeScale(0.1f);
  vibration->Success();
  // At a scale of 0.1, two steps of 0.2 s give 0.02 and then 0.04 s of game time. The first repeat
  // is dropped and the second plays; measured in real time, both would have played.
  Frame(0.2);  // 0.02 s of game time
  vibration->Success();
  EXPECT_EQ(Played(HapticType::Success), 1);
  Frame(0.2);
  vibration->Success();
  EXPECT_EQ(Played(HapticType::Success), 2);
}

TEST_F(VibrationTest, SmartImpactPicksTheStrength) {
  Launch();
  const struct {
    float impact;
    HapticType kind;
  } cases[] = {{0.0f, HapticType::LightImpact},  {0.33f, HapticType::LightImpact},
               {0.34f, HapticType::MediumImpact}, {0.66f, HapticType::MediumImpact},
               {0.67f, HapticType::HeavyImpact},  {1.0f, HapticType::HeavyImpact}};
  for (const auto& c : cases) {
    // Two cases share each kind, so the check is on the increase, not the total.
    const int before = Played(c.kind);
    vibration->SmartImpact(c.impact, 0.03f, std::to_string(c.impact));  // own key: no rate limit
    EXPECT_EQ(Played(c.kind), before + 1) << c.impact;
  }
  // Six calls and six plays, so no call also triggered a second kind.
  EXPECT_EQ(Played(), 6);
}

TEST_F(VibrationTest, EveryOperationAsksForItsKind) {
  Launch();
  vibration->SoftImpact();
  vibration->RigidImpact();
  vibration->HeavyImpact();
  vibration->Failure();
  vibration->Selection();
  vibration->Success();
  vibration->Warning();
  for (HapticType kind : {HapticType::SoftImpact, HapticType::RigidImpact, HapticType::HeavyImpact,
                          HapticType::Failure, HapticType::Selection, HapticType::Success, HapticType::Warning})
    EXPECT_EQ(Played(kind), 1) << sdk::HapticTypeName(kind);
}

TEST_F(VibrationTest, ThePlayersSwitchSilencesHaptics) {
  Launch();
  world.store().ToggleVibration();
  vibration->Success();
  EXPECT_EQ(Played(), 0);
  world.store().ToggleVibration();
  // No time has passed since the silenced call, so that call must not have opened a repeat window.
  vibration->Success();
  EXPECT_EQ(Played(), 1);
}

TEST_F(VibrationTest, PlayedHapticsReachTheSdkJournal) {
  Launch();
  // Moves the clock off zero, so a journal entry with an unset time would not match.
  Frame(0.5);
  vibration->Warning();
  // Read while the engine is still running, so the entry must already have been written out to the
  // file.
  std::ifstream in(data / sdk::SdkJournal::FILE_NAME);
  std::vector<nlohmann::json> plays;
  for (std::string line; std::getline(in, line);)
    if (auto j = nlohmann::json::parse(line); j["sdk"] == "haptics" && j["operation"] == "Play") plays.push_back(j);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["arguments"]["type"], "Warning");
  EXPECT_DOUBLE_EQ(plays[0]["time"].get<double>(), world.engine.time().time());
}

class VibrationOffByConfiguration : public VibrationTest {
 protected:
  VibrationOffByConfiguration() : VibrationTest(false) {}
};

TEST_F(VibrationOffByConfiguration, NothingPlays) {
  Launch();
  vibration->HeavyImpact();
  // Full strength would pick the heavy impact, so this covers the indirect route to the same
  // switch.
  vibration->SmartImpact(1);
  EXPECT_EQ(Played(), 0);
}

}  // namespace
}  // namespace Orvane::GameUtils
