// Generated meshes: every kind matches the sizes the engine's MeshRenderer documents, faces
// wind outwards (so back-face culling keeps the right side), and sub-meshes cover the indices.

#include <gtest/gtest.h>

#include "platform/gl/mesh_geometry.h"

namespace platform {
namespace {

using engine::MeshKind;

// The loops below cover just the kinds listed here, so a new MeshKind needs an entry to be tested.
constexpr MeshKind kKinds[] = {MeshKind::Box,   MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone,
                               MeshKind::Torus, MeshKind::Diamond,  MeshKind::Plane};
constexpr MeshDetail kDetails[] = {MeshDetail::Full, MeshDetail::Coarse, MeshDetail::Far};

// Compares both ends of each axis, so a mesh that is too small fails as surely as one that is too
// large.
TEST(MeshGeometry, EveryKindFitsItsDocumentedBoundsAndFillsThem) {
  for (MeshDetail detail : kDetails)
  for (MeshKind kind : kKinds) {
    MeshGeometry g = MakeMesh(kind, detail);
    engine::Bounds b = engine::LocalBounds(kind);
    // Starts inside out, so the first vertex replaces both corners; a mesh without vertices keeps
    // these values and fails.
    engine::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : g.vertices) {
      lo = engine::Min(lo, v.position);
      hi = engine::Max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
      // The round kinds touch their bounds only at some segment angles; allow a sliver.
      EXPECT_NEAR(lo[axis], b.min()[axis], 0.02f) << static_cast<int>(kind) << " axis " << axis;
      EXPECT_NEAR(hi[axis], b.max()[axis], 0.02f) << static_cast<int>(kind) << " axis " << axis;
    }
  }
}

// The cross product of two edges gives the side a triangle faces, and the sum of its corner
// normals the side it should face. Swapping two corners flips the cross product, and the dot
// product turns negative.
TEST(MeshGeometry, TrianglesWindTowardsTheirNormals) {
  for (MeshDetail detail : kDetails)
  for (MeshKind kind : kKinds) {
    MeshGeometry g = MakeMesh(kind, detail);
    // Fatal, because the loop reads indices in threes. The at() calls below throw on an index
    // beyond the vertices.
    ASSERT_EQ(g.indices.size() % 3, 0u);
    int wrong = 0;
    for (size_t i = 0; i < g.indices.size(); i += 3) {
      const MeshVertex &a = g.vertices.at(g.indices[i]), &b = g.vertices.at(g.indices[i + 1]),
                       &c = g.vertices.at(g.indices[i + 2]);
      engine::Vec3 face = Cross(b.position - a.position, c.position - a.position);
      // So small a cross product has no direction to rely on, only rounding.
      if (face.LengthSquared() < 1e-12f) continue;  // degenerate slivers at poles
      if (Dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "kind " << static_cast<int>(kind);
    for (const MeshVertex& v : g.vertices) EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
  }
}

TEST(MeshGeometry, SubMeshesMatchTheMaterialSlotsAndCoverEveryIndex) {
  for (MeshDetail detail : kDetails)
  for (MeshKind kind : kKinds) {
    MeshGeometry g = MakeMesh(kind, detail);
    ASSERT_EQ(static_cast<int>(g.subMeshes.size()), engine::SubMeshCount(kind));
    // Where the next range must begin. Each range starts where the last one ended, so there is
    // neither gap nor overlap, and the final end must equal the index count.
    int next = 0;
    for (const IndexRange& r : g.subMeshes) {
      EXPECT_EQ(r.first, next);
      EXPECT_GT(r.count, 0);
      EXPECT_EQ(r.count % 3, 0);
      next = r.first + r.count;
    }
    EXPECT_EQ(next, static_cast<int>(g.indices.size()));
  }
}

// Index counts stand in for triangles, three to each. If the full mesh had 600 indices, the coarse
// one could have 300 at most, and the far one must have fewer than the coarse.
TEST(MeshGeometry, CoarserDetailsOfRoundKindsHaveFewerTriangles) {
  for (MeshKind kind : {MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone, MeshKind::Torus}) {
    const size_t full = MakeMesh(kind).indices.size(), coarse = MakeMesh(kind, MeshDetail::Coarse).indices.size();
    EXPECT_LE(coarse * 2, full) << static_cast<int>(kind);
    EXPECT_LT(MakeMesh(kind, MeshDetail::Far).indices.size(), coarse) << static_cast<int>(kind);
  }
}

TEST(MeshGeometry, DiamondCrownIsAboveItsPavilion) {
  MeshGeometry g = MakeDiamond();
  // Starts from 1, above both expected heights, so a range without vertices returns 1 and fails.
  auto lowest = [&](const IndexRange& r) {
    float y = 1;
    for (int i = r.first; i < r.first + r.count; ++i) y = std::min(y, g.vertices[g.indices[static_cast<size_t>(i)]].position.y);
    return y;
  };
  EXPECT_NEAR(lowest(g.subMeshes[0]), 0.2f, 1e-5f);   // the girdle
  EXPECT_NEAR(lowest(g.subMeshes[1]), -0.5f, 1e-5f);  // the point
}

}  // namespace
}  // namespace platform
