#pragma once
// SceneUniforms: the per-frame values every scene shader shares (see shaders.h), computed
// once per frame and set on each program that draws that frame.

#include "engine/math/mat4.h"
#include "platform/gl/render_list.h"
#include "platform/gl/shader_program.h"

namespace platform {

struct SceneUniforms {
  engine::Mat4 viewProjection;
  engine::Vec3 cameraPosition;
  engine::Vec3 cameraRight;
  engine::Vec3 cameraUp;
  engine::LightingSettings lighting;
  float time = 0;

  /// The values for `list` drawn into a `width` × `height` pixel target.
  static SceneUniforms For(const RenderList& list, int width, int height);
  /// Sets them on `program`, which must be in use.
  void Apply(const ShaderProgram& program) const;
};

/// Counts what a frame cost the GPU driver.
struct DrawStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;
};

}  // namespace platform
