#pragma once
// UiPass: the whole UI in one pass after the scene, as one vertex stream of quads in draw
// order. Solid panels are their colour alone; sprites are their colour times their own
// texture, glyphs times the glyph atlas (white, with the coverage as alpha). A draw call ends
// where the texture changes or a solid quad meets a textured one. Both shaders are plain
// enough for Mesa's software rasteriser to fill the UI's rectangles on its fast path, and a
// solid quad there costs a fraction of a textured one.

#include <vector>

#include "platform/gl/glyph_atlas.h"
#include "platform/gl/scene_uniforms.h"
#include "platform/gl/shader_program.h"
#include "platform/gl/texture_cache.h"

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
  /// Fills staging_ with six vertices per quad.
  void Stage(const std::vector<UiQuad>& quads);
  /// The texture `quad` samples; 0 for a solid quad.
  GLuint TextureOf(const UiQuad& quad, TextureCache& textures) const;
  /// Selects the solid shader for 0, else the textured one with `texture` bound.
  void UseFor(GLuint texture) const;

  ShaderProgram textured_;
  ShaderProgram solid_;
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
