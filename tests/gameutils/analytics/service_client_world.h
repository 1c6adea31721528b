#pragma once
// ServiceClientWorld: a headless engine holding the services' root (OVManager with its data
// store, AB testing, attribution holder, request and analytics managers) configured to talk
// to a ServiceServer, with a fixed device description so that documents can be compared
// whole. Frames last 0.125 s, a length that sums exactly in binary.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/analytics/analytics_manager.h"
#include "gameutils/analytics/request_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/service_server.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils::testing {

inline constexpr double kFrameSeconds = 0.125;
// Bounds every wait on the network so a fault fails the test instead of hanging it; each
// round waits on curl's sockets, not on a clock.
inline constexpr int kMaxRounds = 400;

inline engine::DeviceInfo FixedDevice() {
  engine::DeviceInfo d;
  d.model = "Test Rig";
  d.operatingSystem = "Debian GNU/Linux 12 - Linux 6.1";
  d.memoryMb = 16000;
  d.processorCount = 8;
  d.processorMhz = 3200;
  d.processorName = "Test CPU";
  d.uniqueId = "0b2c8d4e-1f3a-4b5c-8d6e-7f8091a2b3c4";
  d.appVersion = "1.0.0";
  d.packageId = "com.orvane.splashrider";
  d.productName = "Splash Rider";
  return d;
}

class ServiceClientWorld {
 public:
  /// `configure` may change the configuration before the root is created; `beforeAdopt`
  /// may add components to the root object, and objects to the scene, before the root
  /// enters the scene.
  explicit ServiceClientWorld(ServiceServer& server, const std::function<void(OVConfig&)>& configure = {},
                         const std::function<void(engine::GameObject&, engine::Scene&)>& beforeAdopt = {},
                         bool developerBuild = true)
      : engine_(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 7})), platform_(engine_, {.frameSeconds = kFrameSeconds}) {
    engine_.SetDevice(FixedDevice());
    engine_.prefs().SetString(ABTestingManager::PLAYER_SAMPLE, "1-control");
    auto config = std::make_shared<OVConfig>();
    config->gameOvId = "sr-test-key";
    config->ABSamples = {"Tutorial", "OneLine"};
    config->URL_PROD = server.Url("/v");
    config->URL_DEV = server.Url("/dev/v");
    if (configure) configure(*config);

    auto root = engine::GameObject::CreateDetached("OVManager");
    auto* manager = root->AddComponent<OVManager>(developerBuild);
    manager->ovConfig = config;
    root->AddComponent<OVDataManager>();
    root->AddComponent<ABTestingManager>();
    root->AddComponent<MmpManager>();
    requests_ = root->AddComponent<RequestManager>();
    analytics_ = root->AddComponent<AnalyticsManager>();
    analytics_->SetRandomBits([n = std::uint64_t{0}]() mutable { return 0x0123456789abcdefULL * ++n; });
    if (beforeAdopt) beforeAdopt(*root, engine_.scene());
    root_ = engine_.scene().Adopt(std::move(root));
    config_ = config;
  }

  engine::Engine& engine() { return engine_; }
  platform::HeadlessPlatform& platform() { return platform_; }
  engine::GameObject& root() { return *root_; }
  OVManager& manager() { return *root_->GetComponent<OVManager>(); }
  RequestManager& requests() { return *requests_; }
  AnalyticsManager& analytics() { return *analytics_; }
  OVConfig& config() { return *config_; }

  void Step(int frames = 1) { platform_.RunFrames(frames); }
  /// Runs frames, letting the network progress between them, until `done` holds.
  bool StepUntil(const std::function<bool()>& done) {
    for (int round = 0; round < kMaxRounds && !done(); ++round) {
      engine_.web().WaitForActivity(0.05);
      platform_.Step();
    }
    return done();
  }

 private:
  engine::Engine engine_;
  platform::HeadlessPlatform platform_;
  engine::GameObject* root_ = nullptr;
  RequestManager* requests_ = nullptr;
  AnalyticsManager* analytics_ = nullptr;
  std::shared_ptr<OVConfig> config_;
};

}  // namespace Orvane::GameUtils::testing
