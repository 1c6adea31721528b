/*
 * Checks at creation that the rider's animator controller offers the parameters the game drives,
 * and spawns a splash when the rider touches water. A broken contract is only logged, with all
 * missing entries in one line; the game carries on.
 */
#include "game/player/character.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/player/fx_effect.h"
#include "game/player/player.h"

namespace Orvane {

namespace {

using Kind = engine::AnimatorParameterType;

// One required parameter; kindName is the text of `kind` for the error line, and the two must
// agree.
struct ContractEntry {
  const char* name;
  Kind kind;
  const char* kindName;
};

// A name added to RiderAnim is checked only once it has a row here, with the kind its callers use.
constexpr ContractEntry RIDER_CONTRACT[] = {
    {RiderAnim::HIT, Kind::Trigger, "Trigger"},         {RiderAnim::HIT_FORWARD, Kind::Trigger, "Trigger"},
    {RiderAnim::JUMP, Kind::Bool, "Bool"},              {RiderAnim::JUMP_VALUE, Kind::Int, "Int"},
    {RiderAnim::AIR_STYLE, Kind::Trigger, "Trigger"},   {RiderAnim::AIR_STYLE_VALUE, Kind::Int, "Int"},
    {RiderAnim::CHECK_SUCCESS, Kind::Bool, "Bool"},     {RiderAnim::JUMP_END, Kind::Trigger, "Trigger"},
    {RiderAnim::LAND, Kind::Trigger, "Trigger"},        {RiderAnim::WIN, Kind::Trigger, "Trigger"},
};

}  // namespace

// Walks the table, not the controller, so extra parameters are ignored. A controller that declares
// Jump as a Trigger yields "Jump (Bool)": the entry names the kind that is required.
std::vector<std::string> Character::BrokenRiderContract(const engine::AnimatorController& controller) {
  std::vector<std::string> broken;
  for (const ContractEntry& entry : RIDER_CONTRACT) {
    const int index = controller.FindParameter(engine::Animator::StringToHash(entry.name));
    // A negative index means not found; it is tested first because the cast would turn it into a
    // huge array position.
    if (index < 0 || controller.parameters[static_cast<size_t>(index)].type != entry.kind)
      broken.push_back(std::string(entry.name) + " (" + entry.kindName + ")");
  }
  return broken;
}

void Character::Awake() {
  _anim = gameObject().GetComponent<engine::Animator>();
  const engine::AnimatorController* controller = _anim ? _anim->controller().get() : nullptr;
  if (!controller) {
    engine::log::Error(gameObject().name() + ": the rider has no animator controller");
    return;
  }
  std::string broken;
  for (const std::string& entry : BrokenRiderContract(*controller)) broken += (broken.empty() ? "" : ", ") + entry;
  if (!broken.empty()) engine::log::Error(gameObject().name() + ": the rider's animator lacks " + broken);
}

void Character::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Water")) return;
  FxEffect* fx = PLAYER ? PLAYER->fxEffect.Get() : nullptr;
  if (!fx) return;
  const engine::Vec3 at = transform().position() + engine::Vec3{0, 0.5f, 0};
  // Spawn gives null when the splash template is empty, and then there is nothing to scale.
  if (engine::GameObject* splash = fx->Spawn(fx->explosionWater, at))
    splash->transform().SetLocalScale(engine::Vec3::One() * SPLASH_SCALE);
}

void Character::Register(engine::ComponentRegistry& registry) { registry.Register<Character>("Character"); }

}  // namespace Orvane
