/*
 * Watches the run each frame and shows the jump hint once per level copy. StartRun collects the
 * bars' colliders when the map changes, BarAhead picks the nearest within reach, and the hint is
 * hidden once the jet ski passes the stored z.
 */
#include "game/ui/first_bar_hint.h"

#include <algorithm>

#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/player/player.h"
#include "game/track/bar_obstacle.h"
#include "game/ui/skill_hint.h"

namespace Orvane {

void FirstBarHint::Update() {
  if (!hint || !GAME || !PLAYER || !DATAMANAGER) return;
  Map* map = GAME->map();
  if (!map || GAME->state() != Game::States::Playing || GAME->ABTutorial() ||
      DATAMANAGER->GetLevel() > FIRST_LEVELS) {
    if (!hint->shownKey().empty()) hint->Hide();
    return;
  }
  if (_run.Get() != map) StartRun(*map);
  const engine::Vec3 at = PLAYER->transform().position();
  if (!_given) {
    // The starting speed is the floor, so a slow or halted jet ski still looks ahead; at speed 20
    // the reach is 32 units.
    const float reach = std::max(PLAYER->speed(), Player::INITIAL_SPEED) * SECONDS_AHEAD;
    if (const engine::Collider* bar = BarAhead(at.x, at.z, reach)) {
      _given = true;
      // One unit past the bar's far edge: a bar ending at z 50 keeps the hint until z exceeds 51.
      _passedAt = bar->bounds().max.z + 1;
      hint->ShowBy(0, TEXT);
    }
  } else if (!hint->shownKey().empty() && at.z > _passedAt) {
    hint->Hide();
  }
}

void FirstBarHint::StartRun(Map& map) {
  _run = &map;
  _given = false;
  _bars.clear();
  for (BarObstacle* bar : map.gameObject().GetComponentsInChildren<BarObstacle>())
    for (engine::Collider* collider : bar->gameObject().GetComponentsInChildren<engine::Collider>()) _bars.emplace_back(collider);
  hint->Hide();
}

const engine::Collider* FirstBarHint::BarAhead(float x, float z, float reach) const {
  const engine::Collider* nearest = nullptr;
  for (const engine::Ref<engine::Collider>& bar : _bars) {
    if (!bar || !bar->enabled()) continue;
    const engine::Aabb box = bar->bounds();
    // The near edge must lie between z and z + reach: from z 100 with reach 32, a bar starting at
    // 131 counts, one at 133 does not.
    if (x < box.min.x || x > box.max.x || box.min.z < z || box.min.z > z + reach) continue;
    if (!nearest || box.min.z < nearest->bounds().min.z) nearest = bar.Get();
  }
  return nearest;
}

void FirstBarHint::Register(engine::ComponentRegistry& registry) {
  registry.Register<FirstBarHint>("FirstBarHint").Field("hint", &FirstBarHint::hint);
}

}  // namespace Orvane
