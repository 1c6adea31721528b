/*
 * Starts the air trick and arms the boost, with no tween or timer of its own. State RampBoost
 * therefore outlasts this code and blocks other skills until the landing ends it.
 */
#include "game/skills/skill_ramp_boost.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "game/core/game_feedback.h"
#include "game/player/character.h"
#include "game/player/player.h"

namespace Orvane {

const int SkillRampBoost::AIR_STYLE = engine::Animator::StringToHash(RiderAnim::AIR_STYLE);
const int SkillRampBoost::AIR_STYLE_VALUE = engine::Animator::StringToHash(RiderAnim::AIR_STYLE_VALUE);

void SkillRampBoost::OnActivate() {
  // This check comes before SetState: on the water no landing would follow to release the state.
  if (!PLAYER || !PLAYER->jump()) return;
  PLAYER->SetState(Player::States::RampBoost);
  DoRampJump();
}

void SkillRampBoost::DoRampJump() {
  Character* rider = PLAYER->character();
  if (engine::Animator* anim = rider ? rider->anim() : nullptr) {
    anim->SetTrigger(AIR_STYLE);
    anim->SetInteger(AIR_STYLE_VALUE, engine()->random().Range(0, 4));
  }
  PlayFeedback(Feedback::AirStyle);
  // Armed even when there is no rider animator, since the boost does not depend on the animation.
  PLAYER->SetIsBoostReady(true);
}

void SkillRampBoost::Register(engine::ComponentRegistry& registry) {
  RegisterSkill<SkillRampBoost>(registry, "SkillRampBoost");
}

}  // namespace Orvane
