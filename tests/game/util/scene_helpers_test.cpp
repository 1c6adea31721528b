// Component lookups, transform resets and subtree helpers on a live scene.

#include <gtest/gtest.h>

#include "bases/ov_game_object_extensions.h"
#include "bases/type_name.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/util/component_lookups.h"
#include "game/util/transform_extensions.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// Empty components: Marker is something to look up, and Wrapped provides a type name with template
// arguments.
struct Marker : engine::Component {};
template <class T>
struct Wrapped : engine::Component {};

// Compares each axis with a small tolerance, since rotations and scales up the hierarchy leave
// rounding errors.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class SceneHelpers : public ::testing::Test {
 protected:
  // Without a parent the object is placed at the top of the scene.
  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine.scene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1})};
};

TEST_F(SceneHelpers, ChildrenOnlyLookupsSkipTheObjectItselfAndInactiveObjects) {
  engine::GameObject* root = Make("root");
  engine::GameObject* child = Make("child", root);
  engine::GameObject* grandchild = Make("grandchild", child);
  engine::GameObject* hidden = Make("hidden", root);
  root->AddComponent<Marker>();
  auto* onChild = child->AddComponent<Marker>();
  auto* onGrandchild = grandchild->AddComponent<Marker>();
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  // The child comes before the grandchild, and the comparison depends on that order. The root's
  // own marker and the one on the inactive object are left out.
  const std::vector<Marker*> expected{onChild, onGrandchild};
  EXPECT_EQ(ExtensionMethods::GetComponentsInChildrenOnly<Marker>(*root), expected);
  EXPECT_EQ(OvGameObjectExtensions::GetComponentsInChildrenWithoutParent<Marker>(*root), expected);
  // A leaf with a marker of its own still gives an empty list, because the object asked is itself
  // skipped.
  EXPECT_TRUE(ExtensionMethods::GetComponentsInChildrenOnly<Marker>(*grandchild).empty());
}

TEST_F(SceneHelpers, AssertLookupsFindOrLogTheKindsName) {
  engine::GameObject* root = Make("Root");
  engine::GameObject* child = Make("Child", root);
  auto* marker = child->AddComponent<Marker>();
  // Created after the setup, so that the counts below cover the lookups alone.
  engine::LogCapture log;
  EXPECT_EQ(OvGameObjectExtensions::GetComponentAssert<Marker>(*child), marker);
  EXPECT_EQ(OvGameObjectExtensions::GetComponentInChildrenAssert<Marker>(*root), marker);
  // The marker sits on the child itself, so the lookup towards the parents begins at the object it
  // is called on.
  EXPECT_EQ(OvGameObjectExtensions::GetComponentInParentAssert<Marker>(*child), marker);
  EXPECT_EQ(log.Lines().size(), 0u);

  // A failed lookup returns null and logs one error with the object's name and the short type
  // name. The marker on the child does not help here, as these two lookups do not search
  // downwards.
  EXPECT_EQ(OvGameObjectExtensions::GetComponentAssert<Marker>(*root), nullptr);
  EXPECT_EQ(OvGameObjectExtensions::GetComponentInParentAssert<Marker>(*root), nullptr);
  EXPECT_EQ(OvGameObjectExtensions::GetComponentInChildrenAssert<engine::Image>(*root), nullptr);
  const auto lines = log.Lines();
  // An ASSERT, because the lines are indexed below and a shorter list would be read past its end.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Root do not have object Marker");
  EXPECT_EQ(lines[2].text, "Root do not have object Image");

  // An inactive child is skipped by default, and passing true brings it back into the search.
  child->SetActive(false);
  EXPECT_EQ(OvGameObjectExtensions::GetComponentInChildrenAssert<Marker>(*root), nullptr);
  EXPECT_EQ(OvGameObjectExtensions::GetComponentInChildrenAssert<Marker>(*root, true), marker);
}

// Marker and Wrapped live in an unnamed namespace, which has to vanish from the name too. For
// Wrapped<engine::Text> the argument's own namespace must not be mistaken for the last separator:
// the result is Wrapped, not Text.
TEST(ShortTypeName, DropsNamespacesAndTemplateArguments) {
  EXPECT_EQ(ShortTypeName(typeid(engine::Image)), "Image");
  EXPECT_EQ(ShortTypeName(typeid(Marker)), "Marker");
  EXPECT_EQ(ShortTypeName(typeid(Wrapped<engine::Text>)), "Wrapped");
  EXPECT_EQ(ShortTypeName(typeid(int)), "int");
}

TEST_F(SceneHelpers, ResetsPutTheTransformBackToIdentity) {
  // The parent is moved, turned and scaled so that local and world values differ. Under an
  // untouched parent both resets would give the same result.
  engine::GameObject* parent = Make("parent");
  parent->transform().SetLocalPosition({5, 0, 0});
  parent->transform().SetLocalRotation(engine::Quat::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  engine::GameObject* child = Make("child", parent);
  // Run before each reset, so that the second one does not start from what the first has already
  // put right.
  const auto disturb = [&] {
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalEulerAngles({10, 20, 30});
    child->transform().SetLocalScale({3, 3, 3});
  };

  disturb();
  // The reset returns the same transform, which allows calls to be chained. Local zero means
  // sitting on the parent, hence the world position (5, 0, 0) below.
  EXPECT_EQ(&ExtensionMethods::ResetLocalTransform(child->transform()), &child->transform());
  ExpectNear(child->transform().localPosition(), {0, 0, 0});
  ExpectNear(child->transform().localScale(), {1, 1, 1});
  ExpectNear(child->transform().position(), {5, 0, 0});
  EXPECT_LE(engine::Angle(child->transform().localRotation(), engine::Quat::Identity()), 1e-3f);

  disturb();
  // Position and rotation are now reset in world space, so the child's local values have to cancel
  // the parent's. To reach the world origin, its local offset must be 2.5 long: the parent's
  // distance of 5 divided by its scale of 2.
  EXPECT_EQ(&ExtensionMethods::ResetWorldTransform(child->transform()), &child->transform());
  ExpectNear(child->transform().position(), {0, 0, 0});
  EXPECT_LE(engine::Angle(child->transform().rotation(), engine::Quat::Identity()), 1e-3f);
  ExpectNear(child->transform().localScale(), {1, 1, 1});  // local, so the world scale is the parent's
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(SceneHelpers, AddGameObjectRTMakesASizedLayoutChild) {
  engine::GameObject* root = Make("root");
  // Shows that the new child follows its parent's scale. If it kept a world scale of 1 instead,
  // its local scale would be 0.25 and the check below would fail.
  root->transform().SetLocalScale({4, 4, 4});
  // Takes sibling index 0, so the panel's index of 1 proves that it is appended at the end.
  Make("first", root);
  engine::GameObject* panel = OvGameObjectExtensions::AddGameObjectRT(*root, "panel", 300, 120);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "panel");
  EXPECT_EQ(panel->transform().parent(), &root->transform());
  EXPECT_EQ(panel->transform().GetSiblingIndex(), 1);
  EXPECT_TRUE(panel->activeInHierarchy());
  ExpectNear(panel->transform().localPosition(), {0, 0, 0});
  ExpectNear(panel->transform().localScale(), {1, 1, 1});
  ASSERT_NE(panel->GetComponent<engine::RectTransform>(), nullptr);
  EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{300, 120}));

  // The typed form returns the component and not its object. The image needs a rectangle as well,
  // and the count below checks that the object ends up with exactly one RectTransform.
  engine::Image* image = OvGameObjectExtensions::AddGameObjectRT<engine::Image>(*panel, "icon", 10, 20);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->gameObject().name(), "icon");
  EXPECT_EQ(image->gameObject().GetComponents<engine::RectTransform>().size(), 1u);
  EXPECT_EQ(image->rectTransform().sizeDelta(), (engine::Vec2{10, 20}));
}

// A detached object belongs to no scene, so the child has to be made without one too. It hangs
// below the template, and the pointer is good only while the template lives.
TEST(AddGameObjectRT, BuildsBelowADetachedObjectToo) {
  auto detached = engine::GameObject::CreateDetached("template");
  engine::GameObject* child = OvGameObjectExtensions::AddGameObjectRT(*detached, "slot", 50, 60);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->scene(), nullptr);
  EXPECT_EQ(detached->transform().childCount(), 1);
  EXPECT_EQ(child->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{50, 60}));
}

TEST_F(SceneHelpers, SetLayerRecReachesEveryDescendant) {
  engine::GameObject* root = Make("root");
  engine::GameObject* child = Make("child", root);
  engine::GameObject* grandchild = Make("grandchild", child);
  // Inactive objects must get the layer as well, or they would show up on the wrong one when
  // switched on later.
  engine::GameObject* hidden = Make("hidden", root);
  hidden->SetActive(false);
  engine::GameObject* outside = Make("outside");
  OvGameObjectExtensions::SetLayerRec(*root, 5);
  for (engine::GameObject* o : {root, child, grandchild, hidden}) EXPECT_EQ(o->layer(), 5) << o->name();
  EXPECT_EQ(outside->layer(), 0);
}

TEST_F(SceneHelpers, ChangeAllMaterialReplacesEverySlotBelow) {
  engine::GameObject* root = Make("root");
  auto* own = root->AddComponent<engine::MeshRenderer>();
  engine::GameObject* gem = Make("gem", root);
  auto* gemRenderer = gem->AddComponent<engine::MeshRenderer>();
  // Two slots here against the single default slot on the root: each renderer keeps its own number
  // of slots while the contents change.
  gemRenderer->SetMaterials({engine::Material{engine::Color::Black(), nullptr}, engine::Material{}});
  // Switched off before the call, to show that inactive children are changed too.
  gem->SetActive(false);
  engine::GameObject* outside = Make("outside");
  auto* other = outside->AddComponent<engine::MeshRenderer>();

  const engine::Material gold{engine::Color::Hex(0xFFD700), nullptr};
  OvGameObjectExtensions::ChangeAllMaterial(*root, gold);
  ASSERT_EQ(own->materials().size(), 1u);
  EXPECT_EQ(own->materials()[0].color, gold.color);
  ASSERT_EQ(gemRenderer->materials().size(), 2u);
  for (const engine::Material& m : gemRenderer->materials()) EXPECT_EQ(m.color, gold.color);
  // A renderer that is not below the root keeps its default white.
  EXPECT_EQ(other->materials()[0].color, engine::Color::White());
}

TEST_F(SceneHelpers, FadeAllStopsRunningTweensAndFadesImagesAndTexts) {
  engine::GameObject* root = Make("root");
  auto* image = root->AddComponent<engine::Image>();
  engine::GameObject* label = Make("label", root);
  auto* text = label->AddComponent<engine::Text>();
  // Blue instead of the default white, so that a fade touching more than the alpha would be seen.
  text->SetColor({0, 0, 1, 1});
  // A colour tween already running on the image would otherwise keep writing over the fade.
  engine.tweens().To(
      image, [image] { return image->color(); }, [image](engine::Color c) { image->SetColor(c); },
      engine::Color{1, 0, 0, 1}, 10);
  // Lets the red tween get under way. It has 9.5 s left, so it would still be writing during all
  // the ticks below if it survived.
  engine.Tick(0.5);

  OvGameObjectExtensions::FadeAll(*root, 0.25f, 1);
  // Three ticks of 0.5 s make 1.5 s, which is past the fade's duration of 1 s, so both alphas have
  // arrived at 0.25.
  for (int i = 0; i < 3; ++i) engine.Tick(0.5);
  EXPECT_FLOAT_EQ(image->color().a, 0.25f);
  EXPECT_FLOAT_EQ(text->color().a, 0.25f);
  EXPECT_EQ(text->color().b, 1.0f);  // only the alpha moves
  // The alpha alone would not reveal a surviving colour tween in every case, so the whole colour
  // is kept and compared after 2 s more.
  const engine::Color frozen = image->color();
  engine.Tick(2);
  EXPECT_EQ(image->color(), frozen);  // the red tween was killed
  EXPECT_FALSE(engine.tweens().IsTweening(image));
}

// Without a scene there is no running engine to drive the tweens, so the call logs the object's
// name and returns without fading.
TEST(FadeAll, OutsideARunningSceneLogsAndLeavesColours) {
  auto detached = engine::GameObject::CreateDetached("template");
  auto* image = detached->AddComponent<engine::Image>();
  engine::LogCapture log;
  // The target alpha of 0 is far from the default white's 1, so setting it directly would be
  // noticed as well.
  OvGameObjectExtensions::FadeAll(*detached, 0, 1);
  EXPECT_EQ(log.Count("FadeAll: template"), 1);
  EXPECT_EQ(image->color(), engine::Color::White());
}

}  // namespace
}  // namespace Orvane
