#pragma once
// BarObstacle: a bar across the track. The rider is knocked backwards off the jet ski, which
// flips; the run is lost when the rider's fall ends, 0.75 s after the contact. A tornado does
// not protect against it.

#include "game/track/obstacle_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class BarObstacle : public ObstacleBehaviour {
 public:
  /// Halts the player, hit effect 1 unit above the rider, rider detached with "Hit", camera
  /// shake and flip, then the rider's fall to (0, -3, -5) below the Player and the loss.
  void OnTriggerAction() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
