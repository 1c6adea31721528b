#pragma once
// A headless engine running the publisher services' root (OVManager with the data store and
// AB testing) with chosen screens and managers below it, built detached and adopted in one
// go, as the services' prefab would be, so the root finds them at its creation.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/web/process_launcher.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"

namespace Orvane::GameUtils::testing {

/// Records the addresses the browser would be asked to open.
class RecordingLauncher final : public engine::ProcessLauncher {
 public:
  explicit RecordingLauncher(std::vector<std::string>& opened) : opened_(opened) {}
  bool Launch(const std::vector<std::string>& argv) override {
    if (argv.size() == 2) opened_.push_back(argv[1]);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

/// One run of the application: an engine over `dataFolder` (in memory when empty).
class ServicesRun {
 public:
  explicit ServicesRun(const std::filesystem::path& dataFolder = {})
      : engine(engine::EngineConfig{.seed = 7, .dataFolder = dataFolder}), platform(engine) {
    RegisterServicesComponents(engine.components());
    RegisterServicesAssetLoaders(engine.resources());
    engine.urlOpener() = engine::UrlOpener(std::make_unique<RecordingLauncher>(opened));
  }

  /// The root with its data store and AB testing, the given prefabs below it, adopted.
  /// `addManagers` puts further managers on the root's object before it is adopted.
  OVManager* Start(const OVConfig& config, const std::vector<std::string>& prefabs,
                   const std::function<void(engine::GameObject&)>& addManagers = {}) {
    auto root = engine::GameObject::CreateDetached("OVManager");
    auto* manager = root->AddComponent<OVManager>(true);
    manager->ovConfig = std::make_shared<OVConfig>(config);
    root->AddComponent<OVDataManager>();
    root->AddComponent<ABTestingManager>();
    if (addManagers) addManagers(*root);
    // The screens' labels translate themselves: the root always carries the localisation.
    if (!root->GetComponent<I18nManager>()) {
      root->AddComponent<I18nManager>([] { return std::string("English"); });
      auto tables = engine::GameObject::CreateDetached("I18nResourcesManager");
      tables->AddComponent<I18nResourcesManager>();
      root->transform().AttachDetachedChild(std::move(tables));
    }
    for (const std::string& path : prefabs) {
      auto prefab = engine.resources().Load<engine::Prefab>(path);
      EXPECT_TRUE(prefab) << path;
      if (!prefab) continue;
      std::string error;
      for (auto& tree : prefab->BuildDetached(engine.resources(), error)) root->transform().AttachDetachedChild(std::move(tree));
      EXPECT_EQ(error, "") << path;
    }
    engine.scene().Adopt(std::move(root));
    platform.Step();
    return manager;
  }

  /// The object at `path` below the root ("ConsentScreen/Canvas/Step1").
  engine::GameObject* Find(const std::string& path) { return engine.scene().Find("OVManager/" + path); }
  /// Presses the button at `path`; false when there is none.
  bool Press(const std::string& path) {
    engine::GameObject* object = Find(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
  }
  bool IsActive(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }

  engine::Engine engine;
  platform::HeadlessPlatform platform;
  std::vector<std::string> opened;
};

/// The game's switches for screens tests: every feature on.
inline OVConfig FullConfig() {
  OVConfig config;
  config.SoundEffect = true;
  config.SoundMusic = true;
  config.Vibration = true;
  config.RateBoxShow = true;
  return config;
}

}  // namespace Orvane::GameUtils::testing
