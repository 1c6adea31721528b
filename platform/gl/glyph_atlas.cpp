/*
 * Rasterises font glyphs on demand into one coverage image and returns quads that place them on
 * screen. Fonts are added first; a glyph request then replaces a code point the font lacks, rounds
 * the size, finds or packs the block that holds the glyph, and scales the packed rectangle back to
 * the size asked for. The pixels, the packing context and the block cache describe one layout, so
 * they are reset together. A version counter moves on with each reset or newly packed block.
 */
#include "platform/gl/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace platform {
namespace {
constexpr int kBlock = 128;
}

GlyphAtlas::GlyphAtlas(int size) : size_(std::clamp(size, 64, 4096)) {
  pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
  Clear();
}

GlyphAtlas::~GlyphAtlas() {
  if (packing_) stbtt_PackEnd(&pack_);
}

// The packing context keeps a raw pointer to pixels_, so pixels_ must not be resized while
// packing_ is true. The cached blocks go with the pixels because their rectangles describe the old
// layout; pointers returned by PackBlock die here too.
void GlyphAtlas::Clear() {
  if (packing_) stbtt_PackEnd(&pack_);
  std::fill(pixels_.begin(), pixels_.end(), 0);
  blocks_.clear();
  // One pixel of padding keeps bilinear sampling from bleeding neighbours into a glyph.
  packing_ = stbtt_PackBegin(&pack_, pixels_.data(), size_, size_, 0, 1, nullptr) != 0;
  ++version_;
}

int GlyphAtlas::AddFont(std::shared_ptr<const std::vector<std::uint8_t>> ttf, const std::string& name) {
  FontEntry entry;
  entry.data = std::move(ttf);
  const unsigned char* bytes = entry.data ? entry.data->data() : nullptr;
  // Null data, empty data and bytes stb_truetype does not recognise all end as a negative offset,
  // so one check covers them.
  int offset = bytes && !entry.data->empty() ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&entry.info, bytes, offset)) {
    engine::log::Error("font '" + name + "' is not a TrueType font; its text is not drawn");
    return -1;
  }
  // Moving the entry leaves the font bytes where they are, so the pointer that info holds into
  // them stays valid, also when fonts_ grows.
  fonts_.push_back(std::move(entry));
  return static_cast<int>(fonts_.size()) - 1;
}

int GlyphAtlas::AddFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::log::Error("font file '" + path + "' cannot be read; its text is not drawn");
    return -1;
  }
  auto data = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                          std::istreambuf_iterator<char>());
  return AddFont(std::move(data), path);
}

int GlyphAtlas::RoundSize(float pixelSize) {
  if (!std::isfinite(pixelSize)) return 12;
  // 14.4 becomes 14, 2 becomes 4 and 300 becomes 256; Glyph scales its quad to make up the
  // difference.
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
}

const std::vector<stbtt_packedchar>* GlyphAtlas::PackBlock(const BlockKey& key) {
  auto found = blocks_.find(key);
  if (found != blocks_.end()) return &found->second;
  // Named one by one: clang before 16 cannot capture structured bindings in a lambda.
  const int font = std::get<0>(key), size = std::get<1>(key), block = std::get<2>(key);
  auto tryPack = [&](std::vector<stbtt_packedchar>& chars) {
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the size measure the em square, which is also the scale Metrics uses.
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(size));
    range.first_unicode_codepoint_in_range = block * kBlock;
    range.num_chars = kBlock;
    range.chardata_for_range = chars.data();
    return packing_ && stbtt_PackFontRanges(&pack_, fonts_[static_cast<size_t>(font)].data->data(), 0, &range, 1) != 0;
  };
  std::vector<stbtt_packedchar> chars(kBlock);
  if (!tryPack(chars)) {
    engine::log::Info("glyph atlas full; clearing it and packing again");
    Clear();
    // The failed try may have filled some entries with places in the old layout.
    std::fill(chars.begin(), chars.end(), stbtt_packedchar{});
    if (!tryPack(chars)) {
      engine::log::Error("glyphs at " + std::to_string(size) + " px do not fit a " + std::to_string(size_) +
                         " px atlas; they are drawn empty");
    }
  }
  ++version_;
  // The block is stored even when the second try failed, so it is not packed again until the next
  // Clear.
  return &blocks_.emplace(key, std::move(chars)).first->second;
}

GlyphQuad GlyphAtlas::Glyph(int font, float pixelSize, char32_t codepoint) {
  GlyphQuad q;
  if (font < 0 || font >= fontCount()) return q;
  const stbtt_fontinfo& info = fonts_[static_cast<size_t>(font)].info;
  // Code points the font lacks come out as its glyph 0 (the missing-glyph box) by way of
  // U+FFFD when present.
  if (codepoint > 0x10FFFF || stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) == 0)
    codepoint = stbtt_FindGlyphIndex(&info, 0xFFFD) ? 0xFFFD : U'?';
  int size = RoundSize(pixelSize);
  // U+00E9 is 233, which makes it entry 105 of block 1.
  int block = static_cast<int>(codepoint) / kBlock;
  const auto* chars = PackBlock({font, size, block});
  // The pen starts at 0, so the value left in x after the call is the advance.
  float x = 0, y = 0;
  stbtt_aligned_quad aq{};
  stbtt_GetPackedQuad(chars->data(), size_, size_, static_cast<int>(codepoint) % kBlock, &x, &y, &aq, 0);
  // The caller asked for pixelSize; scale the whole-pixel raster to it.
  float k = pixelSize / static_cast<float>(size);
  // At 14.4 px the raster is 14 px, so k is about 1.029 and an advance of 7 becomes 7.2. Atlas
  // coordinates do not depend on k.
  q = {aq.x0 * k, aq.y0 * k, aq.x1 * k, aq.y1 * k, aq.s0, aq.t0, aq.s1, aq.t1, x * k};
  return q;
}

FontMetrics GlyphAtlas::Metrics(int font, float pixelSize) const {
  if (font < 0 || font >= fontCount()) return {};
  const stbtt_fontinfo& info = fonts_[static_cast<size_t>(font)].info;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
  // Descent is negative in font units. With 1000 units to the em, ascent 800, descent -200 and gap
  // 0, a size of 20 px gives 16, 4 and 20.
  return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale,
          static_cast<float>(ascent - descent + gap) * scale};
}

// Adds up plain advances without kerning. It goes through Glyph, so measuring can pack blocks or
// clear the atlas.
float GlyphAtlas::MeasureWidth(int font, float pixelSize, const std::u32string& text) {
  float width = 0;
  for (char32_t c : text) width += Glyph(font, pixelSize, c).advance;
  return width;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1, C3 gives 3, and 3 *
    // 64 + 0x29 is 0xE9.
    char32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
    bool ok = extra < 4 && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3Fu);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so the bytes after a bad lead are read afresh: C3 41 gives
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

}  // namespace platform
