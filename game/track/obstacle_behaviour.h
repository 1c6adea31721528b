#pragma once
// ObstacleBehaviour: the base of everything on the track that ends a run when the jet ski
// touches it (BarObstacle, FloatObstacle, SharkObstacle). Two contacts react, and each one
// runs the reaction once: a trigger contact with a collider tagged "Player" (the rider) and a
// solid collision with an object tagged "JetSki". No other tag reacts.
//
// The base reaction only halts the player for the rest of the run (PLAYER->CrashPlayer(),
// which StopPlayer does and which leaves the skill buttons without effect); each kind adds its crash
// and calls Game::Lose, which acts only while Playing, so a contact after the run was decided
// still plays its animation and changes no state. Obstacles hold no state and live and die
// with their level; the crash effects they spawn are children of the level.

#include "bases/ov_behaviour.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace Orvane {

class ObstacleBehaviour : public OVBehaviour {
 public:
  /// The contact reaction; the base halts the player: a crash.
  virtual void OnTriggerAction();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  ObstacleBehaviour() = default;

  // Pieces of the crash the bar and the floating obstacle share. Each does nothing when the
  // scene lacks what it touches.
  /// A copy of PLAYER's hit effect at world `position`, in the level.
  void SpawnHitEffect(engine::Vec3 position) const;
  /// Makes the rider a direct child of the Player object (keeping its world pose), so that it
  /// no longer follows the jet-ski model.
  void DetachRider() const;
  /// Sets the rider animator's trigger `id`.
  void TriggerRider(int id) const;
  /// The crash's sound and haptic, the camera shake (gain 3 for 0.2 s) and the flip of the
  /// jet-ski model, -180 degrees about its own X axis over 0.3 s.
  void ShakeAndFlip() const;
  /// Throws `thrown` (a child of the Player object) in one hop to `localEnd` in the Player's
  /// space, peaking `height` above the line, over `seconds` (linear); the game is
  /// lost when it lands.
  void ThrowThenLose(engine::GameObject& thrown, engine::Vec3 localEnd, float height, float seconds) const;
};

}  // namespace Orvane
