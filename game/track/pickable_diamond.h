#pragma once
// PickableDiamond: the diamond on the track. Picked up, it pays `value` diamonds into the Gem
// balance at once and counts them in the level's currentGems (what a lost or abandoned run
// takes back, a passed finale triples and the win screen pays again), then spins fast, flies
// to where the rider is at that moment in 0.1 s and shrinks away, and its object is destroyed
// when the shrink ends.

#include "game/track/pickable_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class PickableDiamond : public PickableBehaviour {
 public:
  /// Seconds of the fly-in and of the shrink.
  static constexpr float FLY_IN_SECONDS = 0.1f;

  /// Diamonds this pickup pays (set in data).
  int value = 0;

  /// The base reaction, the payment and the count, then the fly-in and the removal.
  void OnPickAction() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void FlyIntoRider();
};

}  // namespace Orvane
