#include "game/skills/skill_roll.h"

#include <vector>

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/game_feedback.h"
#include "game/player/character.h"
#include "game/player/player.h"

namespace Orvane {

namespace {

enum class Axis { Y, Z };

// Returns a reference into v, so the caller can both read and write the chosen axis.
float& Component(engine::Vec3& v, Axis axis) { return axis == Axis::Y ? v.y : v.z; }

// A tween of one world axis of `t`'s position, for the moves that must leave the other axes to
// the physics and the steering.
engine::Tween MoveAxis(engine::Tweens& tweens, engine::Transform& t, Axis axis, float to, float seconds) {
  // Each step reads the current position and replaces one component, so the dive and the dash can
  // run together without undoing each other. The tween is tied to the object, so KillTarget on
  // that object ends it.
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

// What the player sees of the jet ski and moves without its colliders: the model's "Craft"
// (its meshes) and the rider while it sits on the model (its collider is off for the roll).
std::vector<engine::Transform*> SeenOfTheJetSki() {
  std::vector<engine::Transform*> seen;
  Player* player = OVBehaviour::PLAYER.Get();
  if (!player || !player->jetSkiTransform) return seen;
  engine::Transform& model = player->jetSkiTransform->transform();
  if (engine::Transform* craft = model.Find("Craft")) seen.push_back(craft);
  Character* rider = player->character();
  if (rider && rider->transform().parent() == &model) seen.push_back(&rider->transform());
  return seen;
}

}  // namespace

void SkillRoll::OnActivate() {
  if (!PLAYER) return;
  engine::Ref<SkillRoll> self(this);
  PLAYER->StartTrick(Player::States::Roll, [self] {
    if (self) self->LandTheHop();
  });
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
  if (!player.jump()) HopOverTheDive();
  engine()
      ->tweens()
      .Rotate(player.jetSkiTransform->transform(), {0, 0, 360}, seconds, engine::RotateMode::LocalAxisAdd)
      .OnComplete([] {
        if (PLAYER) PLAYER->EndTrick();
      });
}

// From a riding height of 0.5 the body sinks to -1 and returns to 0.5, while z goes from 100 to
// 110. The two legs last 1 s together, the same as the water roll.
void SkillRoll::DiveAndDash(float ridingHeight) {
  engine::Tweens& tweens = engine()->tweens();
  engine::Transform& body = PLAYER->transform();
  MoveAxis(tweens, body, Axis::Y, ridingHeight - DIVE_DEPTH, DIVE_SECONDS)
      .OnComplete([&tweens, target = PLAYER, ridingHeight] {
        // The way up starts only after the way down completes, and only if the player still
        // exists.
        if (target) MoveAxis(tweens, target->transform(), Axis::Y, ridingHeight, DIVE_SECONDS);
      });
  MoveAxis(tweens, body, Axis::Z, body.position().z + DASH_DISTANCE, DIVE_SECONDS).SetEase(engine::Ease::Linear);
}

void SkillRoll::HopOverTheDive() {
  engine::Tweens& tweens = engine()->tweens();
  engine::Ref<SkillRoll> self(this);
  engine::Ref<engine::Object> target(&gameObject());
  auto lift = [self] { return self ? self->_lift : 0.0f; };
  auto setLift = [self](float h) {
    if (self) self->_lift = h;
  };
  _hop = tweens.To(target, lift, setLift, DIVE_DEPTH + ROLL_HOP, DIVE_SECONDS).OnComplete([&tweens, self, target, lift, setLift] {
    if (self) self->_hop = tweens.To(target, lift, setLift, 0, DIVE_SECONDS);
  });
}

// After the tweens: the physics step levels the model's roll and the roll's tween turns it
// again, so only now is its rotation the one drawn.
void SkillRoll::LateUpdate() {
  if (_hop.IsAlive()) LiftWhatIsSeen(_lift);
}

// Straight up in the world, whichever way the roll has turned the model they hang from.
void SkillRoll::LiftWhatIsSeen(float height) {
  _lift = height;
  if (!PLAYER || !PLAYER->jetSkiTransform) return;
  const engine::Vec3 up = PLAYER->jetSkiTransform->transform().rotation().Inverse() * engine::Vec3{0, height, 0};
  for (engine::Transform* shown : SeenOfTheJetSki()) shown->SetLocalPosition(up);
}

// A roll cut short (a touch-down, a ramp) leaves what is seen where the hop had taken it.
void SkillRoll::LandTheHop() {
  _hop.Kill();
  LiftWhatIsSeen(0);
}

void SkillRoll::Register(engine::ComponentRegistry& registry) { RegisterSkill<SkillRoll>(registry, "SkillRoll"); }

}  // namespace Orvane
