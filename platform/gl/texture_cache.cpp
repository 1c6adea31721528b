/*
 * Keeps a GL texture for each engine texture drawn and uploads its pixels again when the version
 * differs from the one last sent. Entries are keyed by address, and a weak pointer tells whether
 * that address still belongs to the same object. Uploads leave their texture bound on the active
 * unit, so callers must bind their own afterwards.
 */
#include "platform/gl/texture_cache.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gl/gl_api.h"

namespace platform {

bool PrefersBgraTextures() { return gl::IsDesktopGl(); }

void UploadInGpuOrder(GLuint name, int width, int height, const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows follow one another without padding, whatever alignment an earlier upload left set.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (PrefersBgraTextures())
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Only level 0 is filled, and GL's default minifying filter expects mipmaps: without this line
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureCache::TextureCache() : white_(gl::MakeTexture()) {
  const unsigned char white[4] = {255, 255, 255, 255};
  UploadRgba(white_.get(), 1, 1, white);
}

GLuint TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
  // White multiplied by a colour leaves it unchanged, so callers need no special case for a
  // missing image.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_.get();
  Entry& e = entries_[texture.get()];
  // A new texture at the address of a dead one must not reuse the dead one's pixels.
  if (e.source.expired() || e.source.lock() != texture) {
    e.source = texture;
    e.version = 0;
  }
  if (!e.name) e.name = gl::MakeTexture();
  if (e.version != texture->version()) {
    UploadRgba(e.name.get(), texture->width(), texture->height(), texture->pixels().data());
    e.version = texture->version();
  }
  return e.name.get();
}

// The storage must already exist with this width, and y + rows must not pass its height.
void UploadRowsInGpuOrder(GLuint name, int y, int width, int rows, const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, PrefersBgraTextures() ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels);
}

void UploadRgba(GLuint name, int width, int height, const void* pixels) {
  if (!PrefersBgraTextures() || !pixels) {
    UploadInGpuOrder(name, width, height, pixels);
    return;
  }
  const auto* rgba = static_cast<const std::uint8_t*>(pixels);
  // The swap works on a copy because the caller's pixels are read-only: 10, 20, 30, 255 becomes
  // 30, 20, 10, 255.
  std::vector<std::uint8_t> bgra(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
  UploadInGpuOrder(name, width, height, bgra.data());
}

void TextureCache::ForgetExpired() {
  std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
}

}  // namespace platform
