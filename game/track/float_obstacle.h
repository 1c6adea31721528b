#pragma once
// FloatObstacle: a floating object on the track (a rival jet ski carries one too). Touched
// while riding, it throws the rider forwards over the handlebars and the jet ski flips; the run
// is lost when the rider lands, 1 s after the contact. Touched while the player's trick is the
// tornado, the obstacle itself is flung 20 units along the line from the player through it
// within 0.2 s, its colliders off (flung down the player's own lane it would be met again), and
// a rival on the same object dies; the player rides on untouched. A flung float reacts to no
// further contact.

#include "game/track/obstacle_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class FloatObstacle : public ObstacleBehaviour {
 public:
  /// The rider animator's trigger id of "HitForward".
  static const int HIT_FORWARD;

  /// The hit effect on the jet ski in both cases, then the fling (tornado) or the crash.
  void OnTriggerAction() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void FlingAway();
  void Crash();

  bool _flungAway = false;
};

}  // namespace Orvane
