// Gathering a frame from the scene without GL: culling, material passes, particles, UI order,
// the sprite fill and the camera the brain drives.

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/gl/scene_collector.h"

namespace platform {
namespace {

// Gives each test a fresh engine with a portrait screen and one camera of 50 degrees. Left at its
// starting pose the camera looks along +Z, which is why the tests place what should be seen at
// positive z.
class CollectorTest : public ::testing::Test {
 protected:
  CollectorTest() {
    engine.input().SetScreenSize({585, 1263});
    camera = engine.scene().CreateGameObject("Camera");
    camera->AddComponent<engine::Camera>()->SetFieldOfView(50);
  }
  // Returns the renderer, so a test can still hide, scale or recolour the object before the frame
  // is collected.
  engine::MeshRenderer* Mesh(engine::Vec3 at, engine::Color color = engine::Color::White(),
                             engine::MeshKind kind = engine::MeshKind::Box) {
    auto* r = engine.scene().CreateGameObject("m")->AddComponent<engine::MeshRenderer>();
    r->transform().SetPosition(at);
    r->SetMesh(kind);
    r->SetColor(color);
    return r;
  }
  // Steps the engine first, so the list shows the scene after that step. The list is new on each
  // call, so counts do not add up over frames.
  RenderList Collect() {
    engine.Tick(1.0 / 60);
    RenderList list;
    collector.Collect(engine, 585, 1263, list);
    return list;
  }

  engine::Engine engine;
  engine::GameObject* camera = nullptr;
  // Must stay declared before `collector`, which is constructed from it: members are initialised
  // in the order of their declaration.
  GlyphAtlas atlas{256};
  SceneCollector collector{atlas, FontFiles{}};
};

TEST_F(CollectorTest, CameraPoseAndFieldOfViewComeFromTheCameraObject) {
  camera->transform().SetPosition({1, 2, 3});
  camera->transform().SetEulerAngles({10, 20, 0});
  RenderList list = Collect();
  EXPECT_EQ(list.camera.position, (engine::Vec3{1, 2, 3}));
  // Compares the angle between the rotations, since rounding can make the components differ
  // slightly.
  EXPECT_LT(engine::Angle(list.camera.rotation, engine::Quat::Euler(10, 20, 0)), 0.01f);
  EXPECT_FLOAT_EQ(list.camera.fieldOfView, 50);
  EXPECT_NEAR(camera->GetComponent<engine::Camera>()->aspect(), 585.0f / 1263.0f, 1e-6f);
}

TEST_F(CollectorTest, EachFrameShowsThePoseAndFieldOfViewTheBrainPicked) {
  camera->AddComponent<engine::CameraBrain>();
  engine::GameObject* target = engine.scene().CreateGameObject("Target");
  auto* view = engine.scene().CreateGameObject("View")->AddComponent<engine::VirtualCamera>();
  view->SetFollow(target);
  view->SetFollowSpace(engine::FollowSpace::World);
  view->SetFollowOffset({0, 3, -6});
  view->SetFieldOfView(42);
  RenderList first = Collect();
  // The target is still at the origin, so the camera stands at the bare offset.
  EXPECT_EQ(first.camera.position, (engine::Vec3{0, 3, -6}));
  EXPECT_FLOAT_EQ(first.camera.fieldOfView, 42);
  // The next frame follows the target where it went.
  target->transform().SetPosition({5, 0, 20});
  view->SetFieldOfView(70);
  RenderList second = Collect();
  // Target (5, 0, 20) plus offset (0, 3, -6). The exact match means the move and the new field of
  // view must both arrive within a single frame, without easing.
  EXPECT_EQ(second.camera.position, (engine::Vec3{5, 3, 14}));
  EXPECT_FLOAT_EQ(second.camera.fieldOfView, 70);
}

// Of five boxes one is drawn and two are culled. The inactive object and the invisible renderer
// appear in neither number, so `culled` counts just those outside the view. At depth 10 the view
// reaches only about 2.2 to either side, far short of 50.
TEST_F(CollectorTest, CullsWhatTheCameraCannotSeeAndSkipsHiddenObjects) {
  Mesh({0, 0, 10});
  Mesh({0, 0, -10});                       // behind
  Mesh({50, 0, 10});                       // far to the side
  Mesh({0, 0, 20})->gameObject().SetActive(false);
  Mesh({0, 0, 30})->SetVisible(false);
  RenderList list = Collect();
  EXPECT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.culled, 2);
}

// The pixel sizes follow from the 50 degree view: half the height, 631.5, over tan 25° is about
// 1354 pixels for one unit at distance 1. A radius of 0.866 at distance 10 then covers about 117.
// The checks also rely on the opaque list keeping the order of creation.
TEST_F(CollectorTest, ObjectsThatCoverFewPixelsAreDrawnCoarse) {
  Mesh({0, 0, 10}, engine::Color::White(), engine::MeshKind::Sphere);   // ~117 px radius
  Mesh({0, 0, 60}, engine::Color::White(), engine::MeshKind::Sphere);   // ~20 px
  Mesh({0, 0, 150}, engine::Color::White(), engine::MeshKind::Sphere);  // ~8 px
  // As far away as the second sphere but about 98 pixels in radius, so detail has to follow the
  // size on screen and not the distance alone.
  Mesh({3, 0, 60}, engine::Color::White(), engine::MeshKind::Sphere)->transform().SetLocalScale({5, 5, 5});
  RenderList list = Collect();
  ASSERT_EQ(list.opaque.size(), 4u);
  EXPECT_EQ(list.opaque[0].detail, MeshDetail::Full);
  EXPECT_EQ(list.opaque[1].detail, MeshDetail::Coarse);
  EXPECT_EQ(list.opaque[2].detail, MeshDetail::Far);
  EXPECT_EQ(list.opaque[3].detail, MeshDetail::Full) << "five times larger, as near as the first";
}

TEST_F(CollectorTest, DetailFollowsThePixelsTheSceneIsShadedAt) {
  Mesh({0, 0, 20}, engine::Color::White(), engine::MeshKind::Sphere);  // ~58 window px
  // Ticks by hand instead of calling Collect(), because both lists must show the same frame and
  // differ only in the scale passed last. At 0.5 the 58 pixels become 29, which is coarse.
  engine.Tick(1.0 / 60);
  RenderList full, half;
  collector.Collect(engine, 585, 1263, full, 1);
  collector.Collect(engine, 585, 1263, half, 0.5f);
  ASSERT_EQ(full.opaque.size(), 1u);
  ASSERT_EQ(half.opaque.size(), 1u);
  EXPECT_EQ(full.opaque[0].detail, MeshDetail::Full);
  EXPECT_EQ(half.opaque[0].detail, MeshDetail::Coarse) << "shaded on half as many pixels across";
}

// Created at depths 10, 30 and 20, so neither the order of creation nor its reverse would pass.
// The colours tell them apart: green at 30, then blue at 20, then red at 10. The white one has
// alpha 0 and must be in neither list.
TEST_F(CollectorTest, TransparentMaterialsGoBackToFrontAndInvisibleOnesAreDropped) {
  Mesh({0, 0, 10}, {1, 0, 0, 0.5f});
  Mesh({0, 0, 30}, {0, 1, 0, 0.5f});
  Mesh({0, 0, 20}, {0, 0, 1, 0.5f});
  Mesh({0, 0, 15}, {1, 1, 1, 0});
  RenderList list = Collect();
  EXPECT_TRUE(list.opaque.empty());
  ASSERT_EQ(list.transparent.size(), 3u);
  EXPECT_EQ(list.transparent[0].color.g, 1);
  EXPECT_EQ(list.transparent[1].color.b, 1);
  EXPECT_EQ(list.transparent[2].color.r, 1);
}

// One diamond gives two entries, and the index of the sub-mesh picks the material: red for 0, blue
// for 1.
TEST_F(CollectorTest, EverySubMeshOfADiamondIsAnInstanceWithItsOwnMaterial) {
  auto* gem = Mesh({0, 0, 10}, engine::Color::White(), engine::MeshKind::Diamond);
  gem->SetMaterials({engine::Material{engine::Color{1, 0, 0, 1}, nullptr}, engine::Material{engine::Color{0, 0, 1, 1}, nullptr}});
  RenderList list = Collect();
  ASSERT_EQ(list.opaque.size(), 2u);
  EXPECT_EQ(list.opaque[0].subMesh, 0);
  EXPECT_EQ(list.opaque[0].color.r, 1);
  EXPECT_EQ(list.opaque[1].subMesh, 1);
  EXPECT_EQ(list.opaque[1].color.b, 1);
}

TEST_F(CollectorTest, LiveParticlesBecomeBillboards) {
  auto* p = engine.scene().CreateGameObject("p")->AddComponent<engine::ParticleSystem>();
  p->Emit(12);
  RenderList list = Collect();
  EXPECT_EQ(list.particles.size(), static_cast<size_t>(p->particleCount()));
  // Pins the number itself; the comparison above would also hold if both sides were zero.
  EXPECT_EQ(list.particles.size(), 12u);
}

TEST_F(CollectorTest, BillboardsCarryColourAndSizeAsTheyAreAtThisPointOfTheirLife) {
  auto* p = engine.scene().CreateGameObject("p")->AddComponent<engine::ParticleSystem>();
  p->main().startLifetime = engine::FloatRange::Constant(2);
  p->main().startSize = engine::FloatRange::Constant(1);
  p->colorOverLifetime() = {true, engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 0}};
  p->sizeOverLifetime() = {true, 1, 3};
  // Leaves the emitted particle as the only one, which the size check and particles()[0] below
  // depend on.
  p->emission().rateOverTime = 0;
  p->Emit(1);
  engine.Tick(1.0);
  RenderList list = Collect();
  ASSERT_EQ(list.particles.size(), 1u);
  // The billboard is first compared with the live particle. The looser bounds after that prove
  // that the particle has changed since birth; without them a collector that copied the starting
  // values could pass with a particle that never aged.
  const engine::Particle& live = p->particles()[0];
  EXPECT_FLOAT_EQ(list.particles[0].size, live.size);
  EXPECT_EQ(list.particles[0].color, live.color);
  EXPECT_GT(live.size, 1.5f) << "grown since birth";
  EXPECT_GT(live.color.b, 0.3f) << "turned towards blue";
  EXPECT_LT(live.color.a, 0.7f) << "faded";
}

// Back and Bar are siblings of equal size, and Back is created first, so it must come first in the
// list and be drawn beneath.
TEST_F(CollectorTest, UiFollowsHierarchyOrderAndFilledImagesCutTheirTexture) {
  auto* canvas = engine.scene().CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  canvas->AddComponent<engine::Canvas>();
  auto* back = engine.scene().CreateGameObject("Back", &canvas->transform());
  back->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 200});
  back->AddComponent<engine::Image>()->SetColor({0, 0, 1, 1});
  auto* bar = engine.scene().CreateGameObject("Bar", &canvas->transform());
  bar->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 200});
  auto* image = bar->AddComponent<engine::Image>();
  auto texture = std::make_shared<engine::Texture>(100, 10, engine::Color::White());
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  // Starts at pixel 20 of a texture 100 wide and spans 60, so u runs from 0.2 to 0.8 when full.
  // Filled to half it ends at (20 + 30) / 100 = 0.5.
  sprite->rect = {20, 0, 60, 10};
  image->SetSprite(sprite);
  image->SetType(engine::ImageType::Filled);
  image->SetFillAmount(0.5f);
  RenderList list = Collect();
  ASSERT_EQ(list.ui.size(), 2u);
  EXPECT_EQ(list.ui[0].fill, UiFill::Solid);
  EXPECT_EQ(list.ui[0].color.b, 1);
  const UiQuad& q = list.ui[1];
  EXPECT_EQ(q.fill, UiFill::Texture);
  EXPECT_FLOAT_EQ(q.u0, 0.2f);
  EXPECT_FLOAT_EQ(q.u1, 0.5f) << "half of the sprite's 60 pixels from its left edge at 20";
  // The quad shrinks to half along with its texture range, so the picture is cut and not squeezed.
  EXPECT_NEAR(q.x1 - q.x0, (list.ui[0].x1 - list.ui[0].x0) / 2, 0.01f);
}

TEST_F(CollectorTest, FullyTransparentImagesAndTextAreNotDrawn) {
  auto* canvas = engine.scene().CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  canvas->AddComponent<engine::Canvas>();
  auto* catcher = engine.scene().CreateGameObject("Tap Catcher", &canvas->transform());
  catcher->AddComponent<engine::RectTransform>()->Stretch();
  catcher->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  auto addLabel = [&](const char* content, engine::Color color) {
    auto* label = engine.scene().CreateGameObject("Label", &canvas->transform());
    label->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 100});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(content);
    text->SetColor(color);
    text->SetOutlineColor(engine::Color::Black());
  };
  // The text's own alpha of 0 also hides the part with a colour tag that gives no alpha, and the
  // opaque black outline with it.
  addLabel("faded <color=#FF0000>out</color>", {1, 1, 1, 0});
  // The last two digits of the tag are the alpha, so "bc" vanishes with its outline and "a"
  // remains: four outline quads and one glyph.
  addLabel("a<color=#FF000000>bc</color>", {0, 1, 0, 1});
  RenderList list = Collect();
  ASSERT_EQ(list.ui.size(), 5u) << "only the visible letter, after its outline";
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(list.ui[i].color, engine::Color::Black());
  // The glyph comes after its outline so that it is drawn on top.
  EXPECT_EQ(list.ui[4].fill, UiFill::Glyph);
  EXPECT_EQ(list.ui[4].color.g, 1);
}

// Stands outside the fixture, which would add a camera.
TEST(Collector, NoCameraDrawsFromADefaultViewWithOneWarning) {
  engine::Engine engine;
  GlyphAtlas atlas(256);
  SceneCollector collector(atlas, FontFiles{});
  engine::LogCapture log;
  RenderList list;
  // Three frames but one warning: the collector has to remember that it has already reported the
  // missing camera.
  for (int i = 0; i < 3; ++i) collector.Collect(engine, 100, 200, list);
  EXPECT_EQ(log.Count("no active camera"), 1);
  EXPECT_EQ(list.camera.fieldOfView, CameraPose{}.fieldOfView);
}

}  // namespace
}  // namespace platform
