// Transforms, re-parenting and component lookup.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

// The lookup test needs two types where one derives from the other: a B must also be found when an
// A is asked for, while a plain A must not be found as a B.
struct A : Component {};
struct B : A {};

using testing::ExpectNear;

TEST(Hierarchy, WorldValuesFollowParents) {
  Engine engine;
  GameObject* p = engine.scene().CreateGameObject("p");
  GameObject* c = engine.scene().CreateGameObject("c", &p->transform());
  // The child's local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by 90 degrees about Y to
  // (2, 0, 0), then moved by the parent's 10 to (12, 0, 0). InverseTransformPoint runs the same
  // steps backwards.
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  p->transform().SetLocalScale({2, 2, 2});
  c->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(c->transform().position(), {12, 0, 0});  // +Z turned to +X, scaled by 2
  ExpectNear(c->transform().forward(), {1, 0, 0});
  ExpectNear(c->transform().lossyScale(), {2, 2, 2});
  ExpectNear(p->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A change high up reaches cached descendants.
  p->transform().SetLocalPosition({0, 5, 0});
  // The position was already read above, so a stale cached value would still give 12 here. Only
  // the parent's offset changed: (0, 5, 0) + (2, 0, 0).
  ExpectNear(c->transform().position(), {2, 5, 0});
  // SetPosition takes a world position, so the local one has to be worked out through the parent's
  // turn and scale. Reading the world position back proves the round trip.
  c->transform().SetPosition({1, 1, 1});
  ExpectNear(c->transform().position(), {1, 1, 1});
}

TEST(Hierarchy, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Engine engine;
  GameObject* a = engine.scene().CreateGameObject("a");
  GameObject* b = engine.scene().CreateGameObject("b");
  GameObject* c = engine.scene().CreateGameObject("c");
  a->transform().SetLocalPosition({5, 0, 0});
  c->transform().SetLocalPosition({1, 2, 3});
  // By default the world position is kept and the local one recomputed: 1 - 5 = -4 on X.
  c->transform().SetParent(&a->transform());
  ExpectNear(c->transform().position(), {1, 2, 3});
  ExpectNear(c->transform().localPosition(), {-4, 2, 3});
  // With false the local position (-4, 2, 3) is kept instead. b sits at the origin, so the world
  // position becomes the same numbers.
  c->transform().SetParent(&b->transform(), false);
  ExpectNear(c->transform().position(), {-4, 2, 3});
  EXPECT_EQ(engine.scene().roots().size(), 2u);
  // Refused: under its own descendant.
  LogCapture log;
  // c is a child of b at this point, so accepting the call would close a loop in the tree. b stays
  // a root and one message is logged; the capture has to exist before the call to see it.
  b->transform().SetParent(&c->transform());
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(log.Count("descendant"), 1);
  // A null parent turns c back into a root, next to a and b.
  c->transform().SetParent(nullptr);
  EXPECT_EQ(engine.scene().roots().size(), 3u);
}

TEST(Hierarchy, ReparentingUnderAnInactiveParentDisables) {
  Engine engine;
  GameObject* off = engine.scene().CreateGameObject("off");
  off->SetActive(false);
  GameObject* c = engine.scene().CreateGameObject("c");
  // Only the parent is inactive; c's own flag is never touched. That is why c becomes active again
  // as soon as it leaves.
  c->transform().SetParent(&off->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  c->transform().SetParent(nullptr);
  EXPECT_TRUE(c->activeInHierarchy());
}

TEST(Hierarchy, ComponentLookupInAllScopes) {
  Engine engine;
  GameObject* root = engine.scene().CreateGameObject("root");
  GameObject* mid = engine.scene().CreateGameObject("mid", &root->transform());
  GameObject* leaf = engine.scene().CreateGameObject("leaf", &mid->transform());
  GameObject* hidden = engine.scene().CreateGameObject("hidden", &root->transform());
  // The tree holds an A on mid, a B on leaf and a B on hidden, which is switched off after its
  // component was added.
  A* a = mid->AddComponent<A>();
  B* b = leaf->AddComponent<B>();
  B* hiddenB = hidden->AddComponent<B>();
  hidden->SetActive(false);

  // GetComponent looks at the object itself, not at its children.
  EXPECT_EQ(root->GetComponent<A>(), nullptr);
  EXPECT_EQ(leaf->GetComponent<A>(), b);  // by base type
  EXPECT_EQ(root->GetComponentInChildren<A>(), a);
  EXPECT_EQ(root->GetComponentInChildren<B>(), b);
  // Results come parent before child. Inactive objects are skipped unless true is passed, as in
  // the next line, where hiddenB joins the list.
  EXPECT_EQ(root->GetComponentsInChildren<A>(), (std::vector<A*>{a, b}));
  EXPECT_EQ(root->GetComponentsInChildren<B>(true), (std::vector<B*>{b, hiddenB}));
  EXPECT_EQ(hidden->GetComponentInChildren<B>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<B>(true), hiddenB);
  EXPECT_EQ(leaf->GetComponentInParent<A>(), b);
  // The upward search begins with the object itself, so leaf's own B comes before mid's A.
  EXPECT_EQ(leaf->GetComponentsInParent<A>(), (std::vector<A*>{b, a}));
  EXPECT_EQ(engine.scene().FindFirst<B>(), b);
  EXPECT_EQ(engine.scene().FindAll<B>(true), (std::vector<B*>{b, hiddenB}));
  // The scene's path begins with the name of a root, while a transform's path begins below that
  // transform.
  EXPECT_EQ(engine.scene().Find("root/mid/leaf"), leaf);
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  EXPECT_EQ(engine.scene().Find("root/nope"), nullptr);
}

TEST(Hierarchy, SiblingOrder) {
  Engine engine;
  GameObject* p = engine.scene().CreateGameObject("p");
  GameObject* x = engine.scene().CreateGameObject("x", &p->transform());
  GameObject* y = engine.scene().CreateGameObject("y", &p->transform());
  GameObject* z = engine.scene().CreateGameObject("z", &p->transform());
  // The order goes from x, y, z to z, x, y with this call, and to z, y, x with the next one.
  z->transform().SetAsFirstSibling();
  x->transform().SetAsLastSibling();
  EXPECT_EQ(&p->transform().GetChild(0).gameObject(), z);
  EXPECT_EQ(&p->transform().GetChild(1).gameObject(), y);
  EXPECT_EQ(x->transform().GetSiblingIndex(), 2);
}

TEST(Hierarchy, NamesTagsLayers) {
  Engine engine;
  GameObject* o = engine.scene().CreateGameObject("o");
  EXPECT_EQ(o->tag(), "Untagged");
  o->SetTag("Ramp");
  o->SetLayer(4);
  o->SetName("ramp");
  EXPECT_TRUE(o->CompareTag("Ramp"));
  EXPECT_EQ(o->layer(), 4);
  // The object was created as "o", so finding it here shows that lookup follows a rename.
  EXPECT_EQ(engine.scene().Find("ramp"), o);
}

}  // namespace
}  // namespace engine
