#include "platform/sdl/ui_pass.h"

#include <cstddef>

#include "platform/sdl/shaders.h"

namespace platform {

UiPass::UiPass()
    : program_("ui", shaders::kUiVertex, shaders::kUiFragment),
      vao_(gl::MakeVertexArray()),
      vertices_(gl::MakeBuffer()),
      atlasTexture_(gl::MakeTexture()) {
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, fill)));
  glBindVertexArray(0);
}

void UiPass::UploadAtlas(const GlyphAtlas& atlas) {
  if (atlas.version() == atlasVersion_) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlasVersion_ = atlas.version();
}

void UiPass::Draw(const std::vector<UiQuad>& quads, const GlyphAtlas& atlas, TextureCache& textures, int width,
                  int height, DrawStats& stats) {
  if (quads.empty() || !program_.valid()) return;
  UploadAtlas(atlas);
  staging_.clear();
  staging_.reserve(quads.size() * 6);
  for (const UiQuad& q : quads) {
    auto fill = static_cast<float>(q.fill);
    const engine::Color c = q.color;
    Vertex a{q.x0, q.y0, q.u0, q.v1, c.r, c.g, c.b, c.a, fill}, b{q.x1, q.y0, q.u1, q.v1, c.r, c.g, c.b, c.a, fill};
    Vertex d{q.x1, q.y1, q.u1, q.v0, c.r, c.g, c.b, c.a, fill}, e{q.x0, q.y1, q.u0, q.v0, c.r, c.g, c.b, c.a, fill};
    staging_.insert(staging_.end(), {a, b, d, a, d, e});
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)), staging_.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", engine::Vec2{static_cast<float>(width), static_cast<float>(height)});
  program_.Set("uImage", 0);
  program_.Set("uGlyphs", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.get());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
  // A batch runs until a textured quad needs another texture than the one bound.
  size_t start = 0;
  GLuint bound = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    if (quads[i].fill != UiFill::Texture) continue;
    GLuint wanted = textures.Get(quads[i].texture);
    if (bound != 0 && wanted != bound && i > start) {
      glBindTexture(GL_TEXTURE_2D, bound);  // uploading `wanted` just now bound it instead
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((i - start) * 6));
      ++stats.drawCalls;
      start = i;
    }
    if (wanted != bound) glBindTexture(GL_TEXTURE_2D, wanted);
    bound = wanted;
  }
  if (bound == 0) glBindTexture(GL_TEXTURE_2D, textures.Get(nullptr));
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((quads.size() - start) * 6));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(quads.size()) * 2;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace platform
