#pragma once
// Sprite: a rectangle of a texture with a pivot and a nine-slice border, as UI images draw it.

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

/// Pixel rectangle; y grows downwards from the top of the texture.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;              // the part of the texture this sprite shows
  Vec2 pivot{0.5f, 0.5f};      // 0..1 inside the rect
  /// Nine-slice border in pixels: left, bottom, right, top (0: stretch the whole image).
  float border[4] = {0, 0, 0, 0};
  float pixelsPerUnit = 100;

  /// A sprite covering the whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> WholeTexture(std::shared_ptr<Texture> texture, std::string name = {});
};

inline std::shared_ptr<Sprite> Sprite::WholeTexture(std::shared_ptr<Texture> texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->rect = {0, 0, static_cast<float>(texture ? texture->width() : 0),
             static_cast<float>(texture ? texture->height() : 0)};
  s->texture = std::move(texture);
  return s;
}

}  // namespace engine
