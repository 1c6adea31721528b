// What the ads cost per frame: the ad manager's spinner and interval countdown plus the ad
// SDK's frame step (its due answers, the banner), idle with a banner shown, and while a
// full-screen ad counts down (target: each ≤ 2 µs, a tenth of the services' frame budget).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/ads/fullscreen_ad_view.h"
#include "sdk/core/sdk_settings.h"

namespace {

using namespace Orvane::GameUtils;

// The services' root with the ads manager prefab, its SDK started and its ads loaded.
struct AdsWorld {
  engine::Engine engine{engine::EngineConfig{.seed = 1}};
  platform::HeadlessPlatform platform{engine};
  AdsManager* ads = nullptr;
  std::shared_ptr<sdk::SdkSettings> settings;

  AdsWorld() {
    RegisterServicesComponents(engine.components());
    RegisterServicesAssetLoaders(engine.resources());
    // Ads that always fill and a video that never ends, so every measured frame counts down.
    settings = sdk::SdkSettings::Load(engine.resources());
    std::string error;
    settings->Overlay({{"ads",
                        {{"interstitial", {{"fillRate", 1.0}, {"displayFailureRate", 0.0}}},
                         {"rewarded", {{"fillRate", 1.0}, {"displayFailureRate", 0.0}, {"duration", 1.0e9}}},
                         {"banner", {{"fillRate", 1.0}}}}}},
                      error);
    auto root = engine::GameObject::CreateDetached("OVManager");
    auto* ov = root->AddComponent<OVManager>(false);
    auto config = std::make_shared<OVConfig>();
    config->SDK_KEY = std::string(86, 'k');
    config->AndroidInterstitial = "bench-interstitial";
    config->AndroidRewarded = "bench-rewarded";
    config->AndroidBanner = "bench-banner";
    ov->ovConfig = config;
    root->AddComponent<OVDataManager>();
    root->AddComponent<MmpManager>();
    auto trees = engine.resources().Load<engine::Prefab>("Prefabs/Services/AdsManager")->BuildDetached(engine.resources(), error);
    root->transform().AttachDetachedChild(std::move(trees[0]));
    engine::GameObject* live = engine.scene().Adopt(std::move(root));
    ads = live->GetComponentInChildren<AdsManager>();
    platform.RunFor(5);  // started, loaded, banner shown
  }
  // One frame's worth of the ads' own steps.
  void Step() {
    ads->Update();
    ads->mediation()->Update();
    if (sdk::FullscreenAdView* view = ads->mediation()->visibleAd()) view->Update();
  }
};

void BM_AdsFrameIdle(benchmark::State& state) {
  AdsWorld world;
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_AdsFrameIdle);

void BM_AdsFrameDuringAd(benchmark::State& state) {
  AdsWorld world;
  world.ads->ShowRewarded([](bool) {});
  world.platform.Step();
  if (!world.ads->mediation()->visibleAd()) state.SkipWithError("no rewarded video on screen");
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_AdsFrameDuringAd);

}  // namespace

BENCHMARK_MAIN();
