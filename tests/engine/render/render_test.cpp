/*
 * Tests mesh renderers and scene lighting: the world bounds that follow from mesh and transform,
 * the choice of material per sub-mesh, loading fields by name, and which lighting settings are in
 * force. The lighting test builds up and tears down one scene step by step, so each expectation
 * depends on the objects created before it.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/scene_lighting.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/failure_list_context.h"

namespace engine {
namespace {

using testing::FailureList;

TEST(MeshRenderer, WorldBoundsEncloseTheTransformedMesh) {
  Engine engine;
  auto* r = engine.scene().CreateGameObject("Ramp")->AddComponent<MeshRenderer>();
  r->SetMesh(MeshKind::Box);
  r->transform().SetPosition({10, 0, 5});
  r->transform().SetLocalScale({2, 1, 4});
  // The box mesh is one unit wide, so its half extents of 0.5 times the scale (2, 1, 4) give (1,
  // 0.5, 2).
  EXPECT_EQ(r->worldBounds(), (Bounds{{10, 0, 5}, {1, 0.5f, 2}}));
  r->transform().SetEulerAngles({0, 90, 0});  // a quarter turn swaps x and z
  const Bounds b = r->worldBounds();
  EXPECT_NEAR(b.extents.x, 2, 1e-5);
  EXPECT_NEAR(b.extents.z, 1, 1e-5);
  r->SetMesh(MeshKind::Plane);
  EXPECT_NEAR(r->worldBounds().extents.y, 0, 1e-5);
}

TEST(MeshRenderer, ExtraSubMeshesReuseTheLastMaterial) {
  MeshRenderer r;
  EXPECT_EQ(SubMeshCount(MeshKind::Diamond), 2);
  r.SetMaterials({Material{Color::Hex(0x00FFFF), nullptr}});
  // Index 1 is past the single material, so the last one is used; with an empty list the fallback
  // is white.
  EXPECT_EQ(r.MaterialFor(1).color, Color::Hex(0x00FFFF));
  r.SetMaterials({});
  EXPECT_EQ(r.MaterialFor(0).color, Color::White());
}

TEST(MeshRenderer, LoadsFromDataByName) {
  Engine engine;
  RegisterRenderComponents(engine.components());
  const ComponentType* type = engine.components().Find("MeshRenderer");
  ASSERT_NE(type, nullptr);
  auto* r = engine.scene().CreateGameObject("Gem")->AddComponent<MeshRenderer>();
  FailureList ctx;
  EXPECT_TRUE(type->FindField("mesh")->read(*r, "Diamond", ctx));
  EXPECT_TRUE(type->FindField("materials")->read(*r, Json::parse(R"([{"opacity": 0.5, "color": "#FF0000"}])"), ctx));
  EXPECT_EQ(r->mesh(), MeshKind::Diamond);
  EXPECT_EQ(r->materials().at(0).color, Color::Hex(0xFF0000, 0.5f));  // opacity wins over the alpha
  EXPECT_TRUE(r->materials().at(0).isTransparent());
  // An unknown material key and an unknown mesh name each fail the read and add one error, which
  // makes the two counted below.
  EXPECT_FALSE(type->FindField("materials")->read(*r, Json::parse(R"([{"shine": 1}])"), ctx));
  EXPECT_FALSE(type->FindField("mesh")->read(*r, "Teapot", ctx));
  EXPECT_EQ(ctx.errors.size(), 2u);
}

// A level's lighting, created after the scene's, overrides it while it lives.
TEST(SceneLighting, TheLastEnabledSettingsWinOverEarlierOnesAndTheDefaults) {
  Engine engine;
  EXPECT_EQ(ActiveLighting(engine.scene()).fogEnd, LightingSettings{}.fogEnd);
  auto* scene = engine.scene().CreateGameObject("Lighting")->AddComponent<SceneLighting>();
  scene->fogEnd = 200;
  EXPECT_EQ(ActiveLighting(engine.scene()).fogEnd, 200);
  GameObject* level = engine.scene().CreateGameObject("Level");
  auto* theme = engine.scene().CreateGameObject("Theme", &level->transform())->AddComponent<SceneLighting>();
  theme->fogEnd = 300;
  auto* off = engine.scene().CreateGameObject("Off")->AddComponent<SceneLighting>();
  off->fogEnd = 50;
  // Created last, this one would win with 50 if disabled settings were counted.
  off->SetEnabled(false);
  EXPECT_EQ(ActiveLighting(engine.scene()).fogEnd, 300);
  // The theme is a child of the level and goes with it. Destruction is deferred, and no frame runs
  // here, so the flush must come before the lighting is read again.
  engine.scene().Destroy(level);
  engine.scene().FlushDestroyed();
  EXPECT_EQ(ActiveLighting(engine.scene()).fogEnd, 200);
}

}  // namespace
}  // namespace engine
