/*
 * Copies textures and swaps one stored colour for another. Pixels are handled as groups of four
 * bytes, and ReplaceColor edits a copy of them that goes back through SetPixels only when
 * something matched.
 */
#include "game/util/texture_extensions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Orvane::OvTexture2DExtensions {
namespace {

using Rgba8 = std::array<std::uint8_t, 4>;

/// `color` as a texture stores it, through the engine's own conversion.
Rgba8 StoredForm(engine::Color color) {
  // A one-pixel texture does the conversion, so the bytes searched for are rounded just as the
  // engine rounds a fill colour.
  const engine::Texture pixel(1, 1, color);
  Rgba8 bytes{};
  std::copy_n(pixel.pixels().begin(), 4, bytes.begin());
  return bytes;
}

}  // namespace

std::shared_ptr<engine::Texture> Duplicate(const engine::Texture& that) {
  return std::make_shared<engine::Texture>(that.width(), that.height(), that.pixels());
}

void ReplaceColor(engine::Texture& that, engine::Color color, engine::Color colorReplace) {
  const Rgba8 from = StoredForm(color);
  const Rgba8 to = StoredForm(colorReplace);
  std::vector<std::uint8_t> pixels = that.pixels();
  bool changed = false;
  for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
    // Alpha is one of the four bytes compared, so a pixel with the same RGB but another alpha is
    // left alone.
    if (!std::equal(from.begin(), from.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i))) continue;
    std::copy(to.begin(), to.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
  }
  if (changed) that.SetPixels(std::move(pixels));
}

std::shared_ptr<engine::Texture> DuplicateReadable(const engine::Texture& that) { return Duplicate(that); }

}  // namespace Orvane::OvTexture2DExtensions
