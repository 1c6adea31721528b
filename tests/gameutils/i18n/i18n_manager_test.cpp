/*
 * Checks the localisation manager on small tables that the fixture writes to a temporary assets
 * folder. A launch reads the tables, takes the stored language or else derives one from the
 * device's, and labels translate their authored text as they are created. A language without a
 * table stays stored but is treated as English for the current language, the flag and the step to
 * the next one, while its texts fall back to their keys. NextLanguages() refreshes the labels on
 * screen and raises onChange; SetLanguage() does neither.
 */
#include "gameutils/i18n/i18n_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "gameutils/i18n/i18n_element.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/root/root_registration.h"
#include "tests/gameutils/support/root_builder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

namespace fs = std::filesystem;
using testing::RootBuilder;

// Creates missing folders and replaces an existing file. Binary mode keeps the bytes as given,
// which matters for the accented text.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Three product tables (listed as DE, EN, FR), a broken one, base tables for FR and for a
// language without a product table, and flags for EN and FR only.
class I18nTest : public ::testing::Test {
 protected:
  // All files are written before any launch, since building a root reads them. "Play" for FR is in
  // both kinds of table to show which wins, and its "Retry" is empty to show the fallback.
  I18nTest() {
    const fs::path root = assets.path();
    WriteFile(root / "I18n/EN.json", R"({"Play": "Play", "Retry": "Retry"})");
    WriteFile(root / "I18n/FR.json", R"({"Play": "Jouer", "Retry": "", "Shop": "Boutique"})");
    WriteFile(root / "I18n/DE.json", R"({"Play": "Spielen"})");
    // The closing brace is missing, so this table fails to parse and XX must not become a
    // language.
    WriteFile(root / "I18n/XX.json", R"({"Play": "Broken")");
    WriteFile(root / "I18nBase/FR.json", R"({"Play": "Lancer", "Settings": "Réglages"})");
    WriteFile(root / "I18nBase/ZZ.json", R"({"Play": "Zz"})");
    for (const char* flag : {"EN", "FR"}) {
      const fs::path to = root / "Sprites/I18n" / (std::string(flag) + ".png");
      fs::create_directories(to.parent_path());
      fs::copy_file(fs::path(SR_SOURCE_DIR) / "assets/Sprites/I18n" / (std::string(flag) + ".png"), to);
    }
  }

  /// A root whose manager answers `deviceLanguage` as the device language.
  std::unique_ptr<RootBuilder> Launch(std::string deviceLanguage, fs::path dataFolder = {}) {
    auto world = std::make_unique<RootBuilder>(testing::RootOptions{.assetsRoot = assets.path().string(),
                                                                     .dataFolder = std::move(dataFolder)});
    manager = world->Build([&](engine::GameObject& root) {
      // The name is captured by value because the manager keeps this callback after Launch() has
      // returned.
      auto* m = root.AddComponent<I18nManager>([deviceLanguage] { return deviceLanguage; });
      testing::AddChild(root, "I18nResourcesManager").AddComponent<I18nResourcesManager>();
      return m;
    });
    return world;
  }

  // The text is set before the element is added: I18nElement takes the authored text as its key
  // and translates it when it is created.
  engine::Text* Label(RootBuilder& world, const std::string& authored) {
    engine::GameObject* o = world.engine.scene().CreateGameObject("Label " + authored);
    auto* text = o->AddComponent<engine::Text>();
    text->SetText(authored);
    o->AddComponent<I18nElement>();
    return text;
  }

  engine::LogCapture quiet;  // keeps the expected error lines off the test output
  engine::testing::TempFolder assets;
  I18nManager* manager = nullptr;
};

TEST_F(I18nTest, TablesLoadInFileOrderWithTheirBaseEntries) {
  engine::LogCapture log;
  auto world = Launch("French");
  auto* tables = world->rootObject->GetComponentInChildren<I18nResourcesManager>();
  EXPECT_EQ(tables->languages(), (std::vector<std::string>{"DE", "EN", "FR"}));
  EXPECT_EQ(log.Count("I18n/XX"), 1) << log.Joined();
  EXPECT_EQ(tables->GetString("Play", "FR"), "Jouer");         // the product's text wins
  EXPECT_EQ(tables->GetString("Settings", "FR"), "Réglages");  // only in the base table
  // Neither kind of table has this entry for DE, so the key itself comes back.
  EXPECT_EQ(tables->GetString("Settings", "DE"), "Settings");
  EXPECT_EQ(tables->GetStrings("ZZ"), nullptr);  // a base table alone is no language
  EXPECT_EQ(tables->GetString("Play", "ZZ"), "Play");
}

TEST_F(I18nTest, FirstLaunchStoresTheDeviceLanguagesCode) {
  // The device's language name, the code that is stored and the language in use. "Catalan" is
  // stored as ES, but no ES table exists, so EN is in use. A name that is not known, like
  // "Klingon", is stored as EN.
  const struct {
    const char* device;
    const char* stored;
    const char* current;
  } cases[] = {{"French", "FR", "FR"},     {"German", "DE", "DE"},  {"Catalan", "ES", "EN"},
               {"Ukrainian", "RU", "EN"},  {"Afrikaans", "AF", "EN"}, {"Unknown", "EN", "EN"},
               {"ChineseTraditional", "ZH", "EN"}, {"Klingon", "EN", "EN"}};
  for (const auto& c : cases) {
    // Each case starts from an empty store; with a shared one the first case's FR would stay, as
    // the next test shows.
    auto world = Launch(c.device);
    EXPECT_EQ(world->store().GetLanguage(), c.stored) << c.device;
    EXPECT_EQ(manager->GetLanguage(), c.current) << c.device;
  }
}

TEST_F(I18nTest, TheStoredLanguageOutlivesTheLaunchAndTheDeviceLanguage) {
  SR_SKIP_WITHOUT(sqlite);
  engine::testing::TempFolder data;
  { auto first = Launch("French", data.path()); }
  // The device now says German, but the language stored by the first launch goes before it.
  auto second = Launch("German", data.path());
  EXPECT_EQ(second->store().GetLanguage(), "FR");
  EXPECT_EQ(Label(*second, "Play")->text(), "Jouer");
}

TEST_F(I18nTest, LookupsFallBackToTheKey) {
  auto world = Launch("French");
  EXPECT_EQ(manager->GetString("Shop"), "Boutique");
  EXPECT_EQ(manager->GetString("Retry"), "Retry");    // empty translation
  EXPECT_EQ(manager->GetString("Missing"), "Missing");
  manager->SetLanguage("AF");  // no table
  // The lookup follows AF, which has no table, and gives the key; it does not stay with the French
  // text.
  EXPECT_EQ(manager->GetString("Shop"), "Shop");
}

TEST_F(I18nTest, LanguageWithoutTableShowsKeysAndTheEnglishFlag) {
  auto world = Launch("Afrikaans");
  EXPECT_EQ(Label(*world, "Play")->text(), "Play");
  auto flag = manager->GetCurrentStrite();
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag, world->engine.resources().Load<engine::Sprite>("Sprites/I18n/EN"));
  manager->NextLanguages();
  // The order is DE, EN, FR. AF has no place in it and counts as EN, so the next one is FR.
  EXPECT_EQ(world->store().GetLanguage(), "FR");  // the one after EN
}

TEST_F(I18nTest, NextLanguagesCyclesRefreshesLabelsAndRaisesOnChange) {
  auto world = Launch("English");
  engine::Text* play = Label(*world, "Play");
  engine::Text* gone = Label(*world, "Retry");
  // A destroyed label has to drop out of the refresh, or the first NextLanguages() below would
  // write to a text that no longer exists.
  world->engine.scene().DestroyImmediate(&gone->gameObject());
  int changes = 0;
  manager->onChange.Subscribe([&] { ++changes; });

  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    manager->NextLanguages();
    seen.push_back(world->store().GetLanguage() + ":" + play->text());
  }
  // From EN the order DE, EN, FR leads to FR, wraps to DE and returns to EN. Each entry joins the
  // stored code to the label's text, so both must change in the same step.
  EXPECT_EQ(seen, (std::vector<std::string>{"FR:Jouer", "DE:Spielen", "EN:Play"}));
  EXPECT_EQ(changes, 3);
}

TEST_F(I18nTest, SetLanguageLeavesLabelsOnScreenButNewLabelsFollowIt) {
  auto world = Launch("English");
  engine::Text* before = Label(*world, "Play");
  int changes = 0;
  manager->onChange.Subscribe([&] { ++changes; });
  manager->SetLanguage("DE");
  // The old label keeps its text until something refreshes it, while the one created below already
  // reads German.
  EXPECT_EQ(before->text(), "Play");
  EXPECT_EQ(Label(*world, "Play")->text(), "Spielen");
  EXPECT_EQ(changes, 0);
}

TEST_F(I18nTest, MisplacedLabelsAndEmptyTableSetsAreReportedOnce) {
  // The base tables stay, but they alone make no language, so the set is empty.
  fs::remove_all(assets / "I18n");
  auto world = Launch("French");
  engine::LogCapture log;
  engine::GameObject* bare = world->engine.scene().CreateGameObject("Bare");
  bare->AddComponent<I18nElement>();
  EXPECT_EQ(log.Count("Bare has an I18nElement but no Text"), 1) << log.Joined();
  manager->NextLanguages();
  EXPECT_EQ(log.Count("no language table"), 1) << log.Joined();
  // With nothing to step to, the stored language is left as it was.
  EXPECT_EQ(world->store().GetLanguage(), "FR");
  EXPECT_EQ(manager->LanguageCount(), 0);
}

// The services' root as data: the manager's table reference is bound from its path, and a
// label of a screen below the root is translated at creation in the stored language.
TEST_F(I18nTest, LoadsFromAPrefab) {
  // "I18n/Tables" is a path of object names from the prefab's root: the child "I18n", then its
  // child "Tables".
  WriteFile(assets / "Prefabs/Services.json", R"({
    "name": "OVManager",
    "components": [{"type": "OVManager"}, {"type": "OVDataManager"}],
    "children": [
      {"name": "I18n", "components": [{"type": "I18nManager", "i18NResourcesManager": "I18n/Tables"}],
       "children": [{"name": "Tables", "components": [{"type": "I18nResourcesManager"}]}]},
      {"name": "Screen", "children": [
        {"name": "Title", "components": [{"type": "Text", "text": "Shop"}, {"type": "I18nElement"}]}]}
    ]})");
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .assetsRoot = assets.path().string()}));
  RegisterServicesComponents(engine.components());
  // Stored before the prefab is instantiated, because the title is translated during its creation
  // and no later refresh would correct it.
  engine.prefs().SetString("LANGUAGE1", "FR");  // stored by an earlier launch
  auto prefab = engine.resources().Load<engine::Prefab>("Prefabs/Services");
  ASSERT_TRUE(prefab);
  engine::GameObject* root = prefab->Instantiate(engine);
  ASSERT_TRUE(root);
  auto* title = root->transform().Find("Screen/Title")->gameObject().GetComponent<engine::Text>();
  EXPECT_EQ(title->text(), "Boutique");
  root->GetComponent<OVManager>()->i18nManager()->NextLanguages();
  EXPECT_EQ(title->text(), "Shop");  // FR is the last table: back to DE, which lacks the key
}

}  // namespace
}  // namespace Orvane::GameUtils
