#pragma once
// TextureCache: GPU copies of engine textures. A texture is uploaded the first time it is
// drawn and again whenever its version changes; the copy is dropped once the engine texture
// is gone (the cache holds it weakly, so it never keeps an asset alive).

#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"
#include "platform/gl/gl_handle.h"

namespace platform {

class TextureCache {
 public:
  TextureCache();
  /// The GL texture for `texture`, uploaded or refreshed as needed; a 1×1 white texture
  /// when `texture` is null or empty.
  GLuint Get(const std::shared_ptr<engine::Texture>& texture);
  /// Drops the GPU copies of textures that no longer exist (once per frame).
  void ForgetExpired();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> source;
    std::uint64_t version = 0;
    gl::TextureName name;
  };
  std::unordered_map<const engine::Texture*, Entry> entries_;
  gl::TextureName white_;
};

/// Uploads RGBA8 pixels (rows from the top) into `name` with bilinear filtering and clamped
/// edges; the first row lands at v = 0. Null `pixels` leaves the contents undefined (a
/// render target). On desktop OpenGL the GPU copy is stored in BGRA order, the order of the
/// window's own pixels, which Mesa's software rasteriser samples and blends on its fast
/// path; OpenGL ES (and WebGL) keep RGBA, which they require.
void UploadRgba(GLuint name, int width, int height, const void* pixels);
/// Whether UploadRgba stores BGRA (desktop OpenGL) in the current context.
bool PrefersBgraTextures();
/// As UploadRgba, for pixels already in the GPU's order (BGRA when PrefersBgraTextures()).
void UploadInGpuOrder(GLuint name, int width, int height, const void* pixels);
/// Replaces `rows` full rows from row `y` of a texture made by UploadInGpuOrder.
void UploadRowsInGpuOrder(GLuint name, int y, int width, int rows, const void* pixels);

}  // namespace platform
