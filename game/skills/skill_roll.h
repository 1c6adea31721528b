#pragma once
// SkillRoll: the jet ski turns a full barrel roll about its forward axis, with the rider's
// collider off for the whole roll. On the water the player also dives 1.5 units under its
// riding height and comes back (0.5 s each way) while dashing 10 units forward in the first
// 0.5 s, and the roll takes 1 s; in the air it only rolls, in 0.5 s. The riding height is the
// world height of this skill's own object at the press (the player's, when it sits on it).
//
// What the player sees of a roll on the water: the jet ski's meshes (the model's child "Craft")
// and the rider, on the body that dives, hop straight up by the dive's depth plus ROLL_HOP on
// the dive's own curve, so they roll above the surface in sight instead of under the opaque sea;
// the body and its colliders dive all the same (the rider's is off for the roll).
//
// The roll's ending (state None, rider collider on, the model back at its height) is handed
// to Player::StartTrick, so a touch-down that kills the roll's tweens still ends the trick.

#include "engine/tween/tween.h"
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
  /// How far above the riding height the model rolls, at the dive's deepest.
  static constexpr float ROLL_HOP = 2.2f;

  /// State Roll, then the roll.
  void OnActivate() override;
  /// The roll (see the header comment).
  void DoBarrelRoll();
  /// Keeps what is seen of the jet ski lifted straight up while it hops.
  void LateUpdate() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void DiveAndDash(float ridingHeight);
  void HopOverTheDive();
  void LiftWhatIsSeen(float height);
  void LandTheHop();

  float _lift = 0;
  engine::Tween _hop;
};

}  // namespace Orvane
