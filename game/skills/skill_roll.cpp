#include "game/skills/skill_roll.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "game/core/game_feedback.h"
#include "engine/scene/game_object.h"
#include "game/player/player.h"

namespace Orvane {

namespace {

enum class Axis { Y, Z };

float& Component(engine::Vec3& v, Axis axis) { return axis == Axis::Y ? v.y : v.z; }

// A tween of one world axis of `t`'s position, for the moves that must leave the other axes to
// the physics and the steering.
engine::Tween MoveAxis(engine::Tweens& tweens, engine::Transform& t, Axis axis, float to, float seconds) {
  return tweens.To(
      engine::Ref<engine::Object>(&t.gameObject()),
      [&t, axis] {
        engine::Vec3 p = t.position();
        return Component(p, axis);
      },
      [&t, axis](float v) {
        engine::Vec3 p = t.position();
        Component(p, axis) = v;
        t.SetPosition(p);
      },
      to, seconds);
}

}  // namespace

void SkillRoll::OnActivate() {
  if (!PLAYER) return;
  PLAYER->StartTrick(Player::States::Roll, nullptr);
  DoBarrelRoll();
}

void SkillRoll::DoBarrelRoll() {
  Player& player = *PLAYER;
  engine()->tweens().KillTarget(&player.gameObject());
  PlayFeedback(Feedback::Roll);
  if (player.colForCharacter) player.colForCharacter->SetEnabled(false);
  float seconds = AIR_ROLL_SECONDS;
  if (!player.jump()) {
    DiveAndDash(transform().position().y);
    seconds = WATER_ROLL_SECONDS;
  }
  if (!player.jetSkiTransform) {
    player.EndTrick();
    return;
  }
  engine()
      ->tweens()
      .Rotate(player.jetSkiTransform->transform(), {0, 0, 360}, seconds, engine::RotateMode::LocalAxisAdd)
      .OnComplete([] {
        if (PLAYER) PLAYER->EndTrick();
      });
}

void SkillRoll::DiveAndDash(float ridingHeight) {
  engine::Tweens& tweens = engine()->tweens();
  engine::Transform& body = PLAYER->transform();
  MoveAxis(tweens, body, Axis::Y, ridingHeight - DIVE_DEPTH, DIVE_SECONDS)
      .OnComplete([&tweens, target = PLAYER, ridingHeight] {
        if (target) MoveAxis(tweens, target->transform(), Axis::Y, ridingHeight, DIVE_SECONDS);
      });
  MoveAxis(tweens, body, Axis::Z, body.position().z + DASH_DISTANCE, DIVE_SECONDS).SetEase(engine::Ease::Linear);
}

void SkillRoll::Register(engine::ComponentRegistry& registry) { RegisterSkill<SkillRoll>(registry, "SkillRoll"); }

}  // namespace Orvane
