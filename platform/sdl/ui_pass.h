#pragma once
// UiPass: the whole UI in one pass after the scene, as one vertex stream of quads in draw
// order. Every quad is its colour times one texture: sprites sample their own, glyphs and
// solid panels the glyph atlas (coverage as alpha, and a white row for panels), so a draw
// call ends only where a sprite's texture comes or goes; text and plain panels never split
// a batch. The shader being that plain product is what lets Mesa's software rasteriser
// fill the UI's rectangles on its fast path.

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
    float x, y, u, v, r, g, b, a;
  };
  void UploadAtlas(const GlyphAtlas& atlas);
  /// Fills staging_ with six vertices per quad, texture coordinates in the bound texture.
  void Stage(const std::vector<UiQuad>& quads, int atlasSize);

  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer vertices_;
  gl::TextureName atlasTexture_;
  std::uint64_t atlasVersion_ = 0;
  std::vector<Vertex> staging_;
  int atlasSize_ = 0;                // of the GPU copy, 0 before the first upload
  std::vector<std::uint8_t> band_;  // staging of the atlas upload
  std::vector<GLuint> names_;  // the texture of each quad, this frame
};

}  // namespace platform
