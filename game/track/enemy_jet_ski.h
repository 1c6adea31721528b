#pragma once
// EnemyJetSki: a rival jet ski riding straight down the track at 15 units per second, slower
// than the player, so the player catches up and must steer round it. Its object also carries a
// FloatObstacle: touching it loses the run, except in a tornado, which knocks it away and
// kills it. While the game is Playing and the rival is neither dead nor stopped, every frame
// sets its velocity to (0, vy, 15): sideways motion is cancelled, gravity still acts.

#include "bases/ov_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class EnemyJetSki : public OVBehaviour {
 public:
  static constexpr float SPEED = 15.0f;
  /// Seconds of game time between Die and the removal of the rival's object.
  static constexpr float REMOVE_DELAY = 1.0f;

  /// No longer driven nor touchable; its tweens are killed and its object destroyed 1 s of
  /// game time later.
  void Die();
  /// Stops the rival where it is, for good (for wiring to a scene event; the game never calls it).
  void StopEnemy();

  bool isDead() const { return _isDead; }
  bool isStopped() const { return _stop; }

  /// Looks up the body and the collider of its own object; skips the base step.
  void Awake() override;
  /// Drives the rival while Playing.
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Collider> _collider;
  bool _isDead = false;
  bool _stop = false;
};

}  // namespace Orvane
