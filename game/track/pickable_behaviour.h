#pragma once
// PickableBehaviour: the base of the collectables on the track. Idle, a pickup bobs 0.5 units
// up and down (1.5 s each way) and spins about the world vertical once per
// rotationCycleDuration seconds. A trigger contact with a collider tagged "Player" picks it
// up: its collider goes off (it cannot be taken twice) and a copy of getVFX is spawned 1 unit
// above the player, as a child of the player so that it travels with it. Subclasses add what
// the pickup pays. Pickups do not look at the game state.
//
// Destroying a pickup (taken, or with its level) kills its tweens, so none outlives it.

#include <memory>

#include "bases/ov_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/resources/prefab.h"
#include "engine/scene/ref.h"

namespace Orvane {

class PickableBehaviour : public OVBehaviour {
 public:
  /// Seconds per full turn of the idle spin.
  float rotationCycleDuration = 2.0f;
  /// The effect spawned on the player at pick-up (a prefab by resource path; may be empty).
  std::shared_ptr<engine::Prefab> getVFX;

  /// The pick-up reaction; the base switches the collider off and spawns getVFX.
  virtual void OnPickAction();

  /// Base step, the bob and the spin, then the lookup of its own collider.
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  /// Kills the pickup's tweens, then the base step.
  void OnDestroy() override;


 protected:
  PickableBehaviour() = default;
  /// Spins the pickup a full turn about the world vertical every `seconds`, forever.
  void Spin(float seconds);

  engine::Ref<engine::Collider> _collider;
};

}  // namespace Orvane
