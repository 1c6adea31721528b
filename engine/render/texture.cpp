/*
 * Stores pixels row by row in one byte vector, four bytes each, converting float colours on the
 * way in and out; setters bump version_ after writing.
 */
#include "engine/render/texture.h"

#include "engine/core/check.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Clamping first makes 1.2 give 255 rather than wrap in the cast; 0.5 scales to 127.5 and rounds
// to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// A negative size counts as 0, which leaves the pixel vector empty.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = ToByte(fill.r);
    rgba_[i + 1] = ToByte(fill.g);
    rgba_[i + 2] = ToByte(fill.b);
    rgba_[i + 3] = ToByte(fill.a);
  }
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  // Checks the member because the parameter has already been moved from.
  SR_ASSERT(rgba_.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // In a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  // A write outside is dropped and leaves version_ alone.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  SR_ASSERT(rgba.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  rgba_ = std::move(rgba);
  ++version_;
}

}  // namespace engine
