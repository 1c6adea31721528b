/*
 * Plays haptic kinds through Haptics and checks the outcome twice: in the counters of the live
 * object and in the journal it leaves on disk. Settings are passed in as small JSON documents,
 * while the engine supplies the game time and the data folder. The journal tests close Haptics by
 * ending a scope before they read the file. Construction writes an "Init" line first, so the
 * "Play" lines start at index 1.
 */
#include "sdk/haptics/haptics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "sdk/core/sdk_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace sdk {
namespace {

using nlohmann::json;

// The order matters: the test below matches entry i - 1 with journal line i. A kind added here
// also changes the expected counts of 9 and 10.
constexpr HapticType kAllKinds[] = {HapticType::Selection,   HapticType::Success,     HapticType::Warning,
                                    HapticType::Failure,     HapticType::LightImpact, HapticType::MediumImpact,
                                    HapticType::HeavyImpact, HapticType::RigidImpact, HapticType::SoftImpact};

std::vector<json> JournalLines(const std::filesystem::path& folder) {
  std::vector<json> lines;
  std::ifstream in(folder / SdkJournal::FILE_NAME);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

TEST(Haptics, EveryKindIsJournaledWithItsPatternAndGameTime) {
  engine::testing::TempFolder data;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = data.path()}));
  {
    Haptics haptics(engine, SdkSettings(json{{"haptics", {{"supported", true}}}}));
    // Ticking after construction and before the first Play gives the "Play" lines the stamp 0.25.
    engine.Tick(0.25);
    for (HapticType kind : kAllKinds) haptics.Play(kind);
    EXPECT_EQ(haptics.playedCount(), 9);
    EXPECT_EQ(haptics.playedCount(HapticType::Failure), 1);
  }
  const std::vector<json> lines = JournalLines(data.path());
  // One "Init" line and nine plays. Must hold before the loop, which would otherwise index past
  // the end of kAllKinds.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0]["sdk"], "haptics");
  EXPECT_EQ(lines[0]["operation"], "Init");
  EXPECT_EQ(lines[0]["arguments"]["supported"], true);
  std::set<std::string> names;
  // A set drops duplicates, so two kinds with the same duration, amplitude and pulses would leave
  // fewer than nine entries.
  std::set<std::tuple<int, float, int>> patterns;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const json& args = lines[i]["arguments"];
    EXPECT_EQ(lines[i]["operation"], "Play");
    EXPECT_DOUBLE_EQ(lines[i]["time"].get<double>(), 0.25);
    EXPECT_EQ(args["type"], std::string(HapticTypeName(kAllKinds[i - 1])));
    EXPECT_EQ(args["played"], true);
    EXPECT_GT(args["duration_ms"].get<int>(), 0);
    EXPECT_GT(args["amplitude"].get<float>(), 0);
    names.insert(args["type"].get<std::string>());
    patterns.insert({args["duration_ms"].get<int>(), args["amplitude"].get<float>(), args["pulses"].get<int>()});
  }
  EXPECT_EQ(names.size(), 9u);
  EXPECT_EQ(patterns.size(), 9u);  // each kind feels different
}

TEST(Haptics, ADeviceWithoutMotorTakesCallsButPlaysNothing) {
  engine::testing::TempFolder data;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = data.path()}));
  {
    Haptics haptics(engine, SdkSettings(json{{"haptics", {{"supported", false}}}}));
    // The call is still journaled, with `played` false, but the counter does not move: it counts
    // what was played, not what was asked for.
    haptics.Play(HapticType::HeavyImpact);
    EXPECT_FALSE(haptics.supported());
    EXPECT_EQ(haptics.playedCount(), 0);
  }
  const std::vector<json> lines = JournalLines(data.path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["arguments"]["type"], "HeavyImpact");
  EXPECT_EQ(lines[1]["arguments"]["played"], false);
}

TEST(Haptics, AWrongSettingIsOneLineAndTheDefault) {
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1}));
  // "yes" is a string, not a boolean. It is not read as true; the default, which is also true,
  // applies, and the single logged problem shows the difference.
  Haptics haptics(engine, SdkSettings(json{{"haptics", {{"supported", "yes"}}}}));
  EXPECT_TRUE(haptics.supported());
  EXPECT_EQ(log.Problems(), 1) << log.Joined();
}

}  // namespace
}  // namespace sdk
