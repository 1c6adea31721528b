// Children by name (direct, depth first, by prefix, all of them), new child objects and
// transform resets.

#include <gtest/gtest.h>

#include "bases/ov_game_object_extensions.h"
#include "bases/ov_transform_extensions.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

using Ext = OvGameObjectExtensions;

// Checks the child lookups, child creation and transform resets on one small tree built afresh for
// each test. The name \"0\" appears at three places in it, so the object returned reveals the
// order of the search. The captured log shows whether a miss was reported, which the lookups' last
// argument controls.
class SceneLookup : public ::testing::Test {
 protected:
  engine::GameObject* Make(const char* name, engine::GameObject* parent) {
    return engine.scene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  engine::LogCapture log;
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1})};
  // root ─ first ─ "0" (grandchild)
  //      └ "0"   ─ deep ─ "0"
  //      └ Spawn
  engine::GameObject* root = Make("root", nullptr);
  // Members are initialised in this order, so each parent must be declared before its children.
  // `first` must also stay ahead of `second`, as the depth-first expectations rely on that sibling
  // order.
  engine::GameObject* first = Make("first", root);
  engine::GameObject* grandchild = Make("0", first);
  engine::GameObject* second = Make("0", root);
  engine::GameObject* deep = Make("deep", second);
  engine::GameObject* deepest = Make("0", deep);
  engine::GameObject* spawn = Make("SpawnPoint", root);
};

TEST_F(SceneLookup, DepthFirstFindsAChildsSubtreeBeforeItsNextSibling) {
  // The search enters `first` and finds its child before it reaches `second`, although `second` is
  // nearer to the root. The direct lookup below skips that grandchild.
  EXPECT_EQ(Ext::GetChildGameObjectByNameRec(*root, "0", true), grandchild);
  EXPECT_EQ(Ext::GetChildGameObjectByName(*root, "0", true), second);
  EXPECT_EQ(Ext::GetChildGameObjectsByNameRec(*root, "0", true),
            (std::vector<engine::GameObject*>{grandchild, second, deepest}));
  EXPECT_EQ(Ext::GetChildGameObjectByNameStart(*root, "Spawn", true), spawn);
  EXPECT_EQ(Ext::GetChildGameObjectByName(*root, "Spawn", false), nullptr) << "exact names only";
  EXPECT_EQ(Ext::GetChildGameObjectByName(*root, "deep", false), nullptr) << "direct children only";
  // The two misses above passed false, so they leave no line.
  EXPECT_EQ(log.Problems(), 0);
}

TEST_F(SceneLookup, AMissingChildIsOneLineWithBothNamesWhenAsked) {
  EXPECT_EQ(Ext::GetChildGameObjectByName(*root, "PosEnding", true), nullptr);
  EXPECT_EQ(Ext::GetChildGameObjectByNameRec(*root, "PosEnding", true), nullptr);
  EXPECT_TRUE(Ext::GetChildGameObjectsByNameRec(*root, "Ghost", true).empty());
  EXPECT_EQ(Ext::GetChildGameObjectByNameStart(*root, "Ghost", false), nullptr);
  // Two single lookups missed PosEnding with reporting on, and the list lookup missed Ghost once.
  // The prefix lookup passed false and adds nothing, which makes three problems in all.
  EXPECT_EQ(log.Count("root do not have object PosEnding"), 2);
  EXPECT_EQ(log.Count("root do not have object Ghost"), 1);
  EXPECT_EQ(log.Problems(), 3);
}

TEST_F(SceneLookup, AddedObjectsAreChildrenNamedByCallerOrKind) {
  engine::GameObject* named = Ext::AddGameObject(*root, "Music");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->parentObject(), root);
  EXPECT_EQ(named->name(), "Music");
  // Without a name the new child takes the component type's name, and the call returns the
  // component rather than its object.
  engine::AudioSource* source = Ext::AddGameObject<engine::AudioSource>(*root);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->gameObject().name(), "AudioSource");
  EXPECT_EQ(source->gameObject().parentObject(), root);
}

TEST_F(SceneLookup, TransformResetsGoBackToTheIdentityPose) {
  // Moving the parent away from the origin separates the two resets: a local reset lands on the
  // parent at (5, 1, 2), a world reset on (0, 0, 0).
  root->transform().SetPosition({5, 1, 2});
  engine::Transform& t = first->transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalScale({2, 2, 2});
  t.SetLocalRotation(engine::Quat::Euler({0, 90, 0}));
  // The reset returns the same transform it was given, so calls can be chained.
  EXPECT_EQ(&OVTransformExtensions::ResetLocalTransform(t), &t);
  EXPECT_EQ(t.localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(t.localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(t.position(), (engine::Vec3{5, 1, 2}));

  t.SetLocalScale({3, 3, 3});
  OVTransformExtensions::ResetWorldTransform(t);
  EXPECT_NEAR(t.position().x, 0, 1e-6f);
  EXPECT_NEAR(t.position().y, 0, 1e-6f);
  EXPECT_NEAR(t.position().z, 0, 1e-6f);
  EXPECT_EQ(t.localScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace Orvane
