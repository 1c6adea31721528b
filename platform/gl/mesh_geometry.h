#pragma once
// Mesh geometry generated in code, on the CPU: positions, normals and texture coordinates of
// the mesh kinds of engine/render/mesh_renderer.h (sizes in its table), as indexed triangle
// lists with counter-clockwise front faces and one index range per sub-mesh.

#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "platform/gl/render_list.h"

namespace platform {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec2 uv;
};

/// A run of indices drawn with one material.
struct IndexRange {
  int first = 0;
  int count = 0;
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
  std::vector<IndexRange> subMeshes;   // in material order; covers every index
  /// Radius of the sphere around the origin that holds every vertex.
  float BoundingRadius() const;
};

/// The geometry of `kind` at the detail the game draws it with up close (Full), with a half
/// (cylinder, cone) or a quarter (sphere, torus) of the triangles for objects further away
/// (Coarse), and fewer still for specks (Far). The flat kinds are the same at every detail.
MeshGeometry MakeMesh(engine::MeshKind kind, MeshDetail detail = MeshDetail::Full);
/// Unit cube; each face has its own four vertices so edges stay sharp.
MeshGeometry MakeBox();
/// Upright cylinder (axis +Y), `segments` around, with caps.
MeshGeometry MakeCylinder(int segments = 24);
/// UV sphere of radius 0.5.
MeshGeometry MakeSphere(int segments = 24, int rings = 16);
/// Upright cone, apex at +Y, base disc at -Y.
MeshGeometry MakeCone(int segments = 24);
/// Ring in the XZ plane: tube radius 0.1 around a centre circle of radius 0.4.
MeshGeometry MakeTorus(int segments = 32, int tubeSegments = 12);
/// Cut gem with flat facets, `sides` around: crown (table and upper facets) then pavilion.
MeshGeometry MakeDiamond(int sides = 8);
/// Unit square at y = 0 facing +Y, split into `cells` × `cells` quads (for vertex waves).
MeshGeometry MakePlane(int cells = 1);

}  // namespace platform
