/*
 * Keeps a gem label over the rider and raises its number when the run's count grows. Show
 * remembers the current map, writes the first number and activates the object; from then on
 * LateUpdate does the work. That remembered map ties the label to one level: once GAME holds
 * another map or none, the object deactivates itself. The number already counted to, kept in
 * _shown, decides whether a new count starts.
 */
#include "game/track/finale_count.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/player/character.h"
#include "game/player/player.h"

namespace Orvane {
namespace {

const engine::Camera* LiveCamera(const engine::Scene& scene) {
  for (const engine::Camera* camera : scene.FindAll<engine::Camera>())
    if (camera->enabled()) return camera;
  return nullptr;
}

}  // namespace

void FinaleCount::Show() {
  Map* map = GAME ? GAME->map() : nullptr;
  if (!map) return;
  _map = map;
  _shown = map->currentGems;
  Write(_shown, true);
  gameObject().SetActive(true);
  FollowRider();
  Pop();
}

void FinaleCount::LateUpdate() {
  Map* map = _map.Get();
  if (!map || !GAME || GAME->map() != map) {
    gameObject().SetActive(false);
    return;
  }
  FollowRider();
  // Growth during a running count waits for it to end, then starts another from the last target.
  if (map->currentGems > _shown && !_counter.IsAlive()) CountUpTo(map->currentGems);
}

void FinaleCount::FollowRider() {
  Player* player = PLAYER.Get();
  const engine::Camera* camera = LiveCamera(engine()->scene());
  if (!player || !camera || !label) return;
  const engine::Transform& rider = player->character() ? player->character()->transform() : player->transform();
  const engine::Vec3 p = camera->WorldToViewportPoint(rider.position() + ABOVE_RIDER);
  // Behind the camera the projection mirrors; keep the label in the middle then.
  const engine::Vec2 at = p.z > 0 ? engine::Vec2{std::clamp(p.x, MARGIN.x, 1 - MARGIN.x),
                                                 std::clamp(p.y, MARGIN.y, 1 - MARGIN.y)}
                                  : engine::Vec2{0.5f, 0.6f};
  label->SetAnchorMin(at);
  label->SetAnchorMax(at);
  label->SetAnchoredPosition({0, 0});
}

void FinaleCount::CountUpTo(int gems) {
  const int from = _shown;
  // Stored before the tween runs: going from 17 to 51, this is 51 at once while the label still
  // climbs, so LateUpdate sees no further growth.
  _shown = gems;
  engine::Ref<engine::Text> label(count.Get());
  _counter = engine()->tweens().Counter(
      engine::Ref<engine::Object>(&gameObject()),
      [label](const std::string& number) {
        if (label) label->SetText(number);
      },
      from, gems, COUNT_SECONDS);
  Pop();
}

void FinaleCount::Pop() {
  if (!label) return;
  engine::Transform& t = label->transform();
  // Ends an unfinished pop, which would otherwise keep writing the scale reset below.
  engine()->tweens().KillTarget(&t.gameObject());
  t.SetLocalScale({0.6f, 0.6f, 0.6f});
  engine()->tweens().Scale(t, {1, 1, 1}, POP_SECONDS).SetEase(engine::Ease::OutBack);
}

void FinaleCount::Write(int gems, bool multiplier) {
  if (count) count->SetText(std::to_string(gems) + (multiplier ? " \u00D73" : ""));
}

void FinaleCount::Register(engine::ComponentRegistry& registry) {
  registry.Register<FinaleCount>("FinaleCount").Field("label", &FinaleCount::label).Field("count", &FinaleCount::count);
}

}  // namespace Orvane
