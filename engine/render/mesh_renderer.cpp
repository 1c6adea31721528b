/*
 * Supplies the size, material choice and registered fields of a mesh component. worldBounds
 * carries the fixed box from LocalBounds through the object's transform, while MaterialFor maps a
 * sub-mesh onto the material list.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

void MeshRenderer::Register(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh_)
      .Field("materials", &MeshRenderer::materials_)
      .Field("visible", &MeshRenderer::visible_);
}

Bounds LocalBounds(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
    case MeshKind::Cylinder:
    case MeshKind::Sphere:
    case MeshKind::Cone:
    case MeshKind::Diamond: return {{}, {0.5f, 0.5f, 0.5f}};
    // The ring reaches 0.4 + 0.1 = 0.5 across and only the tube radius, 0.1, in height.
    case MeshKind::Torus: return {{}, {0.5f, 0.1f, 0.5f}};
    case MeshKind::Plane: return {{}, {0.5f, 0, 0.5f}};
  }
  return {{}, {0.5f, 0.5f, 0.5f}};
}

int SubMeshCount(MeshKind kind) { return kind == MeshKind::Diamond ? 2 : 1; }

Material MeshRenderer::MaterialFor(int subMesh) const {
  if (materials_.empty()) return {};
  // The empty case is handled first because size() - 1 would wrap. With two materials, sub-mesh 5
  // uses index 1 and a negative one index 0.
  const size_t i = std::min(static_cast<size_t>(subMesh < 0 ? 0 : subMesh), materials_.size() - 1);
  return materials_[i];
}

// Replaces the alpha as well, so the object can change between opaque and transparent; the texture
// stays.
void MeshRenderer::SetColor(Color color) {
  if (materials_.empty()) materials_.emplace_back();
  materials_.front().color = color;
}

Bounds MeshRenderer::worldBounds() const {
  const Bounds local = LocalBounds(mesh_);
  const Mat4& m = transform().localToWorld();
  const Vec3 center = m.MultiplyPoint(local.center);
  // Extents of a transformed box: each world axis sums the absolute projected local axes.
  const Vec3 ax = m.MultiplyVector({local.extents.x, 0, 0});
  // A unit box turned 45 degrees about Y gets an X extent of 0.354 + 0.354 = 0.707.
  const Vec3 ay = m.MultiplyVector({0, local.extents.y, 0});
  const Vec3 az = m.MultiplyVector({0, 0, local.extents.z});
  return {center, {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                   std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)}};
}

}  // namespace engine
