#include "game/track/float_obstacle.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/player/character.h"
#include "game/player/player.h"
#include "game/track/enemy_jet_ski.h"

namespace Orvane {

const int FloatObstacle::HIT_FORWARD = engine::Animator::StringToHash(RiderAnim::HIT_FORWARD);

namespace {

constexpr float FLING_DISTANCE = 20.0f;
constexpr float FLING_HEIGHT = 1.0f;
constexpr float FLING_SECONDS = 0.2f;
// Ahead of the player, unlike the backward fall from a bar.
const engine::Vec3 THROW_END{0, -3, 15};
constexpr float THROW_HEIGHT = 6.0f;
constexpr float THROW_SECONDS = 1.0f;

}  // namespace

void FloatObstacle::OnTriggerAction() {
  if (_flungAway) return;  // a contact of the same step as the fling
  Player* player = PLAYER.Get();
  if (player && player->jetSkiTransform) SpawnHitEffect(player->jetSkiTransform->transform().position());
  if (player && player->state() == Player::States::Tornado)
    FlingAway();
  else
    Crash();
}

void FloatObstacle::FlingAway() {
  // Flung along the line from the player through it, a float straight ahead lands further down
  // the player's own lane: untouchable from now on, it cannot end the run it was cleared from.
  _flungAway = true;
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(false);
  const engine::Vec3 from = transform().position();
  const engine::Vec3 away = (from - PLAYER->transform().position()).Normalized();
  engine()
      ->tweens()
      .Jump(transform(), from + away * FLING_DISTANCE, FLING_HEIGHT, 1, FLING_SECONDS)
      .SetEase(engine::Ease::Linear);
  if (auto* rival = gameObject().GetComponent<EnemyJetSki>()) rival->Die();
}

void FloatObstacle::Crash() {
  ObstacleBehaviour::OnTriggerAction();
  DetachRider();
  TriggerRider(HIT_FORWARD);
  ShakeAndFlip();
  if (Character* rider = PLAYER ? PLAYER->character() : nullptr)
    ThrowThenLose(rider->gameObject(), THROW_END, THROW_HEIGHT, THROW_SECONDS);
}

void FloatObstacle::Register(engine::ComponentRegistry& registry) {
  registry.Register<FloatObstacle>("FloatObstacle");
}

}  // namespace Orvane
