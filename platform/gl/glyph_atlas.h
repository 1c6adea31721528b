#pragma once
// GlyphAtlas: TrueType glyphs rasterised with stb_truetype into one 8-bit coverage texture,
// on demand. Glyphs are packed in blocks of 128 code points per font and pixel size, the
// first time any of them is asked for, so Latin text costs one block and other scripts pay
// only for what they show. When the atlas is full it is cleared and refilled with what the
// next frames ask for (one log line), which costs a frame of packing, never a missing label.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace platform {

/// Where a glyph sits, relative to the pen on the baseline (y grows down), and in the atlas.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels around the pen position
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates in [0, 1]
  float advance = 0;                     // pen movement in pixels
};

struct FontMetrics {
  float ascent = 0;   // pixels above the baseline
  float descent = 0;  // pixels below it (positive)
  float lineHeight = 0;
};

class GlyphAtlas {
 public:
  /// An empty square atlas of `size` × `size` pixels.
  explicit GlyphAtlas(int size = 1024);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// Adds a font from the bytes of a .ttf file (kept alive by the atlas). Returns its id, or
  /// -1 with one log line naming `name` when the bytes are not a font.
  int AddFont(std::shared_ptr<const std::vector<std::uint8_t>> ttf, const std::string& name);
  /// Reads and adds the font at `path`; -1 with one log line when it cannot.
  int AddFontFile(const std::string& path);

  /// The glyph of `codepoint` at `pixelSize` (em size, rounded to whole pixels), packing its
  /// block first if needed. A code point the font lacks gives the font's missing-glyph box.
  GlyphQuad Glyph(int font, float pixelSize, char32_t codepoint);
  FontMetrics Metrics(int font, float pixelSize) const;
  /// Width in pixels of a UTF-32 run on one line.
  float MeasureWidth(int font, float pixelSize, const std::u32string& text);

  int size() const { return size_; }
  /// Coverage bytes, rows from the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// Bumped whenever pixels change, so the GPU copy knows when to upload.
  std::uint64_t version() const { return version_; }
  int fontCount() const { return static_cast<int>(fonts_.size()); }

 private:
  using BlockKey = std::tuple<int, int, int>;  // font, pixel size, code point / 128
  struct FontEntry {
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    stbtt_fontinfo info{};
  };
  const std::vector<stbtt_packedchar>* PackBlock(const BlockKey& key);
  void Clear();
  static int RoundSize(float pixelSize);

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  stbtt_pack_context pack_{};
  bool packing_ = false;
  std::vector<FontEntry> fonts_;
  std::map<BlockKey, std::vector<stbtt_packedchar>> blocks_;
};

/// Decodes UTF-8; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace platform
