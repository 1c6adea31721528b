#include "app/trace_writer.h"

#include <cmath>
#include <string_view>

#include "app/trace_fields.h"
#include "game/core/game.h"
#include "gameutils/analytics/json_writer.h"

namespace app {

using Orvane::GameUtils::JsonWriter;

TraceWriter::TraceWriter(const std::string& path) : file_(path, std::ios::trunc) {}

void TraceWriter::AfterFrame(engine::Engine& engine) {
  const Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
  // No game is a state of its own here: a game that appears or disappears counts as a change.
  // lastState_ starts empty, so the first frame with a game writes a state line.
  const std::optional<int> state = game ? std::optional<int>(static_cast<int>(game->state())) : std::nullopt;
  const double now = engine.time().unscaledTime();
  const bool changed = state != lastState_;
  // nextTick_ starts at 0, so the first frame is already due.
  const bool tick = now + 1e-9 >= nextTick_;
  if (changed) {
    // A state line due at a tick stands for the tick's line too.
    lastState_ = state;
    WriteLine(engine, "state", nullptr);
  } else if (tick) {
    WriteLine(engine, nullptr, nullptr);
  }
  // At 0.25 s this gives (floor(2.5) + 1) / 10 = 0.3. After a long frame ending at 0.57 s the next
  // tick is 0.6, so missed ticks are skipped, not made up. The 1e-6 keeps a clock a hair under 0.3
  // from scheduling 0.3 again.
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
  for (const TraceField& field : TraceFields()) {
    w.Key(field.name);
    field.write(w, engine);
  }
  w.EndObject();
  // Flushed line by line: a run that crashes or is killed keeps its trace up to its last frame.
  file_ << w.text() << '\n' << std::flush;
}

}  // namespace app
