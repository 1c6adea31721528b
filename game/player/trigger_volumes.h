#pragma once
// TriggerVolumes: the trigger volumes a compound body is inside. The physics reports enters and
// exits per collider, so a body whose colliders (the jet ski and its rider) cross one volume
// one after the other hears of it once per collider; counting the colliders inside each volume
// lets the body react once, when its first collider enters.

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/ref.h"

namespace Orvane {

class TriggerVolumes {
 public:
  /// One more of the body's colliders is inside `volume`; true when it is the first.
  bool Enter(engine::Collider& volume);
  /// One of the body's colliders left `volume`.
  void Exit(engine::Collider& volume);
  /// Forgets every volume (the body was moved away from all of them).
  void Clear() { _inside.clear(); }

 private:
  struct Inside {
    engine::Ref<engine::Collider> volume;
    int colliders = 0;
  };
  std::vector<Inside> _inside;
};

}  // namespace Orvane
