#pragma once
// RotativeLight: a decoration that turns forever about the world forward axis, cycleDirection
// turns (negative: the other way) every cycleDuration seconds, from its creation until its
// level goes.

#include "bases/ov_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class RotativeLight : public OVBehaviour {
 public:
  /// Seconds per cycle (set in data).
  float cycleDuration = 1.0f;
  /// Turns per cycle and their sense (set in data).
  int cycleDirection = 1;

  /// Base step, then the endless turn.
  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
