#pragma once
// Transform helpers: back to the identity pose, locally or in the world. Stateless.

#include "engine/scene/game_object.h"

namespace Orvane {

class OVTransformExtensions {
 public:
  /// Local position 0, local rotation identity, local scale 1; returns `that`.
  static engine::Transform& ResetLocalTransform(engine::Transform& that);
  /// World position 0, world rotation identity, local scale 1; returns `that`.
  static engine::Transform& ResetWorldTransform(engine::Transform& that);
};

}  // namespace Orvane
