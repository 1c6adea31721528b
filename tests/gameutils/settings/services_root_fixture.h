#pragma once
// The publisher services' root (RootBuilder: OVManager with the data store) with AB testing,
// localisation and chosen screens and managers below it, built detached and adopted in one
// go, as the services' prefab is, so the root finds them at its creation.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/web/url_opener.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"
#include "tests/gameutils/support/root_builder.h"

namespace Orvane::GameUtils::testing {

/// Records the addresses the browser would be asked to open.
class AddressRecorder final : public engine::BrowserLauncher {
 public:
  explicit AddressRecorder(std::vector<std::string>& opened) : opened_(opened) {}
  bool Show(std::string_view url) override {
    opened_.emplace_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

/// One run of the application: the services' root over `dataFolder` (in memory when empty),
/// with the services' components registered so that screen prefabs load, and a browser
/// opener that records instead of starting anything.
class ServicesRun {
 public:
  explicit ServicesRun(const std::filesystem::path& dataFolder = {})
      : world(RootOptions{.dataFolder = dataFolder}), engine(world.engine), platform(world.platform) {
    RegisterServicesComponents(engine.components());
    engine.urlOpener() = engine::UrlOpener(std::make_unique<AddressRecorder>(opened));
  }

  /// The root with its data store, AB testing and localisation, the given prefabs below it,
  /// adopted, then one frame. `addManagers` puts further managers on the root's object first.
  OVManager* Start(const OVConfig& config, const std::vector<std::string>& prefabs,
                   const std::function<void(engine::GameObject&)>& addManagers = {}) {
    world.config = config;
    OVManager* manager = world.Build([&](engine::GameObject& root) {
      root.AddComponent<ABTestingManager>();
      if (addManagers) addManagers(root);
      // The screens' labels translate themselves: the root always carries the localisation.
      if (!root.GetComponent<I18nManager>()) {
        root.AddComponent<I18nManager>([] { return std::string("English"); });
        AddChild(root, "I18nResourcesManager").AddComponent<I18nResourcesManager>();
      }
      for (const std::string& path : prefabs) AttachPrefab(root, path);
      return root.GetComponent<OVManager>();
    });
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

  RootBuilder world;
  engine::Engine& engine;
  platform::HeadlessPlatform& platform;
  std::vector<std::string> opened;

 private:
  void AttachPrefab(engine::GameObject& root, const std::string& path) {
    auto prefab = engine.resources().Load<engine::Prefab>(path);
    EXPECT_TRUE(prefab) << path;
    if (!prefab) return;
    std::string error;
    for (auto& tree : prefab->BuildDetached(engine.resources(), error)) root.transform().AttachDetachedChild(std::move(tree));
    EXPECT_EQ(error, "") << path;
  }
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
