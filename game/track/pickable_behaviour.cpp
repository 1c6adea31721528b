/*
 * Keeps a pickup bobbing and spinning with two endless tweens until it is taken or destroyed. A
 * contact goes from OnTriggerEnter to the virtual OnPickAction, which a subclass extends by
 * calling the base step. Awake also finds the collider that the base step switches off.
 */
#include "game/track/pickable_behaviour.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/player/player.h"
#include "game/track/spawn_effect.h"

namespace Orvane {

namespace {

constexpr float BOB_HEIGHT = 0.5f;
constexpr float BOB_SECONDS = 1.5f;
const engine::Vec3 EFFECT_ABOVE_PLAYER{0, 1, 0};

}  // namespace

void PickableBehaviour::Awake() {
  OVBehaviour::Awake();
  engine::Transform& t = transform();
  engine()
      ->tweens()
      .To(
          // In the level's space: the pickable bobs on its spot whatever its parent does.
          engine::Ref<engine::Object>(&gameObject()), [&t] { return t.localPosition().y; },
          [&t](float y) {
            // Only y is replaced, so sideways moves made elsewhere survive.
            engine::Vec3 p = t.localPosition();
            p.y = y;
            t.SetLocalPosition(p);
          },
          t.localPosition().y + BOB_HEIGHT, BOB_SECONDS)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  Spin(rotationCycleDuration);
  _collider = gameObject().GetComponent<engine::Collider>();
}

void PickableBehaviour::Spin(float seconds) {
  // Linear, so the speed does not dip where one turn ends and the next begins.
  engine()
      ->tweens()
      .Rotate(transform(), {0, 360, 0}, seconds, engine::RotateMode::WorldAxisAdd)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void PickableBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) OnPickAction();
}

void PickableBehaviour::OnPickAction() {
  if (_collider) _collider->SetEnabled(false);
  if (Player* player = PLAYER.Get())
    SpawnEffectOn(*engine(), getVFX, player->transform(), player->transform().position() + EFFECT_ABOVE_PLAYER);
}

void PickableBehaviour::OnDestroy() {
  // The bob's lambdas hold a plain reference to the transform and must not run after it is gone.
  // The engine itself may be null here.
  if (engine::Engine* e = engine()) e->tweens().KillTarget(&gameObject());
  OVBehaviour::OnDestroy();
}

}  // namespace Orvane
