/*
 * Builds the vertices and 16-bit indices of each mesh kind from formulas, in model space centred
 * on the origin. MakeMesh turns a kind and a detail level into segment counts, calls the matching
 * builder and makes sure the result has a sub-mesh range. The builders share small helpers that
 * append to one MeshGeometry, so indices are taken from the vertex count at the time of the call.
 * Curved shapes are grids whose first and last columns coincide, while the box and the gem repeat
 * vertices to keep their edges sharp.
 */
#include "platform/gl/mesh_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::kPi;
using engine::Vec2;
using engine::Vec3;

// Returns the new vertex's index. It is narrowed to 16 bits, so a mesh can hold at most 65536
// vertices before indices wrap round to earlier ones; callers choose segment counts that stay
// below this.
std::uint16_t AddVertex(MeshGeometry& g, Vec3 p, Vec3 n, Vec2 uv) {
  g.vertices.push_back({p, n, uv});
  return static_cast<std::uint16_t>(g.vertices.size() - 1);
}

// The order of a, b and c sets which side is the front, and back faces may be culled.
void AddTriangle(MeshGeometry& g, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  g.indices.insert(g.indices.end(), {a, b, c});
}

// Quad a-b-c-d counter-clockwise as seen from the side the normal points to.
void AddQuad(MeshGeometry& g, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  AddTriangle(g, a, b, c);
  AddTriangle(g, a, c, d);
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshGeometry& g, int segments, float y, float facing) {
  std::uint16_t centre = AddVertex(g, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
  std::uint16_t first = static_cast<std::uint16_t>(g.vertices.size());
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
    AddVertex(g, {x, y, z}, {0, facing, 0}, {x + 0.5f, z + 0.5f});
  }
  for (int i = 0; i < segments; ++i) {
    auto a = static_cast<std::uint16_t>(first + i);
    // The modulo closes the disc: with 8 segments, the last triangle joins rim vertex 7 to rim
    // vertex 0. The rim can be shared there because its texture coordinates come from position,
    // not from angle.
    auto b = static_cast<std::uint16_t>(first + (i + 1) % segments);
    // Seen from above, increasing angle in XZ runs clockwise, so the up cap takes b before a.
    if (facing > 0) AddTriangle(g, centre, b, a);
    else AddTriangle(g, centre, a, b);
  }
}

// Side wall between the bottom circle (radius r0 at y=-0.5) and the top one (r1 at y=0.5).
void AddWall(MeshGeometry& g, int segments, float r0, float r1) {
  // The wall's normal leans up by the slope of the side.
  float slope = r0 - r1;
  std::uint16_t first = static_cast<std::uint16_t>(g.vertices.size());
  // One column more than there are segments: the last sits on the first but has u = 1 instead of
  // 0. Sharing them would squeeze the whole texture backwards into the last segment.
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(segments);
    float a = 2 * kPi * u;
    float c = std::cos(a), s = std::sin(a);
    // The wall is 1 high, so a normal of (1, r0 - r1) in the radial and upward directions is
    // square to it. For the cone the side runs (-0.5, 1) and the normal is (1, 0.5), whose dot
    // product is 0.
    Vec3 n = Vec3{c, slope, s}.Normalized();
    AddVertex(g, {r0 * c, -0.5f, r0 * s}, n, {u, 0});
    AddVertex(g, {r1 * c, 0.5f, r1 * s}, n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Each column adds a bottom vertex and then a top one, so column i starts at first + 2 * i.
    auto b0 = static_cast<std::uint16_t>(first + 2 * i), t0 = static_cast<std::uint16_t>(b0 + 1);
    auto b1 = static_cast<std::uint16_t>(b0 + 2), t1 = static_cast<std::uint16_t>(b0 + 3);
    AddQuad(g, b0, t0, t1, b1);
  }
}

}  // namespace

// Box, Diamond and Plane ignore the detail. For the sphere the counts give 24 * 16 * 2 = 768
// triangles at full detail, 192 at coarse and 64 at far.
MeshGeometry MakeMesh(engine::MeshKind kind, MeshDetail detail) {
  // Segments around, by detail: full, coarse, far.
  auto pick = [detail](int full, int coarse, int far) {
    return detail == MeshDetail::Full ? full : detail == MeshDetail::Coarse ? coarse : far;
  };
  MeshGeometry g;
  switch (kind) {
    case engine::MeshKind::Box: g = MakeBox(); break;
    case engine::MeshKind::Cylinder: g = MakeCylinder(pick(24, 12, 8)); break;
    case engine::MeshKind::Sphere: g = MakeSphere(pick(24, 12, 8), pick(16, 8, 4)); break;
    case engine::MeshKind::Cone: g = MakeCone(pick(24, 12, 8)); break;
    case engine::MeshKind::Torus: g = MakeTorus(pick(24, 16, 8), pick(8, 6, 4)); break;
    case engine::MeshKind::Diamond: g = MakeDiamond(); break;
    case engine::MeshKind::Plane: g = MakePlane(); break;
  }
  // Only MakeDiamond sets ranges itself. The others get one range over all indices here, so code
  // that picks a sub-mesh can count on at least one; calling those builders directly leaves the
  // list empty.
  if (g.subMeshes.empty()) g.subMeshes = {{0, static_cast<int>(g.indices.size())}};
  return g;
}

// Compares squared lengths and takes one root at the end. The unit box gives sqrt(0.75), about
// 0.866; a mesh without vertices gives 0.
float MeshGeometry::BoundingRadius() const {
  float r2 = 0;
  for (const MeshVertex& v : vertices) r2 = std::max(r2, v.position.LengthSquared());
  return std::sqrt(r2);
}

MeshGeometry MakeBox() {
  MeshGeometry g;
  struct Face {
    Vec3 normal, u, v;
  } faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  // In each row u cross v equals the normal, which makes a, b, d, e counter-clockwise from
  // outside. For +X the corners are (0.5, -0.5, 0.5), (0.5, -0.5, -0.5), (0.5, 0.5, -0.5) and
  // (0.5, 0.5, 0.5). A new or changed row must keep this relation.
  for (const Face& f : faces) {
    Vec3 c = f.normal * 0.5f;
    Vec3 u = f.u * 0.5f, v = f.v * 0.5f;
    auto a = AddVertex(g, c - u - v, f.normal, {0, 0});
    auto b = AddVertex(g, c + u - v, f.normal, {1, 0});
    auto d = AddVertex(g, c + u + v, f.normal, {1, 1});
    auto e = AddVertex(g, c - u + v, f.normal, {0, 1});
    AddQuad(g, a, b, d, e);
  }
  return g;
}

MeshGeometry MakeCylinder(int segments) {
  segments = std::max(3, segments);
  MeshGeometry g;
  AddWall(g, segments, 0.5f, 0.5f);
  AddCap(g, segments, 0.5f, 1);
  AddCap(g, segments, -0.5f, -1);
  return g;
}

MeshGeometry MakeCone(int segments) {
  segments = std::max(3, segments);
  MeshGeometry g;
  // With a top radius of 0, all top vertices lie at the apex but keep the normals of their own
  // columns, so shading still turns around the cone. One triangle of each wall quad has no area.
  AddWall(g, segments, 0.5f, 0.0f);
  AddCap(g, segments, -0.5f, -1);
  return g;
}

MeshGeometry MakeSphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  MeshGeometry g;
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = kPi * v;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = 2 * kPi * u;
      // The polar angle starts at the bottom, so row 0 is the pole at y = -0.5 and the last row
      // the one at y = 0.5.
      Vec3 n{std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
      AddVertex(g, n * 0.5f, n, {u, v});
    }
  }
  int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Rows are segments + 1 wide. With 24 segments, cell r = 1, s = 2 has a = 27, b = 28, c = 53
      // and d = 52.
      auto a = static_cast<std::uint16_t>(r * row + s);
      auto b = static_cast<std::uint16_t>(a + 1);
      auto c = static_cast<std::uint16_t>(a + row + 1);
      auto d = static_cast<std::uint16_t>(a + row);
      AddQuad(g, a, d, c, b);
    }
  return g;
}

MeshGeometry MakeTorus(int segments, int tubeSegments) {
  segments = std::max(3, segments);
  tubeSegments = std::max(3, tubeSegments);
  const float major = 0.4f, minor = 0.1f;
  MeshGeometry g;
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(segments);
    float a = 2 * kPi * u;
    Vec3 radial{std::cos(a), 0, std::sin(a)};
    for (int j = 0; j <= tubeSegments; ++j) {
      float v = static_cast<float>(j) / static_cast<float>(tubeSegments);
      float b = 2 * kPi * v;
      // The radial and up vectors are unit length and at right angles, so n needs no normalising.
      Vec3 n = radial * std::cos(b) + Vec3{0, std::sin(b), 0};
      AddVertex(g, radial * major + n * minor, n, {u, v});
    }
  }
  int row = tubeSegments + 1;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < tubeSegments; ++j) {
      auto a = static_cast<std::uint16_t>(i * row + j);
      auto b = static_cast<std::uint16_t>(a + 1);
      auto c = static_cast<std::uint16_t>(a + row + 1);
      auto d = static_cast<std::uint16_t>(a + row);
      // Here b is the next step around the tube, not along the ring, so the order differs from the
      // sphere's while the front still faces outward.
      AddQuad(g, a, b, c, d);
    }
  return g;
}

namespace {

// One flat triangle with its own vertices, facing away from the gem's axis.
void AddFacet(MeshGeometry& g, Vec3 a, Vec3 b, Vec3 c) {
  // The winding of the arguments does not matter: the origin lies inside the gem, so a normal
  // pointing against the facet's centroid faces inward, and swapping b and c turns both winding
  // and normal.
  Vec3 n = Cross(b - a, c - a).Normalized();
  Vec3 outward = (a + b + c) * (1.0f / 3.0f);
  if (Dot(n, outward) < 0) {
    std::swap(b, c);
    n = -n;
  }
  // Each AddVertex call returns the index of its own corner, so the triangle is right whatever
  // order the arguments are evaluated in.
  AddTriangle(g, AddVertex(g, a, n, {0, 0}), AddVertex(g, b, n, {1, 0}), AddVertex(g, c, n, {0.5f, 1}));
}

}  // namespace

MeshGeometry MakeDiamond(int sides) {
  sides = std::max(3, sides);
  const float tableY = 0.5f, tableR = 0.3f, girdleY = 0.2f, girdleR = 0.5f, pointY = -0.5f;
  auto ring = [&](float r, float y, int i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    return Vec3{r * std::cos(a), y, r * std::sin(a)};
  };
  MeshGeometry g;
  for (int i = 0; i < sides; ++i) {
    Vec3 t0 = ring(tableR, tableY, i), t1 = ring(tableR, tableY, i + 1);
    Vec3 g0 = ring(girdleR, girdleY, i), g1 = ring(girdleR, girdleY, i + 1);
    AddFacet(g, {0, tableY, 0}, t0, t1);  // the flat table: its "outward" is straight up
    AddFacet(g, t0, g0, g1);
    AddFacet(g, t0, g1, t1);
  }
  int crown = static_cast<int>(g.indices.size());
  for (int i = 0; i < sides; ++i)
    AddFacet(g, ring(girdleR, girdleY, i), ring(girdleR, girdleY, i + 1), {0, pointY, 0});
  // With 8 sides the crown takes 3 facets a side, 72 indices, and the pavilion 24, giving ranges
  // {0, 72} and {72, 24}. The crown must be added first for these ranges to hold.
  g.subMeshes = {{0, crown}, {crown, static_cast<int>(g.indices.size()) - crown}};
  return g;
}

MeshGeometry MakePlane(int cells) {
  // 254 cells make 255 * 255 = 65025 vertices, so the highest index still fits 16 bits.
  cells = std::clamp(cells, 1, 254);
  MeshGeometry g;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cells);
      float v = static_cast<float>(z) / static_cast<float>(cells);
      AddVertex(g, {u - 0.5f, 0, v - 0.5f}, {0, 1, 0}, {u, v});
    }
  int row = cells + 1;
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      auto a = static_cast<std::uint16_t>(z * row + x);
      auto b = static_cast<std::uint16_t>(a + 1);
      auto c = static_cast<std::uint16_t>(a + row + 1);
      auto d = static_cast<std::uint16_t>(a + row);
      AddQuad(g, a, d, c, b);
    }
  return g;
}

}  // namespace platform
