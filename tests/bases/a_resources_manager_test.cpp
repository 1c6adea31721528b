// The resource loader base: numbered sequences, folders keyed by name, JSON files, the
// deferred unload, and log lines that appear only under the resource-loader category.

#include "bases/a_resources_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// Runs the resource loader base, through an empty subclass, in a real engine whose assets root is
// a temporary folder. Each test writes the files it needs, calls the loader, then checks the
// returned assets or the captured log. Loader lines depend on services linked statically into
// OVBehaviour, so a test that expects them keeps an ActiveLogs alive around the calls.
class Loader : public AResourcesManager {};

// Selects a log category for the scope, as the services' configuration would.
class ActiveLogs {
 public:
  // The link is static, so it reaches every behaviour until the destructor replaces it with empty
  // services. It does not restore an earlier link: nesting two scopes would lose the outer one.
  explicit ActiveLogs(OVLogCategories categories) {
    OVBehaviour::LinkServices({.root = {}, .activeLogs = [categories] { return categories; }});
  }
  ~ActiveLogs() { OVBehaviour::LinkServices({}); }
};

class ResourceLoader : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    const auto file = assets.path() / path;
    // An ofstream does not create folders, so they must exist first. The temporary stream closes
    // at the end of its statement, which puts the text on disk before the loader reads it.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Declaration order matters: the engine's configuration reads the folder's path, and the loader
  // is created in the engine's scene.
  engine::testing::TempFolder assets;
  engine::LogCapture log;
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .assetsRoot = assets.path().string()})};
  Loader* loader = engine.scene().CreateGameObject("loader")->AddComponent<Loader>();
};

TEST_F(ResourceLoader, ANumberedSequenceStopsAtTheFirstGap) {
  ActiveLogs logs(OVLogCategories::GUResourceLoad);
  Write("Items/Item1.txt", "one");
  Write("Items/Item2.txt", "two");
  Write("Items/Item4.txt", "four");
  Write("Items/Item0.txt", "zero");
  // Starting at 1 leaves Item0 out, and the missing Item3 ends the sequence before Item4, so two
  // items remain.
  const auto items = loader->LoadIterator<engine::TextAsset>("Items/Item", 1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->text, "one");
  EXPECT_EQ(items[1]->text, "two");
  EXPECT_EQ(log.Count("[GameUtils - Ressource Loader] [Items/Item] : 2 TextAsset load !"), 1) << log.Joined();
  EXPECT_TRUE(loader->LoadIterator<engine::TextAsset>("Nothing/Here", 0).empty());
}

TEST_F(ResourceLoader, AFolderIsKeyedByResourceNameAndKeepsTheFirstOfTwoSameNames) {
  Write("Tables/EN.json", R"({"a": 1})");
  Write("Tables/FR.json", R"({"a": 2})");
  Write("Tables/Old/EN.json", R"({"a": 3})");
  const auto tables = loader->LoadDictionary<engine::JsonAsset>("Tables");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables.at("EN")->document["a"], 1);
  EXPECT_EQ(tables.at("FR")->document["a"], 2);
  // No ActiveLogs is set here, so this line does not depend on the resource-loader category.
  EXPECT_EQ(log.Count("Tables/Old/EN: another resource has the same name"), 1) << log.Joined();
}

TEST_F(ResourceLoader, JsonFilesReadIntoTypesAndFailSoftly) {
  Write("Data/levels.json", "[3, 1, 2]");
  Write("Data/broken.json", "[3, 1,");
  Write("Data/wrong.json", R"({"not": "a list"})");
  EXPECT_EQ(loader->LoadJson<std::vector<int>>("Data/levels"), (std::vector<int>{3, 1, 2}));
  // The first file fails to parse; the second is valid JSON of the wrong shape. Both give an empty
  // list and one log line.
  EXPECT_TRUE(loader->LoadJson<std::vector<int>>("Data/broken").empty());
  EXPECT_TRUE(loader->LoadJson<std::vector<int>>("Data/wrong").empty());
  EXPECT_EQ(log.Count("[JSON]: Data/broken"), 1) << log.Joined();
  EXPECT_EQ(log.Count("[JSON]: Data/wrong does not hold the expected data"), 1) << log.Joined();

  // The extra parentheses keep the comma in the map's type from splitting the macro's argument.
  EXPECT_TRUE((loader->LoadJson<std::map<std::string, int>>("Data/missing").empty()));
  EXPECT_EQ(log.Count("not found"), 0) << "the missing-file line belongs to the resource-loader category";
  ActiveLogs logs(OVLogCategories::GUResourceLoad);
  loader->LoadJson<std::vector<int>>("Data/missing");
  EXPECT_EQ(log.Count("[GameUtils - Ressource Loader] [JSON]: Data/missing not found !"), 1) << log.Joined();
}

TEST_F(ResourceLoader, LoaderLinesNeedExactlyTheResourceCategory) {
  Write("Items/Item0.txt", "zero");
  for (const auto categories : {OVLogCategories::None, OVLogCategories::GURequests,
                                static_cast<OVLogCategories>(1 | 2)}) {
    ActiveLogs logs(categories);
    loader->LoadIterator<engine::TextAsset>("Items/Item", 0);
    AResourcesManager::DebugLog("hello");
  }
  EXPECT_EQ(log.Count("Ressource Loader"), 0) << log.Joined();
}

TEST_F(ResourceLoader, RequestsInOneFrameMakeOneUnloadOnTheNextFrame) {
  Write("Items/Item0.txt", "zero");
  loader->Load<engine::TextAsset>("Items/Item0");  // released at once: a dead cache entry
  loader->UnloadUnusedAssets();
  loader->UnloadUnusedAssets();
  // Both requests share one pending state, which a single tick clears.
  EXPECT_TRUE(loader->unloadPending());
  engine.Tick(1.0 / 60.0);
  EXPECT_FALSE(loader->unloadPending());
  EXPECT_EQ(engine.resources().UnloadUnused().released, 0) << "the frame step already dropped the dead entry";
}

}  // namespace
}  // namespace Orvane
