#pragma once
// A headless engine with the services' root built the way the root prefab is: the tree is
// made detached (OVManager and its data store on the root object, then whatever the test
// adds) and adopted by the scene in one go, so the root finds its managers at creation.
//
//   RootBuilder world({.assetsRoot = folder});
//   world.config.SoundEffect = true;
//   auto* sound = world.Build([](engine::GameObject& root) { return root.AddComponent<SoundManager>(); });

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"
#include "tests/support/test_product.h"

namespace Orvane::GameUtils::testing {

struct RootOptions {
  /// Resource root; the repository's assets by default.
  std::string assetsRoot = engine::DefaultAssetsRoot();
  /// Folder of the preference store; empty keeps preferences in memory.
  std::filesystem::path dataFolder{};
  /// The product the engine runs (the consent text's name, the store's package id).
  engine::ProductInfo product = engine::testing::TestProduct();
};

/// A new child of the detached object `parent`, named `name`.
inline engine::GameObject& AddChild(engine::GameObject& parent, std::string name) {
  return *parent.transform().AttachDetachedChild(engine::GameObject::CreateDetached(std::move(name)));
}

class RootBuilder {
 public:
  explicit RootBuilder(RootOptions options = {})
      : engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 7,
                                                                      .dataFolder = options.dataFolder,
                                                                      .assetsRoot = options.assetsRoot,
                                                                      .product = options.product})) {
    RegisterServicesAssetLoaders(engine.resources());
  }

  /// Builds the root object; `addManagers(root)` adds the test's managers before adoption and
  /// its result is returned. Every component of the tree has been created on return.
  template <class AddManagers>
  auto Build(AddManagers addManagers) {
    auto root = engine::GameObject::CreateDetached("OVManager");
    auto* manager = root->AddComponent<OVManager>(/*developerBuild=*/true);
    manager->ovConfig = std::make_shared<OVConfig>(config);
    manager->SetClock([] { return std::chrono::sys_days{std::chrono::year{2026} / 12 / 1}; });
    root->AddComponent<OVDataManager>();
    auto added = addManagers(*root);
    rootObject = engine.scene().Adopt(std::move(root));
    return added;
  }

  OVManager& root() const { return *rootObject->GetComponent<OVManager>(); }
  OVDataManager& store() const { return *root().dataManager(); }

  /// The configuration the root gets (copied at Build).
  OVConfig config;
  engine::Engine engine;
  platform::HeadlessPlatform platform{engine};
  engine::GameObject* rootObject = nullptr;
};

}  // namespace Orvane::GameUtils::testing
