#pragma once
// Texture: RGBA8 pixels that stay readable on the CPU. The platform uploads them to the GPU
// and uploads again whenever `version()` changes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Texture {
 public:
  Texture() = default;
  /// A texture of `width` × `height` pixels, all `fill`.
  Texture(int width, int height, Color fill = Color::Clear());
  /// Takes RGBA8 pixels, rows from the top; `rgba.size()` must be width × height × 4.
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }
  /// Bumped by every change of the pixels.
  std::uint64_t version() const { return version_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Pixel at (x, y), y from the top; clear outside the texture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  /// Replaces every pixel; `rgba.size()` must be width × height × 4.
  void SetPixels(std::vector<std::uint8_t> rgba);
  void MarkChanged() { ++version_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t version_ = 1;
  std::string name_;
};

}  // namespace engine
