#include "platform/sdl/ui_pass.h"

#include <algorithm>
#include <cstddef>

#include "platform/sdl/shaders.h"

namespace platform {

namespace {

// The atlas goes to the GPU as white with the glyphs' coverage as alpha, plus one opaque
// white row below the glyphs: solid quads sample that row, so panels, text and the atlas
// share a texture and a batch, and every quad is the same "colour times texture".
struct AtlasLayout {
  float vScale;  // glyph v in the coverage atlas → v in the uploaded texture
  float whiteU, whiteV;
};

AtlasLayout LayoutOf(int size) {
  const auto s = static_cast<float>(size);
  return {s / (s + 1), 0.5f / s, (s + 0.5f) / (s + 1)};
}

}  // namespace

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
  glBindVertexArray(0);
}

void UiPass::UploadAtlas(const GlyphAtlas& atlas) {
  if (atlas.version() == atlasVersion_) return;
  const int size = atlas.size();
  const auto width = static_cast<size_t>(size);
  const std::uint8_t* coverage = atlas.pixels().data();
  if (atlasSize_ != size) UploadInGpuOrder(atlasTexture_.get(), size, size + 1, nullptr);
  atlasSize_ = size;
  // White with the coverage as alpha reads the same in RGBA and BGRA order. A band of rows at
  // a time keeps the staging small.
  constexpr int kBand = 64;
  for (int y = 0; y <= size; y += kBand) {
    const int rows = std::min(kBand, size + 1 - y);
    band_.assign(width * static_cast<size_t>(rows) * 4, 255);
    const int glyphRows = std::min(rows, size - y);  // the last row of all stays opaque white
    for (size_t i = 0; i < width * static_cast<size_t>(std::max(glyphRows, 0)); ++i)
      band_[i * 4 + 3] = coverage[static_cast<size_t>(y) * width + i];
    UploadRowsInGpuOrder(atlasTexture_.get(), y, size, rows, band_.data());
  }
  atlasVersion_ = atlas.version();
}

void UiPass::Stage(const std::vector<UiQuad>& quads, int atlasSize) {
  const AtlasLayout atlas = LayoutOf(atlasSize);
  staging_.clear();
  staging_.reserve(quads.size() * 6);
  for (const UiQuad& q : quads) {
    float u0 = q.u0, u1 = q.u1, v0 = q.v0, v1 = q.v1;
    if (q.fill == UiFill::Solid) {
      u0 = u1 = atlas.whiteU;
      v0 = v1 = atlas.whiteV;
    } else if (q.fill == UiFill::Glyph) {
      v0 *= atlas.vScale;
      v1 *= atlas.vScale;
    }
    const engine::Color c = q.color;
    Vertex a{q.x0, q.y0, u0, v1, c.r, c.g, c.b, c.a}, b{q.x1, q.y0, u1, v1, c.r, c.g, c.b, c.a};
    Vertex d{q.x1, q.y1, u1, v0, c.r, c.g, c.b, c.a}, e{q.x0, q.y1, u0, v0, c.r, c.g, c.b, c.a};
    staging_.insert(staging_.end(), {a, b, d, a, d, e});
  }
}

void UiPass::Draw(const std::vector<UiQuad>& quads, const GlyphAtlas& atlas, TextureCache& textures, int width,
                  int height, DrawStats& stats) {
  if (quads.empty() || !program_.valid()) return;
  UploadAtlas(atlas);
  Stage(quads, atlas.size());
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
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
  // A batch runs until a quad needs another texture than the one bound: sprites have their
  // own, everything else shares the atlas. Names are resolved first, since an upload binds.
  names_.clear();
  for (const UiQuad& q : quads)
    names_.push_back(q.fill == UiFill::Texture ? textures.Get(q.texture) : atlasTexture_.get());
  size_t start = 0;
  GLuint bound = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    if (names_[i] == bound) continue;
    if (i > start) {
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((i - start) * 6));
      ++stats.drawCalls;
      start = i;
    }
    glBindTexture(GL_TEXTURE_2D, names_[i]);
    bound = names_[i];
  }
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((quads.size() - start) * 6));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(quads.size()) * 2;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace platform
