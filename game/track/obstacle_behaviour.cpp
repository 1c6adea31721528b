/*
 * Turns tagged physics contacts into one virtual reaction and supplies the steps a crash is built
 * from. Both contact handlers call OnTriggerAction, which derived kinds override; FloatObstacle,
 * for one, calls the base version from its Crash to halt the player, then runs the helpers.
 * DetachRider has to precede ThrowThenLose there, because the throw's end point is read in the
 * space of the thrown object's parent.
 */
#include "game/track/obstacle_behaviour.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game.h"
#include "game/player/cam.h"
#include "game/player/character.h"
#include "game/player/fx_effect.h"
#include "game/player/player.h"
#include "game/track/local_jump.h"
#include "game/core/game_feedback.h"

namespace Orvane {

namespace {

constexpr float SHAKE_AMPLITUDE = 3.0f;
constexpr float SHAKE_SECONDS = 0.2f;
constexpr float FLIP_DEGREES = -180.0f;
constexpr float FLIP_SECONDS = 0.3f;

}  // namespace

void ObstacleBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) OnTriggerAction();
}

void ObstacleBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject.CompareTag("JetSki")) OnTriggerAction();
}

void ObstacleBehaviour::OnTriggerAction() {
  if (PLAYER) PLAYER->CrashPlayer();
}

void ObstacleBehaviour::SpawnHitEffect(engine::Vec3 position) const {
  Player* player = PLAYER.Get();
  if (player && player->fxEffect) player->fxEffect->Spawn(player->fxEffect->hitFX, position);
}

void ObstacleBehaviour::DetachRider() const {
  Player* player = PLAYER.Get();
  Character* rider = player ? player->character() : nullptr;
  if (rider) rider->transform().SetParent(&player->transform(), true);
}

void ObstacleBehaviour::TriggerRider(int id) const {
  Character* rider = PLAYER ? PLAYER->character() : nullptr;
  if (engine::Animator* anim = rider ? rider->anim() : nullptr) anim->SetTrigger(id);
}

void ObstacleBehaviour::ShakeAndFlip() const {
  PlayFeedback(Feedback::Crash);
  if (CAM) CAM->CamShake(SHAKE_AMPLITUDE, SHAKE_SECONDS);
  Player* player = PLAYER.Get();
  if (!player || !player->jetSkiTransform) return;
  engine()
      ->tweens()
      .Rotate(player->jetSkiTransform->transform(), {FLIP_DEGREES, 0, 0}, FLIP_SECONDS,
              engine::RotateMode::LocalAxisAdd)
      .SetEase(engine::Ease::OutSine);
}

void ObstacleBehaviour::ThrowThenLose(engine::GameObject& thrown, engine::Vec3 localEnd, float height,
                                      float seconds) const {
  // With height 6, the middle of the hop (p = 0.5) lies 4 * 6 * 0.5 * 0.5 = 6 units above the
  // straight line. The completion callback captures nothing, so it doesn't need this obstacle to
  // exist when the rider lands.
  LocalJump(engine()->tweens(), thrown.transform(), localEnd, height, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([] {
        if (GAME) GAME->Lose();
      });
}

}  // namespace Orvane
