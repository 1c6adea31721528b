#pragma once
// The next skill a win works towards: the first button of PredictionManager's list of locked
// skills, as the win screen needs it. Empty when every skill is unlocked (or the scene has no
// skill list).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/sprite.h"

namespace Orvane {

struct NextLockedSkill {
  /// The skill's icon (shared with the resource cache).
  std::shared_ptr<engine::Sprite> icon;
  /// Percent of progress one win adds towards it.
  int addPercentage = 0;
  /// The skill's name as a string-table key; empty when the skill has none.
  std::string title;
  /// Unlocks it (which takes it out of the list); safe to call after the button is gone.
  std::function<void()> unlock;
};

/// The first locked skill, read now.
std::optional<NextLockedSkill> FindNextLockedSkill();

}  // namespace Orvane
