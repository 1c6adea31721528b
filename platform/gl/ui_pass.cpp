/*
 * Draws screen-space quads in list order, blended over what is already in the target. Draw
 * refreshes the atlas texture, expands the quads into one vertex buffer, finds a texture name for
 * each quad, and then issues one draw call per run of neighbours with the same name. Name 0 stands
 * for a solid fill and selects the program without a sampler. The staging vectors are members, so
 * their capacity carries over from call to call.
 */
#include "platform/gl/ui_pass.h"

#include <algorithm>
#include <cstddef>

#include "platform/gl/shaders.h"

namespace platform {

UiPass::UiPass()
    : textured_("ui", shaders::kUiVertex, shaders::kUiFragment),
      solid_("solid ui", shaders::kUiVertex, shaders::kUiSolidFragment),
      vao_(gl::MakeVertexArray()),
      vertices_(gl::MakeBuffer()),
      atlasTexture_(gl::MakeTexture()) {
  glBindVertexArray(vao_.get());
  // The attribute pointers below record the buffer bound at that moment, so this bind must come
  // first. Draw can then refill the buffer without describing the layout again.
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
  // Null pixels only allocate storage. This happens just when the size changes; the loop below
  // then rewrites all the rows in either case.
  if (atlasSize_ != size) UploadInGpuOrder(atlasTexture_.get(), size, size, nullptr);
  atlasSize_ = size;
  // White with the coverage as alpha reads the same in RGBA and BGRA order. A band of rows at
  // a time keeps the staging small.
  constexpr int kBand = 64;
  // The last band may be shorter: a size of 100 gives bands of 64 and 36 rows.
  for (int y = 0; y < size; y += kBand) {
    const int rows = std::min(kBand, size - y);
    band_.assign(width * static_cast<size_t>(rows) * 4, 255);
    for (size_t i = 0; i < width * static_cast<size_t>(rows); ++i)
      band_[i * 4 + 3] = coverage[static_cast<size_t>(y) * width + i];
    UploadRowsInGpuOrder(atlasTexture_.get(), y, size, rows, band_.data());
  }
  atlasVersion_ = atlas.version();
}

void UiPass::Stage(const std::vector<UiQuad>& quads) {
  staging_.clear();
  staging_.reserve(quads.size() * 6);
  for (const UiQuad& q : quads) {
    const engine::Color c = q.color;
    // Screen y grows upwards while v grows down the image, so the bottom edge y0 takes v1 and the
    // top edge y1 takes v0. Swapping them would turn images upside down.
    Vertex a{q.x0, q.y0, q.u0, q.v1, c.r, c.g, c.b, c.a}, b{q.x1, q.y0, q.u1, q.v1, c.r, c.g, c.b, c.a};
    Vertex d{q.x1, q.y1, q.u1, q.v0, c.r, c.g, c.b, c.a}, e{q.x0, q.y1, q.u0, q.v0, c.r, c.g, c.b, c.a};
    staging_.insert(staging_.end(), {a, b, d, a, d, e});
  }
}

void UiPass::Draw(const std::vector<UiQuad>& quads, const GlyphAtlas& atlas, TextureCache& textures, int width,
                  int height, DrawStats& stats) {
  // The empty check also protects names_.front() further down.
  if (quads.empty() || !textured_.valid() || !solid_.valid()) return;
  UploadAtlas(atlas);
  Stage(quads);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  // The whole store is replaced on each call, so the driver can hand out fresh memory while
  // earlier draws still read the old.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)), staging_.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const engine::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  // Uniforms belong to a program, not to the context, so both programs get the screen size before
  // the batches switch between them.
  solid_.Use();
  solid_.Set("uScreen", screen);
  textured_.Use();
  textured_.Set("uScreen", screen);
  textured_.Set("uImage", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
  // A batch runs until a quad needs another texture than the one bound, or none (solid
  // quads): sprites have their own, glyphs share the atlas. Names are resolved first, since
  // an upload binds.
  names_.clear();
  for (const UiQuad& q : quads) names_.push_back(TextureOf(q, textures));
  size_t start = 0;
  GLuint bound = names_.front();
  UseFor(bound);
  for (size_t i = 1; i < quads.size(); ++i) {
    if (names_[i] == bound) continue;
    // Quad i starts at vertex 6 * i. Names 5, 5, 7, 7, 7 draw 12 vertices from 0 here, and the
    // call after the loop draws 18 from 12.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((i - start) * 6));
    ++stats.drawCalls;
    start = i;
    bound = names_[i];
    UseFor(bound);
  }
  // The last run has no change of name after it to trigger its draw.
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((quads.size() - start) * 6));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(quads.size()) * 2;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // The depth mask also applies to clears, so leaving it off would keep a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
}

GLuint UiPass::TextureOf(const UiQuad& quad, TextureCache& textures) const {
  switch (quad.fill) {
    case UiFill::Solid:
      // GL never generates 0 as a texture name, so it cannot clash with a real one.
      return 0;
    case UiFill::Texture:
      return textures.Get(quad.texture);
    case UiFill::Glyph:
      break;
  }
  return atlasTexture_.get();
}

void UiPass::UseFor(GLuint texture) const {
  if (texture == 0) {
    solid_.Use();
    return;
  }
  textured_.Use();
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace platform
