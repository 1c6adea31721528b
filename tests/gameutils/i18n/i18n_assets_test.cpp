// The shipped tables and flags: every language loads cleanly, translates every key of the
// English tables with a non-empty text and has a flag; the services' prefab carries the
// localisation, sound and haptics managers.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "gameutils/sound/sound_resources_manager.h"
#include "gameutils/sound/vibration_manager.h"
#include "tests/gameutils/support/root_builder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using testing::RootBuilder;

TEST(I18nAssets, EveryLanguageCoversTheEnglishKeysAndHasAFlag) {
  engine::LogCapture log;
  RootBuilder world({.assetsRoot = std::string(SR_SOURCE_DIR "/assets")});
  auto* tables = world.Build([](engine::GameObject& root) {
    // The device language is fixed, so the result does not depend on the machine that runs the
    // test.
    root.AddComponent<I18nManager>([] { return std::string("English"); });
    return root.AddComponent<I18nResourcesManager>();
  });
  // The list is spelled out in sorted order: adding or removing a language table means changing it
  // here, and the count of 6 in the test below.
  EXPECT_EQ(tables->languages(), (std::vector<std::string>{"DE", "EN", "ES", "FR", "IT", "PT"}));
  const StringTable* english = tables->GetStrings("EN");
  ASSERT_TRUE(english);
  // An empty English table would let the loop below pass without comparing anything.
  EXPECT_GT(english->size(), 50u);

  for (const std::string& code : tables->languages()) {
    const StringTable* strings = tables->GetStrings(code);
    for (const auto& [key, text] : *english) {
      auto it = strings->find(key);
      EXPECT_TRUE(it != strings->end() && !it->second.empty()) << code << " lacks \"" << key << "\"";
      // Placeholders that code replaces: the product's name and the name of an unlocked skill.
      for (const char* placeholder : {"[GAME]", "[SKILL]"}) {
        // A key without the placeholder has nothing to keep, and a missing translation was already
        // reported above, so both are skipped; going on would also dereference the end iterator.
        if (key.find(placeholder) == std::string::npos || it == strings->end()) continue;
        EXPECT_NE(it->second.find(placeholder), std::string::npos)
            << code << " drops " << placeholder << " in \"" << key << "\"";
      }
    }
    // The loop above showed that each English key is present, so equal sizes leave no room for an
    // extra one. A language with one key more than English fails here and nowhere else.
    EXPECT_EQ(strings->size(), english->size()) << code << " has keys that English lacks";
    auto flag = tables->GetSprite(code);
    ASSERT_TRUE(flag) << code;
    EXPECT_EQ(flag->rect.width, 96) << code;
  }
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST(I18nAssets, TheServicesPrefabCarriesLocalisationSoundAndHaptics) {
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 3, .assetsRoot = std::string(SR_SOURCE_DIR "/assets")}));
  // Component types and asset loaders are registered before the load, because the prefab refers to
  // both by name.
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  const auto prefab = engine.resources().Load<engine::Prefab>("Prefabs/Services");
  ASSERT_TRUE(prefab) << log.Joined();
  OVManager* root = prefab->Instantiate(engine)->GetComponent<OVManager>();
  ASSERT_TRUE(root->i18nManager() && root->soundManager() && root->vibrationManager());
  EXPECT_EQ(root->i18nManager()->LanguageCount(), 6);
  // The number of effects is fixed here, so a prefab that loses one or gains one fails until this
  // line is changed too.
  EXPECT_EQ(root->soundManager()->resources()->effects.size(), 15u);
  EXPECT_TRUE(root->vibrationManager()->haptics());
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

}  // namespace
}  // namespace Orvane::GameUtils
