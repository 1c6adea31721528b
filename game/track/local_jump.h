#pragma once
// A jump tween in the parent's space: the object hops from its local position to a local end
// point, `power` units above the straight line at the middle of the hop. Unlike the engine's
// world-space jump it follows a moving parent, so a rider leaping off a jet ski that keeps
// riding lands back on its seat.

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {
class Tweens;
class Transform;
}  // namespace engine

namespace Orvane {

/// One hop of `transform` to local `end` over `seconds` of game time, peaking `power` units
/// (along the parent's up) above the line. Targets the transform's object; default ease
/// OutQuad like every tween (callers set theirs).
engine::Tween LocalJump(engine::Tweens& tweens, engine::Transform& transform, engine::Vec3 end, float power,
                        float seconds);

}  // namespace Orvane
