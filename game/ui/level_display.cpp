/*
 * Caches the label in Awake and rewrites it from the data store in Refresh. OnEnable can run
 * before the store is awake, in which case Refresh writes nothing, and the repeat from Start fills
 * the number in.
 */
#include "game/ui/level_display.h"

#include <string>

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/data_manager.h"

namespace Orvane {

void LevelDisplay::Awake() {
  OVBehaviour::Awake();
  _label = gameObject().GetComponent<engine::Text>();
  if (!_label) engine::log::Error(gameObject().name() + ": a level display needs a Text on its object");
}

void LevelDisplay::OnEnable() { Refresh(); }

void LevelDisplay::Start() { Refresh(); }

void LevelDisplay::Refresh() {
  const DataManager* data = dataManager();
  if (_label && data) _label->SetText(std::to_string(data->GetLevel()));
}

void LevelDisplay::Register(engine::ComponentRegistry& registry) { registry.Register<LevelDisplay>("LevelDisplay"); }

}  // namespace Orvane
