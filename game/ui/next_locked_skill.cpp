/*
 * Takes the first non-null button of the locked-skill list and packs what the win screen needs
 * into a value; nothing is cached, so a call after an unlock sees the changed list.
 */
#include "game/ui/next_locked_skill.h"

#include "engine/scene/ref.h"

#include "game/skills/b_skill_action.h"
#include "game/skills/prediction_manager.h"
#include "game/skills/skill_base.h"

namespace Orvane {

std::optional<NextLockedSkill> FindNextLockedSkill() {
  PredictionManager* predictions = PredictionManager::Instance.Get();
  if (!predictions) return std::nullopt;
  for (const auto& button : predictions->skills) {
    if (!button) continue;
    SkillBase* skill = button->skill.Get();
    engine::Ref<BSkillAction> ref = button;
    // A button without a skill gets a share of 100, so one win fills the bar.
    return NextLockedSkill{.icon = skill ? skill->icon : nullptr,
                           .addPercentage = skill ? skill->ComputeAddPercentage() : 100,
                           .title = skill ? skill->title : std::string(),
                           .unlock = [ref] {
                             if (ref) ref->UnlockSkill();
                           }};
  }
  return std::nullopt;
}

}  // namespace Orvane
