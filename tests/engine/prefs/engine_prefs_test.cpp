// When the engine commits: at the end of every frame that changed something (after deferred
// destruction), and durably at pause and quit after the components' hooks ran.

#include "engine/engine.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "prefs_fixture.h"
#include "tests/support/test_backends.h"

namespace engine {
namespace {

using testing::StoredValues;
using testing::TempFolder;

// Writes from every hook the engine orders preferences against.
class Writer final : public Component {
 public:
  void Update() override { prefs().SetInt("update", ++updates_); }
  void LateUpdate() override { prefs().SetInt("late", updates_); }
  void OnDestroy() override { prefs().SetString("destroyed", "yes"); }
  void OnApplicationPause(bool paused) override { prefs().SetInt("paused", paused ? 1 : 0); }
  void OnApplicationQuit() override { prefs().SetString("quit", "yes"); }

 private:
  Preferences& prefs() { return engine()->prefs(); }
  int updates_ = 0;
};

class EnginePrefs : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_ / kPreferenceFileName; }
  // What another process would find in the file right now.
  PreferenceMap Stored() const { return StoredValues(file()); }
  TempFolder folder_;
  LogCapture log_;
  Engine engine_{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = folder_.path()})};
  GameObject* object_ = engine_.scene().CreateGameObject("writer");
  Writer* writer_ = object_->AddComponent<Writer>();
};

TEST_F(EnginePrefs, EveryFrameEndsWithItsChangesCommitted) {
  engine_.Tick(1.0 / 60.0);
  EXPECT_EQ(Stored().at("update"), PreferenceValue(1));
  EXPECT_EQ(Stored().at("late"), PreferenceValue(1));
  engine_.Tick(1.0 / 60.0);
  EXPECT_EQ(Stored().at("update"), PreferenceValue(2));
  EXPECT_EQ(engine_.prefs().pendingCount(), 0);

  engine_.scene().Destroy(object_);
  engine_.Tick(1.0 / 60.0);
  EXPECT_EQ(Stored().at("destroyed"), PreferenceValue(std::string("yes")));
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

TEST_F(EnginePrefs, PauseAndQuitCommitWhatTheirHooksWrote) {
  engine_.SetPaused(true);
  EXPECT_EQ(Stored().at("paused"), PreferenceValue(1));
  engine_.SetPaused(false);  // resuming commits nothing by itself; the next frame does
  EXPECT_EQ(Stored().at("paused"), PreferenceValue(1));
  engine_.Quit();
  EXPECT_EQ(Stored().at("paused"), PreferenceValue(0));
  EXPECT_EQ(Stored().at("quit"), PreferenceValue(std::string("yes")));
}

TEST(EngineWithoutDataFolder, KeepsPreferencesInMemorySilently) {
  LogCapture log;
  Engine engine{engine::testing::WithTestBackends({})};
  engine.prefs().SetInt("k", 5);
  engine.Tick(1.0 / 60.0);
  EXPECT_FALSE(engine.prefs().persistent());
  EXPECT_EQ(engine.prefs().GetInt("k"), 5);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
}

}  // namespace
}  // namespace engine
