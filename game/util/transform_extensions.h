#pragma once
// Transform resets of the toolbox: the same two resets as OVTransformExtensions of the scene
// helpers, which implement them.

#include "engine/scene/game_object.h"

namespace Orvane::ExtensionMethods {

/// Local position (0, 0, 0), local rotation identity, local scale (1, 1, 1); returns `that`.
engine::Transform& ResetLocalTransform(engine::Transform& that);
/// World position (0, 0, 0), world rotation identity, local scale (1, 1, 1); returns `that`.
engine::Transform& ResetWorldTransform(engine::Transform& that);

}  // namespace Orvane::ExtensionMethods
