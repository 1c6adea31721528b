#pragma once
// PredictionManager: the scene singleton holding the skill buttons that are still locked, in
// the order wins unlock them (set in data with every skill button; each button takes itself
// out when it is unlocked). Its first element is the next skill a win works towards; the win
// screen reads it. A second manager logs "A singleton can only be instantiated once!" and
// destroys its own object; the first one stays.

#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/scene/ref.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class BSkillAction;

class PredictionManager : public OVBehaviour {
 public:
  /// The live manager, or empty.
  static inline engine::Ref<PredictionManager> Instance;

  /// The locked skill buttons in unlock order.
  std::vector<engine::Ref<BSkillAction>> skills;

  /// Takes `button` out of the list; nothing when it is not there.
  void Remove(const BSkillAction* button);

  /// Base step, then becomes Instance (or removes itself when one lives).
  void Awake() override;
  /// Base step, then clears Instance when it is this manager.
  void OnDestroy() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
