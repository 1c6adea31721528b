// The browser page's program: the game in the page's canvas, driven by the browser's
// animation frames.
//
// Start-up, in order: the page's URL parameters as the executable's play-testing options
// (?seed=N, ?autopilot=1, ?runs=N, ?sample=NAME, ?script=URL, ?trace=1 for the trace on the
// console, ?config=JSON laid over the services' configuration; ?loopback=1 keeps web requests
// on 127.0.0.1); the browser's backends (preferences already read from IndexedDB, and the
// script fetched, by the page's start-up scripts); the game; the canvas. main then returns and
// the browser calls the frame loop. A play-testing run ticks exact 1/60 s frames, as a
// headless desktop run does, so both write the same trace (?ticks=N of them per animation
// frame, drawing the last, to play faster than the display) and end after the same frames;
// play ticks the time that really passed between frames. The run's quit hooks run when the
// play-testing session stops, or when the page is left. A bad option or script is one error
// line and main returns 2, as the desktop program exits: no game starts.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_start.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "game/game_product.h"
#include "platform/web/browser_backends.h"
#include "platform/web/web_platform.h"
#include "playtest/play_session.h"

namespace {

// clang-format off
// The page's URL parameters, decoded, as a JSON array of [name, value] pairs.
EM_JS(char*, PageQuery, (), { return allocateUTF8(JSON.stringify(Array.from(new URLSearchParams(location.search)))); });
// Why script_preload.js could not fetch ?script=URL, or "".
EM_JS(char*, PageScriptProblem, (), {
  const result = Module.srPageScript;
  return allocateUTF8(result ? (result.error || "") : "the page did not fetch the script before start");
});
// clang-format on

struct PageParameters {
  std::vector<std::string> args;  // as the executable's command line
  bool loopbackOnly = false;      // ?loopback=1: web requests reach 127.0.0.1 alone (tests)
  int ticksPerFrame = 1;          // ?ticks=N: frames a play-testing run ticks per animation frame
};

// Where ?config=JSON is written for --config to read.
constexpr const char* kPageConfigFile = "/page-config.json";
// Where script_preload.js writes the script of ?script=URL for --script to read.
constexpr const char* kPageScriptFile = "/page-script.json";
constexpr double kPlayTestFrameSeconds = 1.0 / 60;

// "?seed=3&autopilot=1" as command-line arguments; unknown parameters are left to the page.
PageParameters ParametersOfQuery(const std::string& query) {
  PageParameters page;
  std::vector<std::string>& args = page.args;
  const nlohmann::json pairs = nlohmann::json::parse(query, nullptr, false);
  if (!pairs.is_array()) return page;
  for (const nlohmann::json& pair : pairs) {
    const std::string name = pair.at(0).get<std::string>();
    const std::string value = pair.at(1).get<std::string>();
    if (name == "seed" || name == "runs" || name == "sample") {
      args.insert(args.end(), {"--" + name, value});
    } else if (name == "autopilot" && value != "0") {
      args.push_back("--autopilot");
    } else if (name == "trace" && value != "0") {
      args.insert(args.end(), {"--trace", "/dev/stdout"});
    } else if (name == "loopback") {
      page.loopbackOnly = value != "0";
    } else if (name == "ticks") {
      page.ticksPerFrame = std::clamp(std::atoi(value.c_str()), 1, 16);
    } else if (name == "script") {
      args.insert(args.end(), {"--script", kPageScriptFile});
    } else if (name == "config") {
      std::ofstream(kPageConfigFile, std::ios::binary | std::ios::trunc) << value;
      args.insert(args.end(), {"--config", kPageConfigFile});
    }
  }
  return page;
}

bool PlayTesting(const app::Options& options) {
  return options.autopilot || !options.traceFile.empty() || !options.scriptFile.empty();
}

// The fetch of ?script=URL, as --script reports a file it cannot read; "" when it arrived.
std::string ScriptFetchProblem() {
  char* raw = PageScriptProblem();
  const std::string problem(raw);
  std::free(raw);
  return problem.empty() ? problem : "--script: " + problem;
}

// A play-testing run ends after as many exact frames as a headless desktop run of it.
app::FrameLimits PlayTestLimitsFor(const playtest::PlaySession& session) {
  const std::optional<double> seconds = session.OwnSeconds();
  if (!seconds) return {};
  return {.frames = app::FramesIn(*seconds, kPlayTestFrameSeconds)};
}

// Everything the page runs, owned by the frame loop from main's end to the loop's.
struct PageRun {
  explicit PageRun(engine::EngineConfig config) : engine(std::move(config)) {}

  // Member order is lifetime: everything below goes before the engine.
  engine::Engine engine;
  std::optional<app::StartedGame> game;
  std::unique_ptr<playtest::PlaySession> session;
  std::unique_ptr<platform::WebPlatform> platform;
  std::unique_ptr<app::FrameLoop> loop;
  int turnsPerFrame = 1;
  bool finished = false;

  // The session's exit line and the engine's quit hooks, once.
  void Finish() {
    if (std::exchange(finished, true)) return;
    const int code = session->Finish(engine, loop->limitReached());
    engine.Quit();
    engine::log::Info("page: exit code " + std::to_string(code));
  }
};

EM_BOOL OnAnimationFrame(double, void* user) {
  PageRun& run = *static_cast<PageRun*>(user);
  if (run.finished) return EM_FALSE;
  for (int turn = 0; turn < run.turnsPerFrame; ++turn) {
    if (!run.loop->RunFrame()) {
      run.platform->EndAnimationFrame();
      run.Finish();
      return EM_FALSE;
    }
  }
  run.platform->EndAnimationFrame();
  return EM_TRUE;
}

int Fail(const std::string& error) {
  engine::log::Error("splash-rider: " + error);
  engine::log::Info("page: exit code 2");
  return 2;
}

}  // namespace

int main() {
  char* query = PageQuery();
  const PageParameters page = ParametersOfQuery(query);
  std::free(query);
  std::string error;
  const auto options = app::ParseOptions(page.args, error);
  if (!options) return Fail(error);
  if (!options->scriptFile.empty())
    if (const std::string problem = ScriptFetchProblem(); !problem.empty()) return Fail(problem);

  engine::EngineConfig config;
  config.seed = options->seed;
  config.assetsRoot = "/assets";
  config.product = Orvane::GameProduct();
  config.backends = platform::BrowserBackends(page.loopbackOnly);
  auto run = std::make_unique<PageRun>(std::move(config));
  run->game = app::StartGame(run->engine, options->configFile, options->sample, error);
  if (!run->game) return Fail(error);
  run->session = playtest::PlaySession::Open({.scriptFile = options->scriptFile,
                                                .traceFile = options->traceFile,
                                                .autopilot = options->autopilot,
                                                .runs = options->runs},
                                               error);
  if (!run->session) return Fail(error);
  PageRun* owned = run.get();
  platform::WebConfig web;
  app::FrameLimits limits;
  if (PlayTesting(*options)) {
    web.fixedFrameSeconds = kPlayTestFrameSeconds;
    run->turnsPerFrame = page.ticksPerFrame;
    limits = PlayTestLimitsFor(*run->session);
  }
  web.leave = [owned] { owned->Finish(); };
  run->platform = platform::WebPlatform::Open(run->engine, web, error);
  if (!run->platform) return Fail(error);
  run->loop = std::make_unique<app::FrameLoop>(*run->platform, run->engine, *run->session, limits);
  // The loop owns the run from here; the page keeps it until it is closed.
  emscripten_request_animation_frame_loop(OnAnimationFrame, run.release());
  return 0;
}
