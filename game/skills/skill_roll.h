#pragma once
// SkillRoll: the jet ski turns a full barrel roll about its forward axis, with the rider's
// collider off for the whole roll. On the water the player also dives 1.5 units under its
// riding height and comes back (0.5 s each way) while dashing 10 units forward in the first
// 0.5 s, and the roll takes 1 s; in the air it only rolls, in 0.5 s. The riding height is the
// world height of this skill's own object at the press (the player's, when it sits on it).
//
// The roll's ending (state None, rider collider on) is handed to Player::StartTrick, so a
// touch-down that kills the roll's tween still ends the trick.

#include "game/skills/skill_base.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SkillRoll : public SkillBase {
 public:
  static constexpr float DIVE_DEPTH = 1.5f;
  static constexpr float DIVE_SECONDS = 0.5f;
  static constexpr float DASH_DISTANCE = 10.0f;
  static constexpr float WATER_ROLL_SECONDS = 1.0f;
  static constexpr float AIR_ROLL_SECONDS = 0.5f;

  /// State Roll, then the roll.
  void OnActivate() override;
  /// The roll (see the header comment).
  void DoBarrelRoll();

  static void Register(engine::ComponentRegistry& registry);

 private:
  void DiveAndDash(float ridingHeight);
};

}  // namespace Orvane
