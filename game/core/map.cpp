#include "game/core/map.h"

#include "bases/ov_game_object_extensions.h"
#include "engine/resources/field_registry.h"

namespace Orvane {

void Map::Awake() {
  OVBehaviour::Awake();
  engine::GameObject& root = gameObject();
  _spawnPoint = OvGameObjectExtensions::GetChildGameObjectByName(root, SPAWN_POINT, true);
  engine::GameObject* finalZone = OvGameObjectExtensions::GetChildGameObjectByName(root, FINAL_ZONE, true);
  _posEnding = finalZone ? OvGameObjectExtensions::GetChildGameObjectByNameRec(*finalZone, POS_ENDING, true) : nullptr;
}

void Map::Register(engine::ComponentRegistry& registry) {
  registry.Register<Map>("Map").Field("currentGems", &Map::currentGems);
}

}  // namespace Orvane
