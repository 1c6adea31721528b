#pragma once
// Sprite copies that own their pixels, so that a copy can be painted without touching the
// shared original.

#include <memory>

#include "engine/render/sprite.h"

namespace Orvane::OvSpriteExtensions {

/// A new sprite over a pixel copy of `that`'s texture, covering the whole texture (not just
/// `that`'s rectangle), pivot at the centre. A sprite without texture gives one without.
std::shared_ptr<engine::Sprite> Duplicate(const engine::Sprite& that);

}  // namespace Orvane::OvSpriteExtensions
