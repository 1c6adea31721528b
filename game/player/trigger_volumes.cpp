/*
 * Keeps a count of colliders per volume, so that Enter returns true once per visit of the whole
 * body.
 */
#include "game/player/trigger_volumes.h"

#include <algorithm>

namespace Orvane {

bool TriggerVolumes::Enter(engine::Collider& volume) {
  // Volumes destroyed meanwhile (a rebuilt level) read empty: drop them first.
  std::erase_if(_inside, [](const Inside& entry) { return !entry.volume; });
  auto entry = std::find_if(_inside.begin(), _inside.end(), [&](const Inside& e) { return e.volume == &volume; });
  if (entry != _inside.end()) {
    ++entry->colliders;
    return false;
  }
  _inside.push_back({engine::Ref<engine::Collider>(&volume), 1});
  return true;
}

void TriggerVolumes::Exit(engine::Collider& volume) {
  auto entry = std::find_if(_inside.begin(), _inside.end(), [&](const Inside& e) { return e.volume == &volume; });
  // An exit that arrives after Clear finds no entry and is ignored.
  if (entry == _inside.end()) return;
  // With two colliders inside, the first exit leaves 1 and the second removes the entry.
  if (--entry->colliders <= 0) _inside.erase(entry);
}

}  // namespace Orvane
