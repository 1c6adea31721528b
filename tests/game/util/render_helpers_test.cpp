// Renderer colours and materials, rectangle insets, texture and sprite copies.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/util/rect_transform_extensions.h"
#include "game/util/renderer_extensions.h"
#include "game/util/sprite_extensions.h"
#include "game/util/texture_extensions.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

using namespace OvRendererExtensions;

class RenderHelpers : public ::testing::Test {
 protected:
  // The scene holds the new object, so the returned pointer is good for as long as the fixture's
  // engine lives. An empty list makes a renderer without materials.
  engine::MeshRenderer* MakeRenderer(std::vector<engine::Material> materials) {
    auto* r = engine.scene().CreateGameObject("mesh")->AddComponent<engine::MeshRenderer>();
    r->SetMaterials(std::move(materials));
    return r;
  }
  engine::Engine engine{engine::testing::WithTestBackends({})};
};

TEST_F(RenderHelpers, OpacityAndColourReachEveryMaterial) {
  // The two slots start out different, so a setter that reached only the first would show.
  // GetOpacity answers 0.5, the alpha of the first slot.
  engine::MeshRenderer* r = MakeRenderer({engine::Material{{1, 0, 0, 0.5f}, nullptr}, engine::Material{}});
  EXPECT_FLOAT_EQ(GetOpacity(*r), 0.5f);
  SetOpacity(*r, 0.2f);
  EXPECT_FLOAT_EQ(r->materials()[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(r->materials()[1].color.a, 0.2f);
  EXPECT_EQ(r->materials()[0].color.r, 1.0f);  // the colour stays
  SetColor(*r, {0, 1, 0, 0.7f});
  for (const engine::Material& m : r->materials()) EXPECT_EQ(m.color, (engine::Color{0, 1, 0, 0.7f}));
  // With no material to read, the opacity is 0 instead of an access to a slot that does not exist.
  EXPECT_FLOAT_EQ(GetOpacity(*MakeRenderer({})), 0.0f);
}

// One material goes in and each existing slot receives it, so two slots stay two. The texture is
// compared by pointer: the slots share it and do not copy it.
TEST_F(RenderHelpers, ChangeAllMaterialKeepsTheNumberOfSlots) {
  engine::MeshRenderer* r = MakeRenderer({engine::Material{}, engine::Material{}});
  auto texture = std::make_shared<engine::Texture>(2, 2);
  ChangeAllMaterial(*r, engine::Material{engine::Color::Black(), texture});
  ASSERT_EQ(r->materials().size(), 2u);
  for (const engine::Material& m : r->materials()) {
    EXPECT_EQ(m.color, engine::Color::Black());
    EXPECT_EQ(m.texture, texture);
  }
}

// The four insets land in two corner offsets: left and bottom in offsetMin, right and top in
// offsetMax. The latter are negated, because an inset from the right or top edge points back
// towards the origin: right 20 becomes x = -20 and top 30 becomes y = -30.
TEST_F(RenderHelpers, InsetsMoveOneEdgeOfAStretchedRectangle) {
  auto* rect = engine.scene().CreateGameObject("panel")->AddComponent<engine::RectTransform>();
  rect->Stretch();
  OvRectTransformExtensions::SetLeft(*rect, 10);
  OvRectTransformExtensions::SetRight(*rect, 20);
  OvRectTransformExtensions::SetTop(*rect, 30);
  OvRectTransformExtensions::SetBottom(*rect, 40);
  EXPECT_EQ(rect->offsetMin(), (engine::Vec2{10, 40}));
  EXPECT_EQ(rect->offsetMax(), (engine::Vec2{-20, -30}));
  // Moving one edge must keep the other value in the same corner: x goes from 10 to 0 while the
  // bottom inset of 40 stays.
  OvRectTransformExtensions::SetLeft(*rect, 0);
  EXPECT_EQ(rect->offsetMin(), (engine::Vec2{0, 40}));
  EXPECT_EQ(rect->offsetMax(), (engine::Vec2{-20, -30}));
}

TEST(OvTexture2DExtensions, DuplicatesCopyThePixels) {
  engine::Texture original(3, 2, engine::Color::Black());
  original.SetPixel(1, 1, {1, 0, 0, 1});
  original.SetName("skin");
  // Both ways of copying must give the same result: equal size and pixels, but storage of their
  // own.
  for (auto copy : {OvTexture2DExtensions::Duplicate(original), OvTexture2DExtensions::DuplicateReadable(original)}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 3);
    EXPECT_EQ(copy->height(), 2);
    EXPECT_EQ(copy->pixels(), original.pixels());
    copy->SetPixel(0, 0, engine::Color::White());
    EXPECT_EQ(original.GetPixel(0, 0), engine::Color::Black());  // a copy, not a share
  }
}

// A pixel must equal the key exactly to be replaced, so a neighbouring shade survives.
TEST(OvTexture2DExtensions, ReplaceColorChangesExactMatchesOnly) {
  const engine::Color key = engine::Color::Hex(0x00FF00);
  engine::Texture texture(2, 2, key);
  texture.SetPixel(1, 0, engine::Color::Hex(0x00FE00));  // one step off the key
  // The version is compared as a change counter: it has to rise after a real replacement and stand
  // still when no pixel matched.
  const auto before = texture.version();
  OvTexture2DExtensions::ReplaceColor(texture, key, {0, 0, 1, 0.5f});
  EXPECT_GT(texture.version(), before);
  // The texture keeps eight bits per channel, so an alpha of 0.5 is 127.5 steps, is rounded to 128
  // and reads back as 128 / 255.
  EXPECT_EQ(texture.GetPixel(0, 0), (engine::Color{0, 0, 1, 128 / 255.0f}));
  EXPECT_EQ(texture.GetPixel(0, 1), texture.GetPixel(0, 0));
  EXPECT_EQ(texture.GetPixel(1, 0), engine::Color::Hex(0x00FE00));
  // Nothing to replace: the texture is not marked changed.
  const auto after = texture.version();
  // By now three pixels are blue and one is 0x00FE00, so white matches none of them.
  OvTexture2DExtensions::ReplaceColor(texture, engine::Color::White(), engine::Color::Black());
  EXPECT_EQ(texture.version(), after);
}

// The source sprite shows a 3 × 2 cut of an 8 × 4 atlas with its pivot in a corner. Neither is
// carried over: the copy spans all 8 × 4 pixels and has its pivot in the middle.
TEST(OvSpriteExtensions, DuplicateCoversAPixelCopyOfTheWholeTexture) {
  auto atlas = std::make_shared<engine::Texture>(8, 4, engine::Color::White());
  engine::Sprite part;
  part.texture = atlas;
  part.rect = {2, 1, 3, 2};
  part.pivot = {0, 1};
  const auto copy = OvSpriteExtensions::Duplicate(part);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->texture, nullptr);
  EXPECT_NE(copy->texture, atlas);
  EXPECT_EQ(copy->texture->pixels(), atlas->pixels());
  EXPECT_EQ(copy->rect, (engine::PixelRect{0, 0, 8, 4}));
  EXPECT_EQ(copy->pivot, (engine::Vec2{0.5f, 0.5f}));
  // A sprite without a texture still yields a sprite object, and only its texture is null.
  EXPECT_EQ(OvSpriteExtensions::Duplicate(engine::Sprite{})->texture, nullptr);
}

}  // namespace
}  // namespace Orvane
