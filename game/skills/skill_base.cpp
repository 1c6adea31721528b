/*
 * Turns a skill's win count into the whole percentage that one win adds to its unlock progress.
 */
#include "game/skills/skill_base.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Orvane {

int SkillBase::ComputeAddPercentage() const {
  int wins = winAmountToUnlock;
  if (wins < 1) {
    engine::log::Error(gameObject().name() + ": winAmountToUnlock must be at least 1 (is " + std::to_string(wins) +
                       "); one win unlocks it");
    // Also keeps the division below away from zero: a count of 0 gives 100 percent.
    wins = 1;
  }
  // Single precision on purpose: 1/3 * 100 is 33.333336f, whose ceiling is 34.
  const float share = 1.0f / static_cast<float>(wins);
  const float percent = share * 100.0f;
  // Rounding up lets uneven shares still reach the goal: 6 wins give 17 each, 102 in total, where
  // 16 would stop at 96.
  return static_cast<int>(std::ceil(percent));
}

}  // namespace Orvane
