/*
 * Holds the real source tree to the layer table and then tests the table and the checks
 * themselves. The case lists pass paths as plain strings to the two fault functions, so the files
 * they name need not exist. The last test writes a small tree to a temporary folder and runs the
 * whole walk over it. Changing a layer's `sees` list or flags can turn the expected answer of a
 * case here, which then has to change with it.
 */
#include "tests/layers/include_layers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace layers {
namespace {

// SR_SOURCE_DIR has to be defined by the build as the source root. ADD_FAILURE does not stop the
// test, so one run lists all the faults as file:line.
TEST(Layers, EveryIncludeOfTheSourceTreePointsDownwards) {
  const std::vector<Fault> faults = CheckTree(SR_SOURCE_DIR);
  for (const Fault& fault : faults) ADD_FAILURE() << fault.file << ":" << fault.line << ": " << fault.what;
  EXPECT_TRUE(faults.empty());
}

// `sees` holds plain names, and one that matches no row would compile and merely refuse includes
// that were meant to be allowed.
TEST(Layers, EveryLayerSeesOnlyLayersOfTheTable) {
  for (const Layer& layer : SourceLayers()) {
    for (std::string_view seen : layer.sees) {
      const bool known = std::ranges::any_of(SourceLayers(), [&](const Layer& l) { return l.name == seen; });
      EXPECT_TRUE(known) << layer.name << " sees \"" << seen << "\", which is no layer";
    }
  }
}

// `included` is the path after resolving, since these cases go straight to QuotedIncludeFault.
struct QuotedCase {
  std::string_view file;
  std::string_view included;
  bool allowed;
};

// Some rows show rules that are easy to miss. The game may not include the sdk although the
// services it sees may; the game's tests may not include the services' test helpers;
// nlohmann/json.hpp passes because no layer claims it; and engine/scene/ is refused a header
// internal to engine/physics/ although both are in the engine.
TEST(Layers, QuotedIncludesFollowTheTable) {
  const QuotedCase cases[] = {
      {"engine/scene/scene.cpp", "engine/scene/game_object.h", true},
      {"engine/scene/scene.cpp", "game/core/game.h", false},
      {"engine/web/web_requests.cpp", "platform/sdl/sdl_platform.h", false},
      {"platform/sdl/renderer.cpp", "platform/gl/shader_program.h", true},
      {"platform/sdl/sdl_platform.cpp", "platform/front_end.h", true},
      {"platform/headless/headless_platform.cpp", "platform/sdl/sdl_platform.h", false},
      {"platform/gl/mesh_pass.cpp", "platform/sdl/sdl_window.h", false},
      {"sdk/ads/ad_mediation.cpp", "engine/ui/canvas.h", true},
      {"sdk/ads/ad_mediation.cpp", "gameutils/ads/ads_manager.h", false},
      {"bases/ov_behaviour.h", "engine/scene/component.h", true},
      {"bases/ov_behaviour.cpp", "gameutils/root/ov_manager.h", false},
      {"bases/a_data_manager.h", "game/core/data_manager.h", false},
      {"gameutils/data/ov_data_manager.h", "bases/a_data_manager.h", true},
      {"gameutils/ads/ads_manager.cpp", "sdk/ads/ad_mediation.h", true},
      {"gameutils/root/ov_manager.cpp", "game/core/game.h", false},
      {"game/core/game.cpp", "gameutils/root/ov_manager.h", true},
      {"game/core/game.cpp", "sdk/ads/ad_mediation.h", false},
      {"game/core/game.cpp", "platform/headless/headless_platform.h", false},
      {"game/player/player.cpp", "playtest/autopilot.h", false},
      {"playtest/autopilot.cpp", "game/player/player.h", true},
      {"playtest/autopilot.cpp", "app/options.h", false},
      {"app/main.cpp", "platform/sdl/sdl_module.h", true},
      {"app/main.cpp", "playtest/autopilot.h", true},
      {"tests/engine/scene/scene_test.cpp", "platform/headless/headless_platform.h", true},
      {"tests/engine/scene/scene_test.cpp", "gameutils/root/ov_manager.h", false},
      {"tests/game/core/game_test.cpp", "tests/support/temp_folder.h", true},
      {"tests/game/core/game_test.cpp", "tests/gameutils/support/services_world.h", false},
      {"tests/game/scene/time_scale_test.cpp", "sdk/ads/ad_mediation.h", true},
      {"tests/support/temp_folder.h", "game/core/game.h", false},
      {"tests/sdk/rating/rate_prompt_test.cpp", "gameutils/root/root_registration.h", true},
      {"tests/engine/prefs/crash_test.cpp", "tests/engine/prefs/prefs_fixture.h", true},
      {"game/core/game.cpp", "nlohmann/json.hpp", true},
      {"engine/physics/physics_world.h", "engine/physics/internal/collide.h", true},
      {"tests/engine/physics/collide_test.cpp", "engine/physics/internal/static_tree.h", true},
      {"engine/scene/scene.cpp", "engine/physics/internal/collide.h", false},
      {"tests/engine/scene/scene_test.cpp", "engine/physics/internal/collide.h", false},
      {"game/core/game.cpp", "engine/tween/internal/tween_record.h", false},
  };
  for (const QuotedCase& c : cases) {
    const std::string fault = QuotedIncludeFault(c.file, c.included);
    EXPECT_EQ(fault.empty(), c.allowed) << c.file << " -> " << c.included << ": " << fault;
  }
}

// `header` is the name without its angle brackets.
struct AngleCase {
  std::string_view file;
  std::string_view header;
  bool allowed;
};

// The engine may name curl and SQLite but not SDL or OpenGL, while the sdk, bases, services and
// game may name none of them. "SDL2/SDL.h" is caught by the prefix "SDL", and app/main.cpp passes
// because its row sets neither flag.
TEST(Layers, OnlyThePlatformAndTheEngineNameTheDesktopLibraries) {
  const AngleCase cases[] = {
      {"platform/sdl/sdl_window.cpp", "SDL.h", true},
      {"platform/gl/gl_handle.h", "epoxy/gl.h", true},
      {"engine/web/web_requests.cpp", "curl/curl.h", true},
      {"engine/prefs/sqlite_store.cpp", "sqlite3.h", true},
      {"engine/render/material.h", "SDL.h", false},
      {"engine/render/material.h", "epoxy/gl.h", false},
      {"game/core/game.cpp", "SDL2/SDL.h", false},
      {"gameutils/analytics/request_manager.cpp", "curl/curl.h", false},
      {"bases/a_data_manager.cpp", "sqlite3.h", false},
      {"sdk/ads/ad_mediation.cpp", "libavcodec/avcodec.h", false},
      {"game/core/game.cpp", "vector", true},
      {"game/core/game.cpp", "nlohmann/json.hpp", true},
      {"app/main.cpp", "SDL.h", true},
  };
  for (const AngleCase& c : cases) {
    const std::string fault = AngleIncludeFault(c.file, c.header);
    EXPECT_EQ(fault.empty(), c.allowed) << c.file << " -> <" << c.header << ">: " << fault;
  }
}

TEST(Layers, AFileInAFolderThatNoLayerClaimsIsAFault) {
  EXPECT_EQ(LayerOf("newlayer/thing.h"), nullptr);
  // The including file is looked up first, so the fault appears although the included path belongs
  // to a known layer.
  EXPECT_NE(QuotedIncludeFault("newlayer/thing.h", "engine/engine.h"), "");
  // Folders match from the start of the path, so the "game/" inside "tests/game/" does not make
  // this a file of the game.
  EXPECT_EQ(LayerOf("tests/game/core/game_test.cpp")->name, "game tests");
  EXPECT_EQ(LayerOf("game/core/game.cpp")->name, "game");
}

// Creates the folders first, as an ofstream does not. The stream is a temporary that closes at the
// end of its statement, so the text is on disk before CheckTree reads it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A small tree: one upward include among allowed ones, a local include beside its file, a
// stray folder, and a build tree (whose generated files are nobody's) that must be skipped.
TEST(Layers, TheTreeCheckNamesEachFaultyLineAndSkipsBuildTrees) {
  engine::testing::TempFolder tree;
  ASSERT_FALSE(tree.path().empty());
  WriteFile(tree / "engine/scene/scene.h", "#pragma once\n#include <vector>\n#include \"engine/scene/ref.h\"\n");
  WriteFile(tree / "engine/scene/scene.cpp",
            "#include \"engine/scene/scene.h\"\n\n#include \"helpers.h\"\n  #  include \"game/core/game.h\"\n");
  WriteFile(tree / "game/core/game.cpp", "#include \"gameutils/root/ov_manager.h\"\n#include \"bases/ov_behaviour.h\"\n");
  // Has no include at all; its folder alone is the fault.
  WriteFile(tree / "stray/tool.cpp", "int main() {}\n");
  WriteFile(tree / "build/CMakeCache.txt", "");
  WriteFile(tree / "build/generated/unity.cpp", "#include \"game/core/game.h\"\n");

  const std::vector<Fault> faults = CheckTree(tree.path());
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].file, "engine/scene/scene.cpp");
  EXPECT_EQ(faults[0].line, 4);
  EXPECT_NE(faults[0].what.find("engine includes game/core/game.h of game"), std::string::npos) << faults[0].what;
  EXPECT_EQ(faults[1].file, "stray/tool.cpp");
}

}  // namespace
}  // namespace layers
