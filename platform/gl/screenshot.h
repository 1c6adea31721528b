#pragma once
// Screenshot: reads the frame just drawn (before it is presented) and writes it as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// RGBA8 pixels with rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  /// Pixel (x, y), y from the top; {0,0,0,0} outside.
  std::uint32_t At(int x, int y) const;
};

/// Reads the bound framebuffer's `width` × `height` pixels; GL's rows run from the bottom,
/// so they are flipped to read top first.
Image ReadFramebuffer(int width, int height);
/// Writes `image` to `path` as a PNG. Logs one line and returns false when it cannot.
bool WritePng(const Image& image, const std::string& path);
/// Packs r, g, b, a bytes into 0xRRGGBBAA, the form Image::At returns.
constexpr std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
  return (r << 24) | (g << 16) | (b << 8) | a;
}

}  // namespace platform
