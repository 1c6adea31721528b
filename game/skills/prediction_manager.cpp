/*
 * Keeps one manager reachable through Instance and drops buttons from its list by identity.
 */
#include "game/skills/prediction_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/skills/b_skill_action.h"

namespace Orvane {

void PredictionManager::Awake() {
  OVBehaviour::Awake();
  // The return below keeps a duplicate from taking over Instance while its object waits to be
  // destroyed.
  if (Instance && Instance.Get() != this) {
    engine::log::Warning("A singleton can only be instantiated once!");
    scene()->Destroy(&gameObject());
    return;
  }
  Instance = engine::Ref<PredictionManager>(this);
}

void PredictionManager::OnDestroy() {
  OVBehaviour::OnDestroy();
  // A duplicate is destroyed too, and must not clear the reference to the manager that stays.
  if (Instance.Get() == this) Instance.Reset();
}

void PredictionManager::Remove(const BSkillAction* button) {
  // The remaining buttons keep their order, so the next one to unlock moves to the front.
  std::erase_if(skills, [button](const engine::Ref<BSkillAction>& s) { return s.Get() == button; });
}

void PredictionManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<PredictionManager>("PredictionManager").Field("skills", &PredictionManager::skills);
}

}  // namespace Orvane
