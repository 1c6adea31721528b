// The per-frame cost of the publisher services: one engine frame of a scene that holds only
// the services' root with every manager below it, so the figure bounds the services' own
// work (their frame steps, request polling, countdowns) plus the engine's bare frame.
// Limit: median <= 20 us per frame.
//
// A manager family adds its manager in BuildServices, as it sits in the services prefab.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/analytics/analytics_manager.h"
#include "gameutils/analytics/request_manager.h"
#include "gameutils/attribution/adjust_manager.h"
#include "gameutils/attribution/fb_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/attribution/placeholder_managers.h"
#include "gameutils/attribution/tenjin_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/settings/no_internet_manager.h"
#include "gameutils/settings/rate_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "gameutils/sound/vibration_manager.h"

namespace {

using namespace Orvane::GameUtils;

void BuildServices(engine::Engine& engine) {
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  engine::Scene& scene = engine.scene();
  engine::GameObject* root = scene.CreateGameObject("OVManager");
  root->SetActive(false);
  auto* manager = root->AddComponent<OVManager>();
  manager->ovConfig = OVConfig::Create(engine.resources());
  const auto child = [&](const char* name) { return scene.CreateGameObject(name, &root->transform()); };
  child("Data")->AddComponent<OVDataManager>();
  child("ABTesting")->AddComponent<ABTestingManager>();
  engine::GameObject* attribution = child("Mmp");
  auto* mmp = attribution->AddComponent<MmpManager>();
  attribution->AddComponent<FBManager>();
  attribution->AddComponent<FirebaseManager>();
  attribution->AddComponent<PushNotificationManager>();
  for (const char* sdk : {"Adjust", "Tenjin"}) {
    engine::GameObject* holder = scene.CreateGameObject(sdk, &attribution->transform());
    holder->SetActive(false);
    if (sdk[0] == 'A') {
      mmp->adjustManager = holder->AddComponent<AdjustManager>();
    } else {
      mmp->tenjinManager = holder->AddComponent<TenjinManager>();
    }
  }
  engine::GameObject* i18n = child("I18n");
  i18n->AddComponent<I18nManager>([] { return std::string("English"); });
  scene.CreateGameObject("Tables", &i18n->transform())->AddComponent<I18nResourcesManager>();
  engine::GameObject* sound = child("Sound");
  sound->AddComponent<SoundManager>();
  sound->AddComponent<VibrationManager>();
  engine::GameObject* settings = child("Settings");
  settings->AddComponent<RateManager>();
  for (const char* screen : {"Prefabs/Services/SettingsPanel", "Prefabs/Services/ConsentScreen", "Prefabs/Services/NoInternetScreen"})
    if (auto prefab = engine.resources().Load<engine::Prefab>(screen)) prefab->Instantiate(engine, &settings->transform());
  child("Requests")->AddComponent<RequestManager>();
  child("Analytics")->AddComponent<AnalyticsManager>();
  engine.resources().Load<engine::Prefab>("Prefabs/Services/AdsManager")->Instantiate(engine, &root->transform());
  root->SetActive(true);
}

void BM_ServicesFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine engine({.seed = 1});
  BuildServices(engine);
  for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60.0);  // past start-up
  for (auto _ : state) engine.Tick(1.0 / 60.0);
}
BENCHMARK(BM_ServicesFrame)->Unit(benchmark::kMicrosecond);

// The home screen's frame: the services' frame plus the connectivity check the home menu runs
// every frame, on the device's real interfaces. The check reads the engine's change socket
// without waiting (the interfaces are listed only after the kernel reported a change), so the
// screen follows airplane mode on the next frame at about a microsecond a frame.
void BM_ServicesFrameWithConnectivityCheck(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine engine({.seed = 1});
  BuildServices(engine);
  for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60.0);
  NoInternetManager* noInternet = OVManager::instance->noInternetManager();
  if (!noInternet) {
    state.SkipWithError("no NoInternetManager below the root");
    return;
  }
  for (auto _ : state) {
    engine.Tick(1.0 / 60.0);
    noInternet->CheckInternet();
  }
}
BENCHMARK(BM_ServicesFrameWithConnectivityCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
