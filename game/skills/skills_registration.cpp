/*
 * Makes the skill components known to the registry, each through its own static Register.
 * SkillBase has no entry, because the four tricks register its shared fields under their own type
 * names through RegisterSkill.
 */
#include "game/skills/skills_registration.h"

#include "engine/resources/field_registry.h"
#include "game/skills/b_skill_action.h"
#include "game/skills/prediction_manager.h"
#include "game/skills/skill_jump.h"
#include "game/skills/skill_ramp_boost.h"
#include "game/skills/skill_roll.h"
#include "game/skills/skill_tornado.h"

namespace Orvane {

void RegisterSkillsComponents(engine::ComponentRegistry& registry) {
  SkillJump::Register(registry);
  SkillRampBoost::Register(registry);
  SkillRoll::Register(registry);
  SkillTornado::Register(registry);
  BSkillAction::Register(registry);
  PredictionManager::Register(registry);
}

}  // namespace Orvane
