#include "game/player/character.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/player/fx_effect.h"
#include "game/player/player.h"

namespace Orvane {

void Character::Awake() { _anim = gameObject().GetComponent<engine::Animator>(); }

void Character::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Water")) return;
  FxEffect* fx = PLAYER ? PLAYER->fxEffect.Get() : nullptr;
  if (!fx) return;
  const engine::Vec3 at = transform().position() + engine::Vec3{0, 0.5f, 0};
  if (engine::GameObject* splash = fx->Spawn(fx->explosionWater, at))
    splash->transform().SetLocalScale(engine::Vec3::One() * SPLASH_SCALE);
}

void Character::Register(engine::ComponentRegistry& registry) { registry.Register<Character>("Character"); }

}  // namespace Orvane
