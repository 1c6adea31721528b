/*
 * Plays the rider's leap as one tween on the animator's transform, while the jet ski itself is not
 * moved. OnActivate takes the state that locks out other skills, and the tween's completion gives
 * it back.
 */
#include "game/skills/skill_jump.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "game/core/game_feedback.h"
#include "game/player/character.h"
#include "game/player/player.h"
#include "game/track/local_jump.h"

namespace Orvane {

const int SkillJump::JUMP = engine::Animator::StringToHash(RiderAnim::JUMP);
const int SkillJump::JUMP_VALUE = engine::Animator::StringToHash(RiderAnim::JUMP_VALUE);

void SkillJump::OnActivate() {
  if (!PLAYER) return;
  PLAYER->SetState(Player::States::Jump);
  Jump();
}

void SkillJump::Jump() {
  Character* rider = PLAYER ? PLAYER->character() : nullptr;
  engine::Animator* anim = rider ? rider->anim() : nullptr;
  if (!anim) {
    // Without an animator no tween will run to release the state, so it is released here;
    // otherwise every later press would be refused.
    PLAYER->SetState(Player::States::None);
    return;
  }
  PlayFeedback(Feedback::Jump);
  anim->SetBool(JUMP, true);
  anim->SetInteger(JUMP_VALUE, engine()->random().Range(0, 4));
  // The target is a local position, so the rider comes down on its seat however far the jet ski
  // has travelled meanwhile. The completion checks both references again, since either object may
  // be gone a second later.
  LocalJump(engine()->tweens(), anim->transform(), engine::Vec3::Zero(), HEIGHT, SECONDS)
      .SetEase(engine::Ease::Linear)
      .OnComplete([rider = engine::Ref<engine::Animator>(anim)] {
        if (PLAYER) PLAYER->SetState(Player::States::None);
        if (rider) rider->SetBool(JUMP, false);
      });
}

void SkillJump::Register(engine::ComponentRegistry& registry) { RegisterSkill<SkillJump>(registry, "SkillJump"); }

}  // namespace Orvane
