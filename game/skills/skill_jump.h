#pragma once
// SkillJump: the rider leaps 5 units off the jet ski and lands back on its seat one second
// later, with one of four jump animations. It works on the water and in the air. State Jump
// from the press until the rider is back on the seat.

#include "game/skills/skill_base.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SkillJump : public SkillBase {
 public:
  /// Rider animator ids of the bool "Jump" and the int "JumpValue" (0 ... 3).
  static const int JUMP;
  static const int JUMP_VALUE;
  static constexpr float SECONDS = 1.0f;
  static constexpr float HEIGHT = 5.0f;

  /// State Jump, then the leap.
  void OnActivate() override;
  /// "Jump" on with a random variant, one hop of the rider back to its seat, then state None
  /// and "Jump" off.
  void Jump();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
