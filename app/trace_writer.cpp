#include "app/trace_writer.h"

#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/ui/menu_game.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Times kept to the microsecond: enough to read, and the same text on every run.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

template <class E>
std::string NameOf(E value) {
  for (const auto& [name, v] : engine::EnumNames<E>::values)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<int>(value));
}

Json PlayerFields() {
  const Orvane::Player* player = Orvane::OVBehaviour::PLAYER.Get();
  if (!player) return nullptr;
  const engine::Vec3 p = player->transform().position();
  return Json{{"x", p.x}, {"y", p.y}, {"z", p.z}, {"speed", player->speed()}, {"trick", NameOf(player->state())},
              {"stop_move", player->stopMove()}, {"jump", player->jump()}};
}

Json MenuFields(const Orvane::Game& game) {
  Json names = Json::array();
  for (const Orvane::AMenu* menu : {game.menuHome.Get(), static_cast<Orvane::AMenu*>(game.menuGame.Get()),
                                    game.menuLose.Get(), static_cast<Orvane::AMenu*>(game.menuWin.Get()),
                                    game.menuShop.Get()})
    if (menu && menu->gameObject().activeInHierarchy()) names.push_back(menu->gameObject().name());
  return names;
}

bool MinigameShown(const Orvane::Game& game) {
  const auto* menu = dynamic_cast<const Orvane::MenuGame*>(game.menuGame.Get());
  return menu && menu->QTE && menu->QTE->activeInHierarchy();
}

}  // namespace

Json TraceFields(engine::Engine& engine) {
  const Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
  const Orvane::DataManager* data = Orvane::OVBehaviour::DATAMANAGER.Get();
  const Orvane::CurrencyManager* currencies = Orvane::CurrencyManager::Instance.Get();
  const Orvane::Cam* cam = Orvane::OVBehaviour::CAM.Get();
  const engine::VirtualCamera* live = cam ? cam->GetCurrentVirtualCamera() : nullptr;
  const Orvane::Map* map = game ? game->map() : nullptr;
  Json line;
  line["t"] = Rounded(engine.time().unscaledTime());
  line["game_t"] = Rounded(engine.time().time());
  line["frame"] = engine.time().frameCount();
  line["state"] = game ? Json(NameOf(game->state())) : Json(nullptr);
  line["level"] = data ? Json(data->GetLevel()) : Json(nullptr);
  line["gems"] = currencies ? Json(currencies->GetCurrency(Orvane::CurrencyManager::CurrencyType::Gem)) : Json(nullptr);
  line["current_gems"] = map ? Json(map->currentGems) : Json(nullptr);
  line["player"] = PlayerFields();
  line["time_scale"] = engine.time().timeScale();
  line["camera"] = live ? Json(live->gameObject().name()) : Json(nullptr);
  line["menus"] = game ? MenuFields(*game) : Json::array();
  line["qte"] = game ? MinigameShown(*game) : false;
  return line;
}

TraceWriter::TraceWriter(const std::string& path) : file_(path, std::ios::trunc) {}

void TraceWriter::AfterFrame(engine::Engine& engine) {
  const Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
  const std::optional<int> state = game ? std::optional<int>(static_cast<int>(game->state())) : std::nullopt;
  const double now = engine.time().unscaledTime();
  const bool changed = state != lastState_;
  const bool tick = now + 1e-9 >= nextTick_;
  if (changed) {
    // A state line due at a tick stands for the tick's line too.
    lastState_ = state;
    Json line{{"event", "state"}};
    line.update(TraceFields(engine));
    Write(std::move(line));
  } else if (tick) {
    Write(TraceFields(engine));
  }
  if (tick) {
    // The next multiple of 0.1 s after now, counted in whole ticks so no drift builds up.
    nextTick_ = (std::floor(now * 10 + 1e-6) + 1) / 10;
  }
}

void TraceWriter::Exit(engine::Engine& engine, const std::string& reason) {
  Json line{{"event", "exit"}, {"reason", reason}};
  line.update(TraceFields(engine));
  Write(std::move(line));
  file_.flush();
}

void TraceWriter::Write(Json line) { file_ << line.dump() << '\n'; }

}  // namespace app
