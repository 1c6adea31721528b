/*
 * Checks Collide and Overlap against depths and normals worked out by hand, and StaticTree queries
 * against a linear scan. Each shape pair is run in both orders, since swapping the arguments must
 * keep the depth and flip the normal. The tree test keeps a plain list of entries beside the tree
 * and changes both together, so the same list gives the expected answer before and after the
 * moves.
 */
#include "engine/physics/internal/collide.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/physics/internal/static_tree.h"

namespace engine {
namespace {

// A sphere is a capsule whose two ends coincide, so the sphere rows also cover a segment of zero
// length.
Shape Sphere(Vec3 c, float r) { return Shape::MakeCapsule({c, c, r}); }
Shape Capsule(Vec3 a, Vec3 b, float r) { return Shape::MakeCapsule({a, b, r}); }
Shape Cube(Vec3 c, Vec3 half, Quat q = Quat::Identity()) {
  Box b;
  b.center = c;
  b.axes[0] = q * Vec3::Right();
  b.axes[1] = q * Vec3::Up();
  b.axes[2] = q * Vec3::Forward();
  b.half = half;
  return Shape::MakeBox(b);
}

struct Case {
  const char* name;
  Shape a, b;
  // Positive when the shapes overlap; negative when they are apart, with the gap as its size.
  float depth;
  Vec3 normal;  // from b towards a
};

void ExpectNear(Vec3 got, Vec3 want, float tolerance, const char* name) {
  EXPECT_NEAR(got.x, want.x, tolerance) << name;
  EXPECT_NEAR(got.y, want.y, tolerance) << name;
  EXPECT_NEAR(got.z, want.z, tolerance) << name;
}

TEST(Collide, DepthAndNormalForEveryShapePair) {
  const float s = std::sqrt(0.5f);
  const Vec3 unit{1, 1, 1};
  // Two rows traced: a centre at 0.9 inside the box is 0.1 below the top face, and adding the
  // radius 0.5 gives 0.6. A cube turned by 45 degrees reaches √2 down from its centre at 2.3, so
  // it sinks √2 + 1 - 2.3 = 0.114 into the cube below.
  const Case cases[] = {
      {"spheres overlapping", Sphere({0, 0, 0}, 1), Sphere({1.5f, 0, 0}, 1), 0.5f, {-1, 0, 0}},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({3, 0, 0}, 1), -1, {-1, 0, 0}},
      {"crossed capsules", Capsule({-2, 0, 0}, {2, 0, 0}, 1), Capsule({0, 1.5f, -2}, {0, 1.5f, 2}, 1), 0.5f, {0, -1, 0}},
      {"sphere on capsule end", Sphere({0, 3.5f, 0}, 1), Capsule({0, -2, 0}, {0, 2, 0}, 1), 0.5f, {0, 1, 0}},
      {"sphere resting into a box face", Sphere({0, 1.8f, 0}, 1), Cube({}, unit), 0.2f, {0, 1, 0}},
      {"sphere centre inside a box", Sphere({0, 0.9f, 0}, 0.5f), Cube({}, unit), 0.6f, {0, 1, 0}},
      {"sphere at a box edge", Sphere({1.5f, 1.5f, 0}, 1), Cube({}, unit), 1 - std::sqrt(0.5f), {s, s, 0}},
      {"capsule lying on a box", Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f), Cube({}, unit), 0.1f, {0, 1, 0}},
      {"capsule standing on a box", Capsule({0, 1.3f, 0}, {0, 4, 0}, 0.5f), Cube({}, unit), 0.2f, {0, 1, 0}},
      {"capsule beside a box", Capsule({3, -1, 0}, {3, 1, 0}, 0.5f), Cube({}, unit), -1.5f, {1, 0, 0}},
      {"capsule through a thin rotated box", Capsule({0, 0, -1}, {0, 0, 1}, 0.1f),
       Cube({}, {2, 2, 0.1f}, Quat::Euler(0, 30, 0)), 0.2f, {0, 0, 0}},  // deepest point: the centre
      {"boxes stacked", Cube({0, 1.9f, 0}, unit), Cube({}, unit), 0.1f, {0, 1, 0}},
      {"box turned on its edge", Cube({0, 2.3f, 0}, unit, Quat::Euler(0, 0, 45)), Cube({}, unit),
       std::sqrt(2.0f) + 1 - 2.3f, {0, 1, 0}},
      {"turned box just apart", Cube({2.5f, 0, 0}, unit, Quat::Euler(0, 45, 0)), Cube({}, unit),
       std::sqrt(2.0f) + 1 - 2.5f, {1, 0, 0}},
      {"box on a sphere", Cube({0, 1.5f, 0}, unit), Sphere({}, 1), 0.5f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Contact ab = Collide(c.a, c.b);
    Contact ba = Collide(c.b, c.a);
    EXPECT_NEAR(ab.depth, c.depth, 2e-3f) << c.name;
    // A zero normal marks a row without a single right answer: the capsule's centre lies midway
    // between the thin box's faces, so either direction is valid. The flipped-order check below
    // still applies to it.
    if (c.normal.LengthSquared() > 0) ExpectNear(ab.normal, c.normal, 2e-3f, c.name);
    // The same contact seen from the other side.
    EXPECT_NEAR(ba.depth, ab.depth, 2e-3f) << c.name;
    ExpectNear(ba.normal, -ab.normal, 2e-3f, c.name);
    EXPECT_EQ(Overlap(c.a, c.b), c.depth >= 0) << c.name;
  }
}

TEST(Collide, ContactPointLiesOnTheSecondShape) {
  Contact c = Collide(Sphere({0.3f, 1.8f, 0}, 1), Cube({}, {1, 1, 1}));
  ExpectNear(c.point, {0.3f, 1, 0}, 1e-4f, "sphere on box");
  // With the order swapped the point moves to the sphere's lowest height, 1.8 - 1 = 0.8. The two
  // points differ by the depth, 0.2.
  Contact flipped = Collide(Cube({}, {1, 1, 1}), Sphere({0.3f, 1.8f, 0}, 1));
  ExpectNear(flipped.point, {0.3f, 0.8f, 0}, 1e-4f, "box under sphere");
}

TEST(StaticTree, QueriesMatchBruteForceBeforeAndAfterMoves) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> position(-100, 100), size(0.1f, 6);
  auto randomBox = [&] {
    Vec3 c{position(rng), position(rng) * 0.1f, position(rng)};
    Vec3 h{size(rng), size(rng), size(rng)};
    return Aabb{c - h, c + h};
  };
  std::vector<StaticTree::Entry> entries;
  // Ids equal positions in this list, so the scan yields them in ascending order and only the
  // tree's result needs sorting before the comparison. A duplicate or missing id makes the two
  // lists differ.
  for (int i = 0; i < 300; ++i) entries.push_back({i, randomBox()});
  StaticTree tree;
  tree.Build(entries);

  auto check = [&](const char* when) {
    for (int q = 0; q < 200; ++q) {
      Aabb box = randomBox();
      std::vector<int> got, want;
      tree.Query(box, [&](int id) { got.push_back(id); });
      for (const auto& e : entries)
        if (e.bounds.Overlaps(box)) want.push_back(e.id);
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, want) << when << " query " << q;
    }
  };
  check("after build");
  for (int slot = 0; slot < tree.size(); slot += 7) {
    Aabb moved = randomBox();
    tree.SetBounds(slot, moved);
    // Goes through the entry's id because a slot in the tree need not match the position in the
    // list.
    entries[static_cast<std::size_t>(tree.entry(slot).id)].bounds = moved;
  }
  check("after moves");
}

}  // namespace
}  // namespace engine
