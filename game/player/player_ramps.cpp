// Player: the ramp, airtime and landing sequences that the contact routing starts.

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game.h"
#include "game/core/game_feedback.h"
#include "game/core/map.h"
#include "game/player/cam.h"
#include "game/player/character.h"
#include "game/player/fx_effect.h"
#include "game/player/player.h"

namespace Orvane {

namespace {

constexpr float NOSE_UP_DEGREES = -45.0f;
constexpr float NOSE_UP_SECONDS = 0.5f;
constexpr float DESCENT_PITCH = 10.0f;
constexpr float DESCENT_SECONDS = 1.5f;
constexpr float LEVEL_SECONDS = 0.1f;
constexpr float LANDING_SPLASH_SCALE = 4.0f;
constexpr float END_JUMP_POWER = 5.0f;
constexpr float END_JUMP_SECONDS = 2.0f;
constexpr float LEFT_BEHIND_LEVEL_SECONDS = 2.0f;
constexpr float WIN_DELAY_SUCCESS = 1.0f;
constexpr float WIN_DELAY_FAILURE = 2.0f;
const engine::Vec3 FAILED_LANDING_PUSH{0, 500, 200};

// Nose up by 45 degrees about the model's own X axis, then to `then` (world angles) over
// `thenSeconds`, linear, the shortest way.
void NoseUpThen(engine::Tweens& tweens, engine::Transform& model, engine::Vec3 then, float thenSeconds) {
  engine::Ref<engine::GameObject> target(&model.gameObject());
  tweens.Rotate(model, {NOSE_UP_DEGREES, 0, 0}, NOSE_UP_SECONDS, engine::RotateMode::LocalAxisAdd)
      .OnComplete([&tweens, target, then, thenSeconds] {
        if (target)
          tweens.Rotate(target->transform(), then, thenSeconds, engine::RotateMode::Fast).SetEase(engine::Ease::Linear);
      });
}

}  // namespace

void Player::RampJump() {
  ActiveEffectWaterForward(false);
  engine::Tweens& tweens = engine()->tweens();
  tweens.KillTarget(&gameObject());
  if (engine::Transform* model = JetSki()) NoseUpThen(tweens, *model, {DESCENT_PITCH, 0, 0}, DESCENT_SECONDS);
  PlayFeedback(Feedback::Ramp);
}

void Player::LandInWater() {
  if (_checkSuccess) return SettleAfterTheLanding(true);
  // Only a contact after the jet ski was airborne is a touch-down. One made while riding (the
  // model levelling after a landing lifts it off the water for a moment) only settles it again.
  const bool touchDown = _jump;
  // Nor is settling on the water at the spawn point a touch-down the player hears.
  if (touchDown && GAME && GAME->state() == Game::States::Playing) PlayFeedback(Feedback::Splash);
  ActiveEffectWaterForward(true);
  _jump = false;
  if (!touchDown) return;
  _rampOfJump.Reset();
  engine::Transform* model = JetSki();
  if (model) {
    engine()->tweens().KillTarget(&model->gameObject());
    // The kill took the completion step of a trick still turning the model with it.
    EndTrick();
    engine()->tweens().Rotate(*model, {0, 0, 0}, LEVEL_SECONDS, engine::RotateMode::Fast).SetEase(engine::Ease::Linear);
  }
  if (!fxEffect) return;
  const engine::Vec3 at = water1 ? water1->transform().position() : transform().position();
  if (engine::GameObject* splash = fxEffect->Spawn(fxEffect->explosionWater, at))
    splash->transform().SetLocalScale(engine::Vec3::One() * LANDING_SPLASH_SCALE);
}

void Player::EndRamp() {
  if (_ending) return;
  _ending = true;
  if (GAME && GAME->menuGame) GAME->menuGame->ActiveQTE();
  ActiveEffectWaterForward(false);
  _stopMove = true;
  if (CAM) CAM->CamInEnding();
  _speed = 0;
  if (_character) _character->transform().SetParent(&transform(), true);
  if (engine::Animator* anim = RiderAnimator()) anim->SetTrigger(JUMP_END);
  if (colForCharacter) colForCharacter->SetIsTrigger(false);
  if (_colForJetSki) _colForJetSki->SetEnabled(false);
  engine::Transform* model = JetSki();
  if (model && GAME) model->SetParent(&GAME->transform(), true);

  engine::Tweens& tweens = engine()->tweens();
  Map* level = GAME ? GAME->map() : nullptr;
  if (level && level->posEnding()) {
    // The body keeps no velocity of its own while the jump carries it, so that the arc is the
    // tween's and not the tween's plus what gravity piles up meanwhile.
    if (_rb) _rb->SetVelocity(engine::Vec3::Zero());
    tweens.Jump(transform(), level->posEnding()->transform().position(), END_JUMP_POWER, 1, END_JUMP_SECONDS)
        .SetUpdate(engine::UpdateMode::Physics)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([body = _rb] {
          if (body) body->SetVelocity(engine::Vec3::Zero());
        })
        .OnComplete([self = engine::Ref<Player>(this)] {
          if (self) self->LandAtTheEndOfTheJump();
        });
  } else {
    engine::log::Error(gameObject().name() + ": the level has no PosEnding; the final jump is skipped");
  }
  if (model) NoseUpThen(tweens, *model, {0, 0, 0}, LEFT_BEHIND_LEVEL_SECONDS);
}

// The rider is at PosEnding, where the deck chair stands. A contact with it ends the jump
// before this runs; when none came (a rider knocked out of place, a chair authored beside the
// target) the landing is judged here all the same, so a run that reached the chair always ends.
void Player::LandAtTheEndOfTheJump() {
  if (_checkSuccess) return;
  engine::Animator* anim = RiderAnimator();
  CheckSuccessTransat(anim && anim->GetBool(CHECK_SUCCESS));
}

void Player::CheckSuccessTransat(bool isSuccess) {
  if (_checkSuccess) return SettleAfterTheLanding(false);
  _checkSuccess = true;
  engine()->tweens().KillTarget(&gameObject());
  Map* level = GAME ? GAME->map() : nullptr;
  if (isSuccess) {
    if (level) level->TripleGems();
    ScheduleWin(WIN_DELAY_SUCCESS, true);
  } else {
    if (fxEffect) fxEffect->Spawn(fxEffect->roundHitYellow, transform().position());
    if (_rb) _rb->AddForce(FAILED_LANDING_PUSH, engine::ForceMode::Force);
    ScheduleWin(WIN_DELAY_FAILURE, false);
  }
  if (engine::Animator* anim = RiderAnimator()) anim->SetTrigger(LAND);
}

// After the landing the rider comes down on the chair or in the water beside it (a failed
// landing's push carries it a few units on) and stays there: nothing slides it along the water
// or off its end while the win screen shows.
void Player::SettleAfterTheLanding(bool inWater) {
  if (_rb) _rb->SetVelocity(engine::Vec3::Zero());
  if (!inWater || !fxEffect || !_character) return;
  if (engine::GameObject* splash = fxEffect->Spawn(fxEffect->explosionWater, _character->transform().position()))
    splash->transform().SetLocalScale(engine::Vec3::One() * Character::SPLASH_SCALE);
}

void Player::ScheduleWin(float delay, bool multiplied) {
  InvokeCallback(
      delay,
      [this, run = _run, multiplied] {
        if (run != _run) return;  // the run was abandoned meanwhile
        if (CAM) CAM->CamInWin();
        if (multiplied)
          if (engine::Animator* anim = RiderAnimator()) anim->SetTrigger(WIN);
        if (GAME && GAME->menuWin && GAME->menuWin->multiplier) GAME->menuWin->multiplier->SetActive(multiplied);
        if (GAME) GAME->Win();
      },
      false);
}

}  // namespace Orvane
