// The levels' looks: every shipped map includes a theme and the twenty maps show at least four
// of them; a level in play draws with its theme's lighting and recolours only its decorations.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_lighting.h"
#include "game/track/theme_palette.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

// SR_SOURCE_DIR has to be defined by the build as a string literal, since it is joined with
// "/assets" at compile time.
std::string AssetsRoot() { return std::string(SR_SOURCE_DIR "/assets"); }

// Looks only at the direct children of the level. A map without a Theme child, or whose Theme
// names no prefab, gives "", which then fails the path check in the test of the twenty maps.
std::string ThemeOf(int mapIndex) {
  std::ifstream in(AssetsRoot() + "/Maps/Map" + std::to_string(mapIndex) + ".json");
  const engine::Json level = engine::Json::parse(in);
  for (const engine::Json& child : level["children"])
    if (child.value("name", std::string()) == "Theme") return child.value("prefab", std::string());
  return "";
}

// A colour written as the theme files write it.
engine::Color ParseColor(const engine::Json& j) {
  // Colours need neither objects nor assets, so those two hooks do nothing; a malformed colour
  // becomes a failure of the running test.
  struct NoAssets : engine::FieldContext {
    void Fail(std::string message) override { ADD_FAILURE() << message; }
    void ResolveObject(std::string, std::function<bool(engine::GameObject&)>) override {}
    std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
  } ctx;
  engine::Color c;
  engine::ReadField(j, c, ctx);
  return c;
}

engine::Color ColorOf(engine::Transform& part) {
  return part.gameObject().GetComponent<engine::MeshRenderer>()->materials().at(0).color;
}

TEST(Themes, TheTwentyMapsChangeLookEveryFewLevelsWithAtLeastFourLooks) {
  std::set<std::string> looks;
  std::string previous;
  int run = 0;
  for (int i = 0; i < 20; ++i) {
    const std::string theme = ThemeOf(i);
    EXPECT_EQ(theme.rfind("Prefabs/Themes/", 0), 0u) << "Map" << i << ": " << theme;
    // The length of the current streak: five maps in a row with one theme reach 5 and pass, a
    // sixth reaches 6 and fails. A change of theme starts again at 1.
    run = theme == previous ? run + 1 : 1;
    EXPECT_LE(run, 5) << "Map" << i << " is the sixth level in a row with " << theme;
    previous = theme;
    looks.insert(theme);
  }
  EXPECT_GE(looks.size(), 4u);
}

TEST(Themes, ALevelInPlayDrawsWithItsThemesLightingAndPalette) {
  TrackWorld world;
  world.LoadScene();
  // Switched only after LoadScene, so the scene comes from the test fixtures and the map and theme
  // below from the shipped assets.
  world.engine.resources().SetRoot(AssetsRoot());
  // Read before the level exists, to have the scene's own lighting to compare with.
  const engine::LightingSettings sceneLook = engine::ActiveLighting(world.engine.scene());
  const std::string themePath = ThemeOf(8);
  world.resources().SetMapLast(world.engine.resources().Load<engine::Prefab>("Maps/Map8"));
  world.platform.Step();
  ASSERT_NE(world.map(), nullptr);

  auto theme = world.engine.resources().Load<engine::Prefab>(themePath);
  ASSERT_TRUE(theme);
  const engine::Json& components = theme->document()["components"];
  // The theme's components are read by position: the lighting first, the palette with its swaps
  // second. Changing their order in the file breaks this test.
  const engine::Json& lighting = components[0];
  ASSERT_EQ(lighting["type"], "SceneLighting");
  const engine::LightingSettings drawn = engine::ActiveLighting(world.engine.scene());
  // Without a difference from the scene's own sky, the next check would pass even if the theme's
  // lighting were ignored.
  EXPECT_NE(drawn.skyTopColor, sceneLook.skyTopColor);
  EXPECT_EQ(drawn.skyTopColor, ParseColor(lighting["skyTopColor"]));

  // The palette's leaf colour is on the level's palms.
  engine::Color leaf{};
  for (const engine::Json& swap : components[1]["swaps"])
    if (swap["part"] == "Palm/Leaf") leaf = ParseColor(swap["color"]);
  engine::Transform* palm = world.map()->transform().Find("Palm1");
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(ColorOf(*palm->Find("Leaf0")), leaf);
}

// A swap takes the parts of its piece only, whatever their number, and keeps their opacity.
TEST(Themes, ASwapRecoloursThePartsOfItsPieceOnly) {
  TrackWorld world;
  engine::Scene& scene = world.engine.scene();
  engine::GameObject* level = scene.CreateGameObject("Level");
  // Builds level, piece and part as three nested objects, the depth a swap's "Piece/Part" path
  // refers to.
  auto part = [&](const char* piece, const char* name, engine::Color color) {
    engine::GameObject* p = scene.CreateGameObject(piece, &level->transform());
    engine::GameObject* o = scene.CreateGameObject(name, &p->transform());
    o->AddComponent<engine::MeshRenderer>()->SetMaterials({engine::Material{color, nullptr}});
    return &o->transform();
  };
  // Numbered names on purpose: "Palm" and "Leaf" have to match Palm12 and Leaf3.
  engine::Transform* leaf = part("Palm12", "Leaf3", {1, 1, 1, 0.5f});
  engine::Transform* trunk = part("Log2", "Trunk", engine::Color::White());
  ThemePalette palette;
  palette.swaps = {{"Palm", "Leaf", engine::Color::Hex(0x123456)}, {"Palm", "Trunk", engine::Color::Black()}};
  // Only the leaf counts. The Palm/Trunk swap finds nothing, because the one Trunk stands under
  // Log2.
  EXPECT_EQ(palette.Apply(*level), 1);
  // The new colour with the part's old alpha of 0.5; the swap itself was written without an
  // opacity.
  EXPECT_EQ(ColorOf(*leaf), engine::Color::Hex(0x123456, 0.5f));
  EXPECT_EQ(ColorOf(*trunk), engine::Color::White());
}

TEST(Themes, ASwapWithoutAPieceIsABadFileNamedInOneLine) {
  TrackWorld world;
  std::string error;
  // "Leaf" has no slash and so no piece. The file is refused when it is compiled, before anything
  // is instantiated: the result is null and the reason is in error.
  auto prefab = engine::Prefab::Compile(
      "Bad.json",
      engine::Json::parse(R"({"components": [{"type": "ThemePalette", "swaps": [{"part": "Leaf", "color": "#FFFFFF"}]}]})"),
      world.engine.resources(), error);
  EXPECT_FALSE(prefab);
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Piece/Part"), std::string::npos) << error;
}

}  // namespace
}  // namespace Orvane::test
