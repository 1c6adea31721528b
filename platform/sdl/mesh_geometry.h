#pragma once
// Mesh geometry generated in code, on the CPU: positions, normals and texture coordinates of
// the primitive shapes the scene draws, as indexed triangle lists (counter-clockwise front
// faces). Every shape is centred on the origin and fits the unit cube [-0.5, 0.5]³ (the plane
// is the unit square at y = 0 facing +Y), so an object's scale is its size in world units.
// Its bounding sphere is therefore at most sqrt(3)/2 in radius, which culling relies on.

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace platform {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec2 uv;
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
  /// Radius of the sphere around the origin that holds every vertex.
  float BoundingRadius() const;
};

/// Unit cube; each face has its own four vertices so edges stay sharp.
MeshGeometry MakeBox();
/// Upright cylinder (axis +Y), `segments` around, with caps.
MeshGeometry MakeCylinder(int segments = 24);
/// UV sphere of diameter 1.
MeshGeometry MakeSphere(int segments = 24, int rings = 16);
/// Upright cone, apex at +Y, base disc at -Y.
MeshGeometry MakeCone(int segments = 24);
/// Ring in the XZ plane: tube radius 0.125 around a centre circle of radius 0.375.
MeshGeometry MakeTorus(int segments = 32, int tubeSegments = 12);
/// Octahedron with flat faces: the cut-gem look of a collectable.
MeshGeometry MakeDiamond();
/// Unit square at y = 0 facing +Y, split into `cells` × `cells` quads (for vertex waves).
MeshGeometry MakePlane(int cells = 1);

}  // namespace platform
