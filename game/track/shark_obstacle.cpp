/*
 * Ends the run on contact: the base reaction comes first, then the crash feedback, then the loss
 * if there is a GAME.
 */
#include "game/track/shark_obstacle.h"

#include "engine/resources/field_registry.h"
#include "game/core/game.h"
#include "game/core/game_feedback.h"

namespace Orvane {

void SharkObstacle::OnTriggerAction() {
  ObstacleBehaviour::OnTriggerAction();
  PlayFeedback(Feedback::Crash);
  if (GAME) GAME->Lose();
}

void SharkObstacle::Register(engine::ComponentRegistry& registry) {
  registry.Register<SharkObstacle>("SharkObstacle");
}

}  // namespace Orvane
