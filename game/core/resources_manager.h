#pragma once
// ResourcesManager: chooses and loads the level template of the current level (registered as
// RESOURCESMANAGER). Templates are the prefabs PATH_MAP + "Map" + i for i = 0 ... numberMaps - 1.
//
// Level k plays template k - 1 while k <= numberMaps; later levels play a template drawn from
// the engine's random source in [ignoreFirstMapRandom, numberMaps). The choice is held in
// mapLast until a win clears it, so a lost or abandoned run replays the same template and a
// restart of the application draws again. Loaded templates stay cached for the scene's life.
//
// A template that does not exist (or does not load) gives one error line and an empty result;
// so does a configuration without templates (numberMaps < 1).

#include <memory>
#include <string>
#include <vector>

#include "bases/a_resources_manager.h"
#include "engine/resources/prefab.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class ResourcesManager : public AResourcesManager {
 public:
  static constexpr const char* PATH_MAP = "Maps/";

  /// Lowest template index the draw beyond the last authored level may pick (set in data).
  int ignoreFirstMapRandom = 0;
  /// Number of templates Map0 ... (set in data; recomputed by tools/map_tool).
  int numberMaps = 0;

  /// The template of the current level (see the header comment); null when it cannot load.
  std::shared_ptr<engine::Prefab> GetMap();
  /// The template chosen for the current level; empty after a win until the next GetMap.
  const std::shared_ptr<engine::Prefab>& mapLast() const { return _mapLast; }
  void SetMapLast(std::shared_ptr<engine::Prefab> map) { _mapLast = std::move(map); }
  /// Template `num` modulo numberMaps, loaded on first use and cached; null when it cannot load.
  std::shared_ptr<engine::Prefab> _GetMap(int num);
  /// Authoring-time count of Map0, Map1, ... in the resource folder `path` and below, with `exp`
  /// the file-name pattern whose "*" stands for the number ("Map*"): the length of the
  /// unbroken run from 0. Not used at run time.
  int GetCount(const std::string& path, const std::string& exp);

  /// Base creation step, the empty cache of numberMaps entries, then registration.
  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  int ChooseTemplateIndex();

  std::shared_ptr<engine::Prefab> _mapLast;
  std::vector<std::shared_ptr<engine::Prefab>> _maps;
};

}  // namespace Orvane
