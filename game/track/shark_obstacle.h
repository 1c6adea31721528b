#pragma once
// SharkObstacle: a shark on the track. It halts the player and loses the run in the same call,
// with no animation of its own.

#include "game/track/obstacle_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SharkObstacle : public ObstacleBehaviour {
 public:
  /// Halts the player, then Game::Lose at once.
  void OnTriggerAction() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
