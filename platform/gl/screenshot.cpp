/*
 * Copies the framebuffer into a top-down image and encodes it as a PNG. An empty size yields an
 * empty image, which WritePng then rejects with a log line.
 */
#include "platform/gl/screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "engine/core/log.h"
#include "platform/gl/gl_api.h"

namespace platform {

std::uint32_t Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Four bytes per pixel, row by row: in an image 4 wide, pixel (1, 2) starts at byte 36.
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Rgba(p[0], p[1], p[2], p[3]);
}

Image ReadFramebuffer(int width, int height) {
  Image image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
  // Rows are packed without padding, matching the `row` stride used for the copy.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  // With a height of 3, output row 0 comes from GL row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  // The window's alpha channel means nothing to a viewer of the PNG.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) {
    engine::log::Error("screenshot: nothing to write to '" + path + "' (empty frame)");
    return false;
  }
  // The last argument is the row stride in bytes, so `rgba` must hold width * 4 bytes for each
  // row.
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    engine::log::Error("screenshot: cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace platform
