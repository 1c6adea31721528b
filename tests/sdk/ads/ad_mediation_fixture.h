#pragma once
// A headless engine keeping its files in a fresh folder, with the ad mediation stand-in on a
// live object, a reader of the SDK journal it writes there, and a helper to press the
// buttons it draws.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/headless_platform.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/core/sdk_journal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace sdk::testing {

inline const std::string kSdkKey = std::string(43, 'K') + "secret-key-value" + std::string(27, 'Z');
inline const std::string kInterstitialId = "int-unit-8c1f27a0d3";
inline const std::string kRewardedId = "rew-unit-55e9b20c7f";
inline const std::string kBannerId = "ban-unit-19d0a4e6b2";

struct JournalEntry {
  double time = 0;
  std::string sdk;
  std::string operation;
  nlohmann::json arguments;
};

/// Every line of the journal in `folder`, parsed; a line that is not JSON fails the test.
inline std::vector<JournalEntry> ReadJournal(const std::filesystem::path& folder) {
  std::vector<JournalEntry> entries;
  std::ifstream file(folder / SdkJournal::FILE_NAME);
  for (std::string line; std::getline(file, line);) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    if (j.is_discarded()) continue;
    entries.push_back({j.value("time", -1.0), j.value("sdk", ""), j.value("operation", ""), j.value("arguments", nlohmann::json())});
  }
  return entries;
}

class AdMediationFixture : public ::testing::Test {
 public:
  /// Settings where every load fills, nothing fails and every latency is short.
  static AdMediationSettings SureSettings() {
    AdMediationSettings s;
    s.seed = 11;
    s.initLatency = 0.5f;
    s.interstitial = {.loadLatency = 1.0f, .fillRate = 1, .displayFailureRate = 0, .duration = 4, .closableAfter = 2,
                      .revenueMin = 0.004, .revenueMax = 0.03};
    s.rewarded = {.loadLatency = 1.0f, .fillRate = 1, .displayFailureRate = 0, .duration = 10, .closableAfter = 0,
                  .revenueMin = 0.01, .revenueMax = 0.06};
    s.banner.loadLatency = 1.0f;
    s.banner.fillRate = 1;
    s.banner.refreshInterval = 30;
    return s;
  }

 protected:

  /// Configures the SDK with `settings`, sets the key and starts it; runs until initialised.
  void Start(AdMediationSettings settings) {
    ads->Configure(std::move(settings));
    ads->SetSdkKey(kSdkKey);
    ads->InitializeSdk();
    platform.RunFor(ads->settings().initLatency + 0.05);
  }

  void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    const engine::Vec2 c = button->gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
    platform.Tap(c.x, c.y);
  }

  std::vector<JournalEntry> Journal() const { return ReadJournal(data.path()); }
  int JournalCount(const std::string& operation) const {
    int n = 0;
    for (const auto& e : Journal()) n += e.operation == operation ? 1 : 0;
    return n;
  }
  std::string JournalText() const {
    std::ifstream file(data / SdkJournal::FILE_NAME);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  engine::testing::TempFolder data;
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 5, .dataFolder = data.path()})};
  platform::HeadlessPlatform platform{engine};
  AdMediation* ads = engine.scene().CreateGameObject("AdMediation")->AddComponent<AdMediation>();
};

}  // namespace sdk::testing
