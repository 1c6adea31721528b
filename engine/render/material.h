#pragma once
// Material: how a mesh surface looks: a colour whose alpha is the opacity, and an optional
// texture multiplied by it. In data: {"color": "#RRGGBB(AA)" or [r, g, b, a], "opacity": 0..1
// (overrides the colour's alpha), "texture": "Resource/Path"}.

#include <memory>

#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "engine/resources/field_registry.h"

namespace engine {

struct Material {
  Color color = Color::White();
  /// Shared with the resource cache; may be null.
  std::shared_ptr<Texture> texture;

  float opacity() const { return color.a; }
  void SetOpacity(float a) { color.a = Clamp01(a); }
  /// Drawn in the transparent pass (after opaque ones, back to front).
  bool isTransparent() const { return color.a < 1.0f; }
};

template <>
struct FieldCodec<Material> {
  static bool Read(const Json& j, Material& out, FieldContext& ctx);
  static Json Write(const Material& m);
};

}  // namespace engine
