#include "game/ui/next_locked_skill.h"

#include "engine/scene/ref.h"

// The skill framework has its own folder; a build without it has no locked skills.
#if __has_include("game/skills/prediction_manager.h")
#include "game/skills/b_skill_action.h"
#include "game/skills/prediction_manager.h"
#include "game/skills/skill_base.h"
#define SR_WITH_SKILLS 1
#endif

namespace Orvane {

std::optional<NextLockedSkill> FindNextLockedSkill() {
#ifdef SR_WITH_SKILLS
  PredictionManager* predictions = PredictionManager::Instance.Get();
  if (!predictions) return std::nullopt;
  for (const auto& button : predictions->skills) {
    if (!button) continue;
    SkillBase* skill = button->skill.Get();
    engine::Ref<BSkillAction> ref = button;
    return NextLockedSkill{skill ? skill->icon : nullptr, skill ? skill->ComputeAddPercentage() : 100, [ref] {
                             if (ref) ref->UnlockSkill();
                           }};
  }
#endif
  return std::nullopt;
}

}  // namespace Orvane
