#pragma once
// Map: the component at the root of every level template, and so of the level instance of a
// run (GAME->map()). At creation it finds its two reference points: "SpawnPoint", a direct
// child, where each run starts, and "PosEnding", at any depth below the direct child
// "_FinalZone", where the final jump lands. A missing one is logged by the lookup
// ("<map> do not have object <name>") and left empty.
//
// currentGems counts the diamonds of the run on this copy; every run starts on a fresh copy,
// so it starts at 0. Pickups pay each diamond into the balance as they count it; the tripling
// of a passed finale is paid only by the win screen, so gemsPaidIn() (what a loss or an
// abandoned run may take back) leaves that bonus out. Effects spawned during a run are
// parented to the map so that they vanish with the level.

#include "bases/ov_behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class Map : public OVBehaviour {
 public:
  static constexpr const char* SPAWN_POINT = "SpawnPoint";
  static constexpr const char* FINAL_ZONE = "_FinalZone";
  static constexpr const char* POS_ENDING = "PosEnding";

  /// Where a run starts; null when the template lacks it.
  engine::GameObject* spawnPoint() const { return _spawnPoint.Get(); }
  /// Where the final jump lands; null when the template lacks it.
  engine::GameObject* posEnding() const { return _posEnding.Get(); }
  /// Units along +Z from the spawn point to the ending position (0 without either).
  float trackLength() const;

  /// Diamonds collected in this run (pickups add, a passed finale triples).
  int currentGems = 0;
  /// Triples currentGems (saturating at the int range); the bonus is not paid in yet.
  void TripleGems();
  /// What the run has paid into the balance: currentGems without the finale's bonus.
  int gemsPaidIn() const { return currentGems - _finaleBonus; }

  /// Base creation step, then the lookups of the spawn point and the ending position.
  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Ref<engine::GameObject> _spawnPoint;
  engine::Ref<engine::GameObject> _posEnding;
  int _finaleBonus = 0;
};

}  // namespace Orvane
