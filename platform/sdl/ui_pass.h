#pragma once
// UiPass: the whole UI in one pass after the scene, as one vertex stream of quads in draw
// order. Solid quads, glyphs (from the glyph atlas) and sprite quads share a shader, so a
// draw call ends only where the sprite texture changes; text and plain panels never split
// a batch.

#include <vector>

#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/scene_uniforms.h"
#include "platform/sdl/shader_program.h"
#include "platform/sdl/texture_cache.h"

namespace platform {

class UiPass {
 public:
  UiPass();
  /// Draws `quads` over a `width` × `height` pixel target; uploads the atlas if it changed.
  void Draw(const std::vector<UiQuad>& quads, const GlyphAtlas& atlas, TextureCache& textures, int width, int height,
            DrawStats& stats);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, fill;
  };
  void UploadAtlas(const GlyphAtlas& atlas);

  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer vertices_;
  gl::TextureName atlasTexture_;
  std::uint64_t atlasVersion_ = 0;
  std::vector<Vertex> staging_;
};

}  // namespace platform
