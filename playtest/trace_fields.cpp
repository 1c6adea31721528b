/*
 * Supplies the fields of a play-test trace as a table that pairs each key with a function writing
 * its value. A writer looks up the live game objects afresh on each call and puts out exactly one
 * JSON value, so a key is never left without one. Most write null when the object they read is
 * missing, which lets a trace run through loading, menus and play alike. Game, map and camera
 * lookups go through small shared helpers.
 */
#include "playtest/trace_fields.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "bases/text_entry_keyboard.h"
#include "bases/type_name.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/track/enemy_jet_ski.h"
#include "game/track/obstacle_behaviour.h"
#include "game/track/tutorial_overlay.h"
#include "game/ui/menu_game.h"
#include "game/ui/menu_win.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_manager.h"

namespace playtest {
namespace {

using Orvane::GameUtils::JsonWriter;
using Orvane::OVBehaviour;

// Times kept to the microsecond: enough to read, and the same text on every run.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// A value without a listed name comes out as its number, so the field still holds text. If two
// names share a value, the first listed is used.
template <class E>
std::string NameOf(E value) {
  for (const auto& [name, v] : engine::EnumNames<E>::values)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<int>(value));
}

void StringOrNull(JsonWriter& w, const std::optional<std::string>& text) {
  text ? w.String(std::string_view(*text)) : w.Null();
}

// Null both when there is no game and when the game has no map at the moment; callers need only
// one test.
Orvane::Map* CurrentMap() {
  const Orvane::Game* game = OVBehaviour::GAME.Get();
  return game ? game->map() : nullptr;
}

// The engine parameter goes unused in many writers; it is there so that they all fit the table's
// one signature.
void WriteState(JsonWriter& w, engine::Engine&) {
  const Orvane::Game* game = OVBehaviour::GAME.Get();
  StringOrNull(w, game ? std::optional(NameOf(game->state())) : std::nullopt);
}

void WriteLevel(JsonWriter& w, engine::Engine&) {
  const Orvane::DataManager* data = OVBehaviour::DATAMANAGER.Get();
  data ? w.Int(data->GetLevel()) : w.Null();
}

void WriteMap(JsonWriter& w, engine::Engine&) {
  const Orvane::Map* map = CurrentMap();
  StringOrNull(w, map ? std::optional(map->gameObject().name()) : std::nullopt);
}

// Null covers a missing manager as well as a sample that is not settled yet.
void WriteSample(JsonWriter& w, engine::Engine&) {
  const Orvane::GameUtils::OVManager* root = Orvane::GameUtils::OVManager::instance.Get();
  const Orvane::GameUtils::ABTestingManager* ab = root ? root->abTestingManager() : nullptr;
  StringOrNull(w, ab ? ab->settledSample() : std::nullopt);
}

void WriteGems(JsonWriter& w, engine::Engine&) {
  const Orvane::CurrencyManager* currencies = Orvane::CurrencyManager::Instance.Get();
  currencies ? w.Int(currencies->GetCurrency(Orvane::CurrencyManager::CurrencyType::Gem)) : w.Null();
}

void WriteCurrentGems(JsonWriter& w, engine::Engine&) {
  const Orvane::Map* map = CurrentMap();
  map ? w.Int(map->currentGems) : w.Null();
}

void WritePlayer(JsonWriter& w, engine::Engine&) {
  const Orvane::Player* player = OVBehaviour::PLAYER.Get();
  // Returns before the object is begun, so a missing player gives a plain null and not an object
  // with gaps.
  if (!player) {
    w.Null();
    return;
  }
  const engine::Vec3 p = player->transform().position();
  w.BeginObject();
  w.Key("x").Float(p.x).Key("y").Float(p.y).Key("z").Float(p.z);
  w.Key("speed").Float(player->speed());
  w.Key("trick").String(std::string_view(NameOf(player->state())));
  w.Key("stop_move").Bool(player->stopMove());
  w.Key("jump").Bool(player->jump());
  w.Key("target_x").Float(player->targetX());
  // Read off the model's nose direction, so that a roll about the nose changes neither.
  const engine::GameObject* model = player->jetSkiTransform.Get();
  // Without a model the nose points straight ahead, which gives a pitch and yaw of 0.
  const engine::Vec3 nose = model ? model->transform().forward() : engine::Vec3::Forward();
  // Rounding can push a unit vector's y slightly past 1, where asin gives NaN, hence the clamp.
  // Adding 0.0f turns a negative zero into a plain zero, so level riding has one spelling. A nose
  // y of 0.5 gives a pitch of 30 degrees.
  w.Key("pitch").Float(std::asin(std::clamp(nose.y, -1.0f, 1.0f)) * engine::kRadToDeg + 0.0f);
  // Measured from +Z towards +X: a nose along +Z gives 0 and one along +X gives 90.
  w.Key("yaw").Float(std::atan2(nose.x, nose.z) * engine::kRadToDeg + 0.0f);
  w.EndObject();
}

// The real camera the view is drawn through: the one the director's brain drives.
const engine::Camera* LiveCamera() {
  const Orvane::Cam* cam = OVBehaviour::CAM.Get();
  // Each link may be missing, and then the result is null; WriteRiderOnScreen writes null in that
  // case.
  const engine::CameraBrain* brain = cam ? cam->_cameraBrain.Get() : nullptr;
  return brain ? brain->gameObject().GetComponent<engine::Camera>() : nullptr;
}

void WriteRiderOnScreen(JsonWriter& w, engine::Engine&) {
  const Orvane::Player* player = OVBehaviour::PLAYER.Get();
  const engine::Camera* camera = LiveCamera();
  const engine::GameObject* head = player ? player->_skinHeadContainer.Get() : nullptr;
  const engine::Vec3 at = head && camera ? camera->WorldToViewportPoint(head->transform().position()) : engine::Vec3{};
  // A point at or behind the camera's plane still projects to an x and y, but they mean nothing on
  // screen, so it is written as null. Points beyond the screen's edges are kept as they are.
  if (!head || !camera || at.z <= 0) {
    w.Null();
    return;
  }
  w.BeginObject().Key("x").Float(at.x).Key("y").Float(at.y).EndObject();
}

// The world bounds of every collider below `obstacle`; nullopt when it has none switched on.
std::optional<engine::Aabb> BoundsOf(const engine::GameObject& obstacle) {
  // Starts empty instead of as a zero box, which would stretch the result to the world's origin.
  std::optional<engine::Aabb> all;
  for (const engine::Collider* collider : obstacle.GetComponentsInChildren<engine::Collider>()) {
    if (!collider->enabled()) continue;
    const engine::Aabb b = collider->bounds();
    // The first collider sets the box and later ones widen it: x from 1 to 2 joined with x from 4
    // to 5 gives 1 to 5, gap included.
    all = all ? engine::Aabb{engine::Min(all->min, b.min), engine::Max(all->max, b.max)} : b;
  }
  return all;
}

void WriteObstacleAhead(JsonWriter& w, engine::Engine&) {
  const Orvane::Player* player = OVBehaviour::PLAYER.Get();
  const Orvane::Map* map = CurrentMap();
  if (!player || !map) {
    w.Null();
    return;
  }
  const float z = player->transform().position().z;
  const Orvane::ObstacleBehaviour* nearest = nullptr;
  engine::Aabb nearestBounds{};
  for (const Orvane::ObstacleBehaviour* obstacle : map->gameObject().GetComponentsInChildren<Orvane::ObstacleBehaviour>()) {
    if (!obstacle->enabled()) continue;
    const std::optional<engine::Aabb> bounds = BoundsOf(obstacle->gameObject());
    // Tested on the far edge, so an obstacle the player is beside or inside still counts. With the
    // player at z 100, one spanning 98 to 103 stays and one spanning 90 to 99 is dropped.
    if (!bounds || bounds->max.z < z) continue;  // passed
    // Obstacles are ranked by their near edge; on a tie the one found first stays.
    if (!nearest || bounds->min.z < nearestBounds.min.z) {
      nearest = obstacle;
      nearestBounds = *bounds;
    }
  }
  if (!nearest) {
    w.Null();
    return;
  }
  // A rival is recognised by a component on the obstacle's own object and gets a fixed kind; other
  // obstacles are named after their class.
  const bool rival = nearest->gameObject().GetComponent<Orvane::EnemyJetSki>() != nullptr;
  w.BeginObject();
  const std::string kind = rival ? std::string("EnemyJetSki") : Orvane::ShortTypeName(typeid(*nearest));
  w.Key("kind").String(std::string_view(kind));
  // The near edge lies behind the player while passing, so the distance is held at 0: for 98 to
  // 103 with the player at 100, it would otherwise be -2.
  w.Key("distance").Float(std::max(0.0f, nearestBounds.min.z - z));
  // The middle of the joined bounds, which can differ from the object's own position.
  w.Key("x").Float((nearestBounds.min.x + nearestBounds.max.x) * 0.5f);
  w.EndObject();
}

void WriteCamera(JsonWriter& w, engine::Engine&) {
  const Orvane::Cam* cam = OVBehaviour::CAM.Get();
  const engine::VirtualCamera* live = cam ? cam->GetCurrentVirtualCamera() : nullptr;
  StringOrNull(w, live ? std::optional(live->gameObject().name()) : std::nullopt);
}

void WriteMenus(JsonWriter& w, engine::Engine&) {
  const Orvane::Game* game = OVBehaviour::GAME.Get();
  w.BeginArray();
  // Without a game the array stays empty, never null. The names follow the fixed order of this
  // list, not the order in which menus opened. The casts give the list's entries one common type.
  if (game)
    for (const Orvane::AMenu* menu : {game->menuHome.Get(), static_cast<Orvane::AMenu*>(game->menuGame.Get()),
                                      game->menuLose.Get(), static_cast<Orvane::AMenu*>(game->menuWin.Get()),
                                      game->menuShop.Get()})
      if (menu && menu->gameObject().activeInHierarchy()) w.String(std::string_view(menu->gameObject().name()));
  w.EndArray();
}

// Writes false, not null, when the game, the menu or its panel is missing.
void WriteMinigameShown(JsonWriter& w, engine::Engine&) {
  const Orvane::Game* game = OVBehaviour::GAME.Get();
  const auto* menu = game ? dynamic_cast<const Orvane::MenuGame*>(game->menuGame.Get()) : nullptr;
  w.Bool(menu && menu->QTE && menu->QTE->activeInHierarchy());
}

// While a lesson halts the ride its overlay is up and the taught button pulses; nothing else
// on the skill bar moves then.
void WriteLessonButton(JsonWriter& w, engine::Engine& engine) {
  const engine::GameObject* overlay = Orvane::TutorialOverlay();
  std::optional<std::string> highlighted;
  // Both signs are needed: a tween on a button without the overlay is not a lesson. The loop ends
  // at the first index that has no button, and the first pulsing button is taken.
  if (overlay && overlay->activeInHierarchy())
    for (int i = 0; const engine::GameObject* button = Orvane::SkillBarButton(i); ++i)
      if (button->activeInHierarchy() && engine.tweens().IsTweening(button)) {
        highlighted = button->name();
        break;
      }
  StringOrNull(w, highlighted);
}

// Null unless the win menu and its prediction part are both showing, so an old slider value is not
// reported. A slider at 35 gives a progress of 65.
void WriteWinProgress(JsonWriter& w, engine::Engine&) {
  const Orvane::Game* game = OVBehaviour::GAME.Get();
  const auto* win = game ? dynamic_cast<const Orvane::MenuWin*>(game->menuWin.Get()) : nullptr;
  const bool shown = win && win->gameObject().activeInHierarchy() && win->predictionUI &&
                     win->predictionUI->activeInHierarchy() && win->predictionSlider;
  // The slider shows what is missing.
  shown ? w.Float(100.0f - win->predictionSlider->value()) : w.Null();
}

// Silence and a missing sound manager both give an empty string.
void WriteMusic(JsonWriter& w, engine::Engine&) {
  const Orvane::GameUtils::OVManager* root = Orvane::GameUtils::OVManager::instance.Get();
  const Orvane::GameUtils::SoundManager* sound = root ? root->soundManager() : nullptr;
  w.String(std::string_view(sound ? sound->PlayingMusic() : std::string()));
}

// Null means no open prompt, while an empty string means one is open with nothing typed yet.
void WritePrompt(JsonWriter& w, engine::Engine& engine) {
  const auto* keyboard = engine.scene().FindFirst<Orvane::TextEntryKeyboard>(true);
  const bool open = keyboard && keyboard->current() && keyboard->current()->active();
  open ? w.String(std::string_view(keyboard->typing())) : w.Null();
}

// A new field needs one entry here and a writer that puts out a single value. "t" follows the
// unscaled clock and "game_t" the scaled one, so they drift apart whenever the time scale is not
// 1.
constexpr TraceField kFields[] = {
    {"t", [](JsonWriter& w, engine::Engine& e) { w.Double(Rounded(e.time().unscaledTime())); }},
    {"game_t", [](JsonWriter& w, engine::Engine& e) { w.Double(Rounded(e.time().time())); }},
    {"frame", [](JsonWriter& w, engine::Engine& e) { w.Int(e.time().frameCount()); }},
    {"state", WriteState},
    {"level", WriteLevel},
    {"map", WriteMap},
    {"sample", WriteSample},
    {"gems", WriteGems},
    {"current_gems", WriteCurrentGems},
    {"player", WritePlayer},
    {"rider_on_screen", WriteRiderOnScreen},
    {"obstacle_ahead", WriteObstacleAhead},
    {"time_scale", [](JsonWriter& w, engine::Engine& e) { w.Float(e.time().timeScale()); }},
    {"camera", WriteCamera},
    {"menus", WriteMenus},
    {"qte", WriteMinigameShown},
    {"lesson_button", WriteLessonButton},
    {"win_progress", WriteWinProgress},
    {"music", WriteMusic},
    {"prompt", WritePrompt},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TraceField> TraceFields() { return kFields; }

}  // namespace playtest
