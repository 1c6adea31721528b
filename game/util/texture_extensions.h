#pragma once
// Pixel helpers on the engine's textures. Engine textures keep their RGBA8 pixels on the CPU,
// always readable, so a copy never needs a round trip through the GPU.

#include <memory>

#include "engine/render/texture.h"

namespace Orvane::OvTexture2DExtensions {

/// A new texture of the same size with a copy of the pixels (the name is not copied).
std::shared_ptr<engine::Texture> Duplicate(const engine::Texture& that);
/// Every pixel equal to `color`, compared as the texture stores it (8 bits per channel),
/// becomes `colorReplace`, in place; the version moves on once when anything changed.
void ReplaceColor(engine::Texture& that, engine::Color color, engine::Color colorReplace);
/// A readable copy. Every engine texture is readable, so this is Duplicate: the render-target
/// copy that unreadable GPU textures need has nothing to do here.
std::shared_ptr<engine::Texture> DuplicateReadable(const engine::Texture& that);

}  // namespace Orvane::OvTexture2DExtensions
