#pragma once
// MeshPass: draws the culled mesh instances of a frame, instanced. Opaque instances are
// grouped by mesh kind, sub-mesh and texture (colour is per instance, so it never splits a
// group): a map of 400 objects in a handful of colours costs a few dozen draw calls.
// Transparent ones keep their back-to-front order and are grouped only where neighbours
// share a key, then drawn with blending and without depth writes.

#include <vector>

#include "platform/gl/mesh_library.h"
#include "platform/gl/scene_uniforms.h"
#include "platform/gl/shader_program.h"
#include "platform/gl/texture_cache.h"

namespace platform {

class MeshPass {
 public:
  MeshPass();
  /// Orders the instances into groups and uploads their data, once per frame.
  void Prepare(const RenderList& list);
  void DrawOpaque(const SceneUniforms& frame, TextureCache& textures, DrawStats& stats) const;
  void DrawTransparent(const SceneUniforms& frame, TextureCache& textures, DrawStats& stats) const;

 private:
  struct Group {
    const MeshInstance* first = nullptr;  // the instance whose key the group shares
    int start = 0;                        // index in the instance buffer
    int count = 0;
  };
  void AppendGroups(const std::vector<const MeshInstance*>& ordered, std::vector<Group>& groups);
  void DrawGroups(const std::vector<Group>& groups, const SceneUniforms& frame, TextureCache& textures,
                  DrawStats& stats) const;

  ShaderProgram plain_;     // meshes without a texture: no fetch per pixel
  ShaderProgram textured_;  // colour times texture
  MeshLibrary meshes_;
  gl::Buffer instances_;
  std::vector<InstanceData> staging_;
  std::vector<Group> opaqueGroups_, transparentGroups_;
};

}  // namespace platform
