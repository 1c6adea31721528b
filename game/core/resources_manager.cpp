/*
 * Picks the level template for the player's level and loads it on demand. GetMap returns the held
 * choice if there is one; otherwise ChooseTemplateIndex turns the level into an index and _GetMap
 * wraps that index, loads the prefab and caches it. Awake must size the cache from numberMaps
 * before the manager makes itself available to others.
 */
#include "game/core/resources_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "game/core/data_manager.h"
#include "game/core/map_templates.h"

namespace Orvane {

void ResourcesManager::Awake() {
  AResourcesManager::Awake();
  // A negative count is raised to 0 first, because cast to size_t it would ask for an enormous
  // vector.
  _maps.assign(static_cast<size_t>(std::max(numberMaps, 0)), nullptr);
  if (numberMaps > 0 && (ignoreFirstMapRandom < 0 || ignoreFirstMapRandom >= numberMaps))
    engine::log::Error("[ResourcesManager] ignoreFirstMapRandom " + std::to_string(ignoreFirstMapRandom) +
                       " is outside 0 ... " + std::to_string(numberMaps - 1) + "; the draw uses the nearest");
  SetResourcesManager(this);
}

std::shared_ptr<engine::Prefab> ResourcesManager::GetMap() {
  if (_mapLast) return _mapLast;
  if (numberMaps < 1) {
    engine::log::Error("[ResourcesManager] numberMaps is " + std::to_string(numberMaps) + ": there is no level");
    return nullptr;
  }
  // A failed load leaves _mapLast empty, so the next call chooses again, which past the authored
  // levels means a fresh draw.
  _mapLast = _GetMap(ChooseTemplateIndex());
  return _mapLast;
}

// Level k plays template k - 1; past the authored levels, a draw in [ignoreFirstMapRandom,
// numberMaps).
int ResourcesManager::ChooseTemplateIndex() {
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  const int n = level - 1;
  // With 5 maps, level 3 gives index 2 and level 6 gives 5, which goes on to the draw. Level 0
  // gives -1, which _GetMap wraps to 4.
  if (n < numberMaps) return n;
  // With 5 maps and ignoreFirstMapRandom at 7, low becomes 4, so the range still holds one
  // template.
  const int low = std::clamp(ignoreFirstMapRandom, 0, numberMaps - 1);
  return engine() ? engine()->random().Range(low, numberMaps) : low;
}

std::shared_ptr<engine::Prefab> ResourcesManager::_GetMap(int num) {
  if (numberMaps < 1) return nullptr;
  // numberMaps is a public field and may have changed since Awake; resizing keeps the loaded
  // templates whose index still fits.
  if (_maps.size() != static_cast<size_t>(numberMaps)) _maps.resize(static_cast<size_t>(numberMaps));
  // A remainder that is never negative: a damaged level counter must not index outside.
  const int idx = ((num % numberMaps) + numberMaps) % numberMaps;
  std::shared_ptr<engine::Prefab>& slot = _maps[static_cast<size_t>(idx)];
  if (slot || !engine()) return slot;
  const std::string path = std::string(PATH_MAP) + "Map" + std::to_string(idx);
  std::string error;
  // slot refers to the cache entry itself, so this assignment is what caches the prefab. A failure
  // leaves it null and is tried again on the next request.
  slot = engine()->resources().TryLoad<engine::Prefab>(path, error);
  if (!slot) engine::log::Error("[ResourcesManager] map template " + path + " does not load: " + error);
  return slot;
}

int ResourcesManager::GetCount(const std::string& path, const std::string& exp) {
  return engine() ? CountNumberedTemplates(engine()->resources(), path, exp) : 0;
}

void ResourcesManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<ResourcesManager>("ResourcesManager")
      .Field("ignoreFirstMapRandom", &ResourcesManager::ignoreFirstMapRandom)
      .Field("numberMaps", &ResourcesManager::numberMaps);
}

}  // namespace Orvane
