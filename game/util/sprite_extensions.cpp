/*
 * Copies the texture first and builds the new sprite around that copy, passing nullptr on when
 * there is none.
 */
#include "game/util/sprite_extensions.h"

#include "game/util/texture_extensions.h"

namespace Orvane::OvSpriteExtensions {

std::shared_ptr<engine::Sprite> Duplicate(const engine::Sprite& that) {
  return engine::Sprite::WholeTexture(that.texture ? OvTexture2DExtensions::Duplicate(*that.texture) : nullptr);
}

}  // namespace Orvane::OvSpriteExtensions
