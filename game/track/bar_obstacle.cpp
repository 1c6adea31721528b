/*
 * Stages the crash against a bar as a fixed sequence built from the base obstacle's steps: effect,
 * detaching, animation, shake and flip, then the fall that leads to the loss.
 */
#include "game/track/bar_obstacle.h"

#include "engine/animation/animator.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/player/character.h"
#include "game/player/player.h"

namespace Orvane {

namespace {

const int HIT = engine::Animator::StringToHash(RiderAnim::HIT);
// Offset added to the rider's world position, so the effect appears above the rider wherever the
// contact happens.
const engine::Vec3 EFFECT_ABOVE_RIDER{0, 1, 0};
const engine::Vec3 FALL_END{0, -3, -5};
constexpr float FALL_HEIGHT = 2.0f;
constexpr float FALL_SECONDS = 0.75f;

}  // namespace

void BarObstacle::OnTriggerAction() {
  ObstacleBehaviour::OnTriggerAction();
  Character* rider = PLAYER ? PLAYER->character() : nullptr;
  // The position is read before DetachRider, while the rider is still where the bar met it.
  if (rider) SpawnHitEffect(rider->transform().position() + EFFECT_ABOVE_RIDER);
  DetachRider();
  TriggerRider(HIT);
  ShakeAndFlip();
  // The fall moves the object that carries the rider's animator.
  engine::Animator* anim = rider ? rider->anim() : nullptr;
  if (anim) ThrowThenLose(anim->gameObject(), FALL_END, FALL_HEIGHT, FALL_SECONDS);
}

void BarObstacle::Register(engine::ComponentRegistry& registry) { registry.Register<BarObstacle>("BarObstacle"); }

}  // namespace Orvane
