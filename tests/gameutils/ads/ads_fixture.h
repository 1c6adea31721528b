#pragma once
// The services' root as the game runs it (OVManager with its data store, attribution holder
// and the AdsManager prefab with its loader and banner strip), in a headless engine whose
// files live in a fresh folder. The ad SDK's settings are laid over the shipped ones per
// test, as --config would; the music is a looping audio source the ad manager pauses.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "gameutils/ads/ad_collaborators.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/sound/sound_manager.h"
#include "platform/headless/headless_platform.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/ads/fullscreen_ad_view.h"
#include "sdk/core/sdk_journal.h"
#include "sdk/core/sdk_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils::testing {

inline const std::string kSdkKey = "Qx" + std::string(40, 'a') + "adSdkKeyUnderTest" + std::string(27, 'b');
inline const std::string kInterstitialId = "itl-7c31f0a9e2d4";
inline const std::string kRewardedId = "rwd-5b82e4c1a7f3";
inline const std::string kBannerId = "bnr-39d6a0f8c2e1";

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    RegisterServicesComponents(engine.components());
    RegisterServicesAssetLoaders(engine.resources());
    sdkSettings = sdk::SdkSettings::Load(engine.resources());
  }

  static OVConfig Config() {
    OVConfig c;
    c.SDK_KEY = kSdkKey;
    c.AndroidInterstitial = kInterstitialId;
    c.AndroidRewarded = kRewardedId;
    c.AndroidBanner = kBannerId;
    c.InterstitialInterval = 20;
    c.SoundMusic = true;
    return c;
  }
  /// Ads that always fill and never fail, quick to load: init 0.4 s, loads 1 s.
  static nlohmann::json SureAds() {
    return {{"initLatency", 0.4},
            {"interstitial", {{"loadLatency", 1.0}, {"fillRate", 1.0}, {"displayFailureRate", 0.0}, {"duration", 4.0}, {"closableAfter", 2.0}}},
            {"rewarded", {{"loadLatency", 1.0}, {"fillRate", 1.0}, {"displayFailureRate", 0.0}, {"duration", 10.0}, {"closableAfter", 0.0}}},
            {"banner", {{"loadLatency", 1.0}, {"fillRate", 1.0}}}};
  }

  /// Lays `adSettings` over the SDK settings' "ads" section, then builds the root with `config`.
  void Build(OVConfig config = Config(), nlohmann::json adSettings = SureAds(), bool developerBuild = false) {
    std::string error;
    ASSERT_TRUE(sdkSettings->Overlay({{"ads", adSettings}}, error)) << error;
    auto root = engine::GameObject::CreateDetached("OVManager");
    auto* ov = root->AddComponent<OVManager>(developerBuild);
    ov->ovConfig = std::make_shared<OVConfig>(std::move(config));
    root->AddComponent<OVDataManager>();
    root->AddComponent<MmpManager>();
    sound = root->AddComponent<SoundManager>();
    auto i18n = engine::GameObject::CreateDetached("I18n");
    i18n->AddComponent<I18nManager>([] { return std::string("English"); });
    auto tables = engine::GameObject::CreateDetached("Tables");
    tables->AddComponent<I18nResourcesManager>();
    i18n->transform().AttachDetachedChild(std::move(tables));
    root->transform().AttachDetachedChild(std::move(i18n));
    auto prefab = engine.resources().Load<engine::Prefab>("Prefabs/Services/AdsManager");
    ASSERT_NE(prefab, nullptr);
    auto trees = prefab->BuildDetached(engine.resources(), error);
    ASSERT_EQ(trees.size(), 1u) << error;
    root->transform().AttachDetachedChild(std::move(trees[0]));
    rootObject = engine.scene().Adopt(std::move(root));
    ads = rootObject->GetComponentInChildren<AdsManager>();
    ASSERT_NE(ads, nullptr);
    sound->PlayMusic("MainTheme");
    engine::GameObject* musicObject = FindMusic();
    ASSERT_NE(musicObject, nullptr) << "the game's music plays";
    music = musicObject->GetComponent<engine::AudioSource>();
  }
  engine::GameObject* FindMusic() const {
    for (const auto& child : sound->transform().children())
      if (child->name() == SoundManager::MUSIC_OBJECT_NAME) return child.get();
    return nullptr;
  }
  bool MusicPaused() const { return music->isPaused(); }

  /// Runs until the SDK has started and both full-screen ads have loaded.
  void StartAndLoad() { platform.RunFor(0.4 + 1.0 + 0.1); }

  sdk::AdMediation& Sdk() { return *ads->mediation(); }
  sdk::FullscreenAdView* VisibleAd() { return ads->mediation() ? ads->mediation()->visibleAd() : nullptr; }
  /// Taps the close control of the ad on screen (after waiting until it may be closed).
  void CloseAd() {
    sdk::FullscreenAdView* view = VisibleAd();
    ASSERT_NE(view, nullptr);
    while (!view->closable()) platform.Step();
    Press(view->closeButton());
  }
  void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    const engine::Vec2 c = button->gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
    platform.Tap(c.x, c.y);
  }
  /// Runs frames until `seconds` of game time have passed; fails when the game is frozen.
  void RunGameTime(double seconds) {
    const double until = engine.time().time() + seconds;
    while (engine.time().time() < until) {
      ASSERT_GT(engine.time().timeScale(), 0) << "game time stands still";
      platform.Step();
    }
  }
  std::string JournalText() const {
    std::ifstream file(data / sdk::SdkJournal::FILE_NAME);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  int JournalCount(const std::string& operation) const {
    std::ifstream file(data / sdk::SdkJournal::FILE_NAME);
    int n = 0;
    for (std::string line; std::getline(file, line);)
      n += nlohmann::json::parse(line).value("operation", "") == operation ? 1 : 0;
    return n;
  }
  OVDataManager& Data() { return *OVManager::instance->dataManager(); }

  engine::testing::TempFolder data;
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 21, .dataFolder = data.path()})};
  platform::HeadlessPlatform platform{engine};
  std::shared_ptr<sdk::SdkSettings> sdkSettings;
  engine::GameObject* rootObject = nullptr;
  AdsManager* ads = nullptr;
  SoundManager* sound = nullptr;
  engine::AudioSource* music = nullptr;
};

/// Counts calls of a continuation.
struct Calls {
  int count = 0;
  std::vector<bool> results;
  AdsManager::InterstitialAction Interstitial() {
    return [this] { ++count; };
  }
  AdsManager::RewardedAction Rewarded() {
    return [this](bool granted) {
      ++count;
      results.push_back(granted);
    };
  }
};

}  // namespace Orvane::GameUtils::testing
