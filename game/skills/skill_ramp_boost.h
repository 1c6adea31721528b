#pragma once
// SkillRampBoost: a style trick in the air after a ramp, with one of four air-style
// animations. It arms a speed boost that fires at the next touch-down on the water (the
// player's landing sets the state back to None and boosts). Pressed on the water it does
// nothing at all.

#include "game/skills/skill_base.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SkillRampBoost : public SkillBase {
 public:
  /// Rider animator ids of the trigger "AirStyle" and the int "AirStyleValue" (0 ... 3).
  static const int AIR_STYLE;
  static const int AIR_STYLE_VALUE;

  /// In the air: state RampBoost, then the air trick. On the water: nothing.
  void OnActivate() override;
  /// "AirStyle" with a random variant, and the boost armed for the landing.
  void DoRampJump();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
