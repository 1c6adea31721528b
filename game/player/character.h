#pragma once
// Character: the rider figure on the jet ski. It owns the rider's animator, through which every
// part of the game animates the rider (PLAYER->character()->anim()), and splashes when the
// rider itself falls into the water. Its creation step only looks up the animator.
//
// The animator parameters below are the contract between the game and the rider's animation
// controller; the controller asset must define every one of them.

#include <string>
#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/animation/animator.h"
#include "engine/scene/ref.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// The rider animator's parameter names and ids.
struct RiderAnim {
  static constexpr const char* HIT = "Hit";                     // trigger: bar crash
  static constexpr const char* HIT_FORWARD = "HitForward";      // trigger: floating obstacle crash
  static constexpr const char* JUMP = "Jump";                   // bool: jump skill running
  static constexpr const char* JUMP_VALUE = "JumpValue";        // int 0..3: which jump
  static constexpr const char* AIR_STYLE = "AirStyle";          // trigger: ramp boost air style
  static constexpr const char* AIR_STYLE_VALUE = "AirStyleValue";  // int 0..3: which air style
  static constexpr const char* CHECK_SUCCESS = "CheckSuccess";  // bool: minigame result
  static constexpr const char* JUMP_END = "JumpEnd";            // trigger: leaving the final ramp
  static constexpr const char* LAND = "Land";                   // trigger: final landing
  static constexpr const char* WIN = "Win";                     // trigger: successful landing
};

class Character : public OVBehaviour {
 public:
  /// Scale of the splash the rider makes in the water.
  static constexpr float SPLASH_SCALE = 2.0f;

  /// The rider's animator (on the rider's own object); null when it has none.
  engine::Animator* anim() const { return _anim.Get(); }

  /// The contract's parameters that `controller` lacks or declares with another kind, as
  /// "Name (Kind)"; empty when it keeps the whole contract.
  static std::vector<std::string> BrokenRiderContract(const engine::AnimatorController& controller);

  /// Looks up the animator (one error line when it has no controller keeping the contract); does
  /// not run the base creation step.
  void Awake() override;
  /// A "Water" volume: a splash of scale 2, 0.5 units above the rider, in the level.
  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Ref<engine::Animator> _anim;
};

}  // namespace Orvane
