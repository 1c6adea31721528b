/*
 * Spins the model with two chained tweens inside a spawned effect. OnActivate spawns the effect
 * before StartTrick, because the ending passed there needs the reference, and only then starts the
 * spin. Each way out of Tornado goes through the player's EndTrick.
 */
#include "game/skills/skill_tornado.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "game/core/game_feedback.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/player/fx_effect.h"
#include "game/player/player.h"
#include "game/track/spawn_effect.h"

namespace Orvane {

namespace {

// Halts new particles only, so those already in the air live out their time. The search includes
// inactive children, and each system is stopped by itself.
void StopEmitting(engine::GameObject* effect) {
  if (!effect) return;
  for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->Stop(engine::StopBehavior::StopEmitting, false);
}

}  // namespace

void SkillTornado::OnActivate() {
  if (!PLAYER) return;
  Player& player = *PLAYER;
  engine::GameObject* spawned = nullptr;
  if (player.fxEffect)
    spawned = SpawnEffectOn(*engine(), player.fxEffect->tornadoFX, player.transform(), player.transform().position());
  _effect = engine::Ref<engine::GameObject>(spawned);
  // The ending holds its own copy of the reference, so it removes the effect of this spin whatever
  // _effect refers to later.
  player.StartTrick(Player::States::Tornado, [effect = _effect] {
    if (effect && effect->scene()) effect->scene()->Destroy(effect.Get());
  });
  Tornado();
}

void SkillTornado::Tornado() {
  Player& player = *PLAYER;
  if (!player.jetSkiTransform) {
    // With no model there is no tween to finish the trick, so it ends at once.
    player.EndTrick();
    return;
  }
  engine::Transform& model = player.jetSkiTransform->transform();
  PlayFeedback(Feedback::Tornado);
  engine::Tweens& tweens = engine()->tweens();
  // An older tween still turning the model would add to the spin and spoil its final orientation.
  tweens.KillTarget(&model.gameObject());
  engine::Ref<engine::GameObject> target(&model.gameObject());
  // Every loop adds a full 360 degrees, so the model faces the same way after each. Seven loops of
  // 0.1 s take 0.7 s, and the last turn of 0.3 s brings the spin to 1 s.
  tweens.Rotate(model, {0, 360, 0}, FAST_TURN_SECONDS, engine::RotateMode::WorldAxisAdd)
      .SetEase(engine::Ease::Linear)
      .SetLoops(FAST_TURNS, engine::LoopType::Restart)
      .OnComplete([&tweens, target, fx = _effect] {
        // Emission stops here rather than at the end, which gives the particles the last 0.3 s to
        // thin out before the effect is removed.
        StopEmitting(fx.Get());
        if (!target) return;
        tweens.Rotate(target->transform(), {0, 360, 0}, LAST_TURN_SECONDS, engine::RotateMode::WorldAxisAdd)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([] {
              if (PLAYER) PLAYER->EndTrick();
            });
      });
}

void SkillTornado::Register(engine::ComponentRegistry& registry) {
  RegisterSkill<SkillTornado>(registry, "SkillTornado");
}

}  // namespace Orvane
