#include "app/trace_writer.h"

#include <cmath>
#include <string_view>

#include "engine/camera/virtual_camera.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/ui/menu_game.h"
#include "gameutils/analytics/json_writer.h"

namespace app {
namespace {

using Orvane::GameUtils::JsonWriter;

// Times kept to the microsecond: enough to read, and the same text on every run.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

template <class E>
std::string NameOf(E value) {
  for (const auto& [name, v] : engine::EnumNames<E>::values)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<int>(value));
}

void WritePlayer(JsonWriter& w) {
  const Orvane::Player* player = Orvane::OVBehaviour::PLAYER.Get();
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
  w.EndObject();
}

void WriteMenus(JsonWriter& w, const Orvane::Game* game) {
  w.BeginArray();
  if (game)
    for (const Orvane::AMenu* menu : {game->menuHome.Get(), static_cast<Orvane::AMenu*>(game->menuGame.Get()),
                                      game->menuLose.Get(), static_cast<Orvane::AMenu*>(game->menuWin.Get()),
                                      game->menuShop.Get()})
      if (menu && menu->gameObject().activeInHierarchy()) w.String(std::string_view(menu->gameObject().name()));
  w.EndArray();
}

bool MinigameShown(const Orvane::Game& game) {
  const auto* menu = dynamic_cast<const Orvane::MenuGame*>(game.menuGame.Get());
  return menu && menu->QTE && menu->QTE->activeInHierarchy();
}

// The fields of a line as the scene stands now, into an open object.
void WriteFields(JsonWriter& w, engine::Engine& engine) {
  const Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
  const Orvane::DataManager* data = Orvane::OVBehaviour::DATAMANAGER.Get();
  const Orvane::CurrencyManager* currencies = Orvane::CurrencyManager::Instance.Get();
  const Orvane::Cam* cam = Orvane::OVBehaviour::CAM.Get();
  const engine::VirtualCamera* live = cam ? cam->GetCurrentVirtualCamera() : nullptr;
  const Orvane::Map* map = game ? game->map() : nullptr;
  w.Key("t").Double(Rounded(engine.time().unscaledTime()));
  w.Key("game_t").Double(Rounded(engine.time().time()));
  w.Key("frame").Int(engine.time().frameCount());
  w.Key("state");
  game ? w.String(std::string_view(NameOf(game->state()))) : w.Null();
  w.Key("level");
  data ? w.Int(data->GetLevel()) : w.Null();
  w.Key("gems");
  currencies ? w.Int(currencies->GetCurrency(Orvane::CurrencyManager::CurrencyType::Gem)) : w.Null();
  w.Key("current_gems");
  map ? w.Int(map->currentGems) : w.Null();
  w.Key("player");
  WritePlayer(w);
  w.Key("time_scale").Float(engine.time().timeScale());
  w.Key("camera");
  live ? w.String(std::string_view(live->gameObject().name())) : w.Null();
  w.Key("menus");
  WriteMenus(w, game);
  w.Key("qte").Bool(game && MinigameShown(*game));
}

}  // namespace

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
    WriteLine(engine, "state", nullptr);
  } else if (tick) {
    WriteLine(engine, nullptr, nullptr);
  }
  if (tick) {
    // The next multiple of 0.1 s after now, counted in whole ticks so no drift builds up.
    nextTick_ = (std::floor(now * 10 + 1e-6) + 1) / 10;
  }
}

void TraceWriter::Exit(engine::Engine& engine, const std::string& reason) {
  WriteLine(engine, "exit", &reason);
}

void TraceWriter::WriteLine(engine::Engine& engine, const char* event, const std::string* reason) {
  JsonWriter w;
  w.BeginObject();
  if (event) w.Key("event").String(std::string_view(event));
  if (reason) w.Key("reason").String(std::string_view(*reason));
  WriteFields(w, engine);
  w.EndObject();
  // Flushed line by line: a run that crashes or is killed keeps its trace up to its last frame.
  file_ << w.text() << '\n' << std::flush;
}

}  // namespace app
