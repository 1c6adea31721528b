/*
 * Joins up to three helpers to the engine's frame loop: a script player and a bot that queue input
 * before a frame, and a trace writer that records after it. Open builds those the request asks
 * for, and the later calls skip the ones left null. stopped() turns true once the script or the
 * bot is done, and Finish then closes the trace and gives the exit code.
 */
#include "playtest/play_session.h"

#include <cstdio>

#include "engine/core/log.h"

namespace playtest {

std::unique_ptr<PlaySession> PlaySession::Open(const Request& request, std::string& error) {
  auto session = std::make_unique<PlaySession>();
  if (!request.scriptFile.empty()) {
    auto steps = LoadScript(request.scriptFile, error);
    if (!steps) return nullptr;
    session->script_ = std::make_unique<ScriptPlayer>(std::move(*steps));
  }
  // Comes after the script has parsed, so a bad script returns before the trace file is opened.
  if (!request.traceFile.empty()) {
    session->trace_ = std::make_unique<TraceWriter>(request.traceFile);
    if (!session->trace_->ok()) {
      error = "cannot write the trace '" + request.traceFile + "'";
      return nullptr;
    }
  }
  if (request.autopilot) session->autopilot_ = std::make_unique<Autopilot>(request.runs);
  return session;
}

void PlaySession::BeforeFrame(engine::Engine& engine) {
  if (script_) script_->BeforeFrame(engine);
  if (autopilot_) autopilot_->BeforeFrame(engine);
}

void PlaySession::AfterFrame(engine::Engine& engine) {
  if (trace_) trace_->AfterFrame(engine);
}

bool PlaySession::stopped() const {
  return (script_ && script_->stopped()) || (autopilot_ && autopilot_->finished());
}

// The bot's limit goes before the script's: 2 runs give 1200 seconds, while a script whose last
// step is at 12 gives 13. With neither, the session sets no limit.
std::optional<double> PlaySession::OwnSeconds() const {
  // A bot that cannot get on (a screen it does not know) still ends: ten minutes a run.
  if (autopilot_) return autopilot_->runsToPlay() * 600.0;
  if (script_) return script_->lastStepTime() + 1.0;
  return std::nullopt;
}

int PlaySession::Finish(engine::Engine& engine, bool limitReached) {
  const bool failed = script_ && !script_->error().empty();
  if (failed) std::fprintf(stderr, "splash-rider: %s\n", script_->error().c_str());
  const bool nothingPlayed = autopilot_ && autopilot_->foundNoGame();
  if (nothingPlayed) std::fprintf(stderr, "splash-rider: --autopilot: the scene holds no game to play\n");
  if (autopilot_) engine::log::Info(autopilot_->Summary());
  if (trace_) {
    // The first match wins. A script error also makes stopped() true, and a missing game also
    // makes finished() true, so each is tested before the more general reason.
    const char* reason = failed                               ? "script error"
                         : (script_ && script_->stopped())    ? "quit"
                         : (autopilot_ && autopilot_->foundNoGame()) ? "no game"
                         : (autopilot_ && autopilot_->finished()) ? "runs played"
                         : limitReached                         ? "time limit"
                                                                : "end";
    trace_->Exit(engine, reason);
  }
  return failed || nothingPlayed ? 1 : 0;
}

}  // namespace playtest
