/*
 * Looks up the level's reference points once at creation, measures the track from them on request,
 * and keeps the finale's bonus apart from the diamonds already paid in.
 */
#include "game/core/map.h"

#include <algorithm>
#include <limits>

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

float Map::trackLength() const {
  if (!_spawnPoint || !_posEnding) return 0;
  return _posEnding->transform().position().z - _spawnPoint->transform().position().z;
}

void Map::TripleGems() {
  constexpr long long low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  // The 3LL makes the product long long, so it cannot overflow before the clamp brings it back
  // into int range.
  const int tripled = static_cast<int>(std::clamp(3LL * currentGems, low, high));
  // With 5 diamonds, tripled is 15 and the bonus 10, so gemsPaidIn() remains 5.
  _finaleBonus += tripled - currentGems;
  currentGems = tripled;
}

void Map::Register(engine::ComponentRegistry& registry) {
  registry.Register<Map>("Map").Field("currentGems", &Map::currentGems);
}

}  // namespace Orvane
