#pragma once
// FirstBarHint: in the player's first levels, the first bar of each run comes with "Tap to
// jump!" above the jump button, shown when the bar is a little more than a second of riding
// ahead on the jet ski's line and hidden once the jet ski is past it. The ride goes on: halting
// for a lesson is the "Tutorial" sample's, whose players get no such hint. It sits on the
// in-game screen, so it only looks at the track while a run is shown.

#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/scene/ref.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class Map;
class SkillHint;

class FirstBarHint : public OVBehaviour {
 public:
  /// The hint is given in levels 1 ... FIRST_LEVELS.
  static constexpr int FIRST_LEVELS = 3;
  /// Seconds of riding ahead at which the bar's hint shows.
  static constexpr float SECONDS_AHEAD = 1.6f;
  static constexpr const char* TEXT = "Tap to jump!";

  /// The hint shown above the jump button (set in data).
  engine::Ref<SkillHint> hint;

  void Update() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  /// A new level copy is a new run: learn its bars and show the hint again.
  void StartRun(Map& map);
  /// The nearest bar ahead on the jet ski's line within `reach`, or null.
  const engine::Collider* BarAhead(float x, float z, float reach) const;

  engine::Ref<Map> _run;
  std::vector<engine::Ref<engine::Collider>> _bars;
  bool _given = false;
  float _passedAt = 0;  // the jet ski's z beyond which the bar is behind it
};

}  // namespace Orvane
