/*
 * Drives a rival by rewriting its body's velocity each frame until one of two latches, dead or
 * stopped, ends that. Nothing here clears either latch. Awake fetches the body and collider that
 * the other methods use, and each use tolerates an empty reference.
 */
#include "game/track/enemy_jet_ski.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game.h"

namespace Orvane {

void EnemyJetSki::Awake() {
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  _collider = gameObject().GetComponent<engine::Collider>();
}

void EnemyJetSki::Update() {
  if (!GAME || GAME->state() != Game::States::Playing || _isDead || _stop) return;
  if (engine::Rigidbody* rb = _rb.Get()) rb->SetVelocity({0, rb->velocity().y, SPEED});
}

void EnemyJetSki::Die() {
  if (_isDead) return;  // a second contact of the same knock-away
  _isDead = true;
  if (_collider) _collider->SetEnabled(false);
  // The delay outlasts the 0.2 s fling that FloatObstacle starts just before calling Die.
  InvokeCallback(
      REMOVE_DELAY,
      [this] {
        engine()->tweens().KillTarget(&gameObject());
        scene()->Destroy(&gameObject());
      },
      false);
}

void EnemyJetSki::StopEnemy() {
  _stop = true;
  if (_rb) _rb->SetVelocity(engine::Vec3::Zero());
}

void EnemyJetSki::Register(engine::ComponentRegistry& registry) {
  registry.Register<EnemyJetSki>("EnemyJetSki");
}

}  // namespace Orvane
