#pragma once
// SkillTornado: the jet ski spins about its vertical axis eight times within one second inside
// a tornado effect: seven quick turns (0.1 s each), then the effect stops emitting and a last
// turn eases out over 0.3 s. While the state is Tornado, floating obstacles are knocked away
// instead of ending the run. The model ends in the orientation it had at the press, plus
// whole turns.
//
// The trick's ending (the effect removed, state None, rider collider on) is handed to
// Player::StartTrick, so a touch-down that kills the spin still ends the trick.

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/skills/skill_base.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SkillTornado : public SkillBase {
 public:
  static constexpr int FAST_TURNS = 7;
  static constexpr float FAST_TURN_SECONDS = 0.1f;
  static constexpr float LAST_TURN_SECONDS = 0.3f;

  /// State Tornado, then the spin.
  void OnActivate() override;
  /// The spin (see the header comment).
  void Tornado();

  static void Register(engine::ComponentRegistry& registry);

 private:
  // The tornado effect of the running spin (empty once it is removed).
  engine::Ref<engine::GameObject> _effect;
};

}  // namespace Orvane
