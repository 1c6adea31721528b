#pragma once
// MeshRenderer: draws one of the meshes the renderer builds in code, with one material per
// sub-mesh (a mesh with fewer materials than sub-meshes repeats the last one). The engine
// keeps only this state; the platform builds the vertex data and draws it.
//
// Every mesh kind is unit sized and centred on the object's origin, so the transform's scale
// is its size in world units:
//   Box       1 × 1 × 1 cube.
//   Cylinder  radius 0.5, height 1 along Y.
//   Sphere    radius 0.5.
//   Cone      base radius 0.5 at y = -0.5, apex at y = +0.5.
//   Torus     ring in the XZ plane: centre-line radius 0.4, tube radius 0.1.
//   Diamond   a cut gem: table on top at y = +0.5 (radius 0.3), girdle at y = +0.2 (radius
//             0.5), point at y = -0.5.
//   Plane     1 × 1 square in the XZ plane facing +Y.
// Sub-meshes: a Diamond has two (crown, pavilion); every other kind one.

#include <array>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

enum class MeshKind { Box, Cylinder, Sphere, Cone, Torus, Diamond, Plane };

template <>
struct EnumNames<MeshKind> {
  static constexpr std::array values{std::pair{"Box", MeshKind::Box},       std::pair{"Cylinder", MeshKind::Cylinder},
                                     std::pair{"Sphere", MeshKind::Sphere}, std::pair{"Cone", MeshKind::Cone},
                                     std::pair{"Torus", MeshKind::Torus},   std::pair{"Diamond", MeshKind::Diamond},
                                     std::pair{"Plane", MeshKind::Plane}};
};

/// Axis-aligned box: centre and half sizes.
struct Bounds {
  Vec3 center;
  Vec3 extents;
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool operator==(const Bounds&) const = default;
};

/// Local bounds of a mesh kind (see the table above).
Bounds LocalBounds(MeshKind kind);
/// Number of sub-meshes (material slots) of a mesh kind.
int SubMeshCount(MeshKind kind);

class MeshRenderer final : public Component {
 public:
  static void Register(ComponentRegistry& registry);

  MeshKind mesh() const { return mesh_; }
  void SetMesh(MeshKind kind) { mesh_ = kind; }
  /// Materials by sub-mesh; owned by this renderer.
  const std::vector<Material>& materials() const { return materials_; }
  std::vector<Material>& materials() { return materials_; }
  void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
  /// Material drawn on a sub-mesh: its own, the last one for extra sub-meshes, or the default.
  Material MaterialFor(int subMesh) const;
  /// First material's colour, for code that tints a whole object.
  void SetColor(Color color);
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  /// Whether the platform draws it this frame: visible, enabled and active.
  bool isDrawn() const { return visible_ && isActiveAndEnabled(); }
  /// World-space bounds of the transformed mesh (for frustum culling).
  Bounds worldBounds() const;

 private:
  MeshKind mesh_ = MeshKind::Box;
  std::vector<Material> materials_{Material{}};
  bool visible_ = true;
};

}  // namespace engine
