#pragma once
// PlaySession: the play-testing side of a run, hooked into the front-end's frame loop. It
// holds what the command line asked for (a script to replay, a trace to write, the autopilot,
// any of them together: a script's steps then come on top of the bot's play) and is called
// before and after every frame; the loop stops when stopped() turns true.

#include <memory>
#include <optional>
#include <string>

#include "app/autopilot.h"
#include "app/options.h"
#include "app/script_player.h"
#include "app/trace_writer.h"
#include "engine/engine.h"

namespace app {

class PlaySession {
 public:
  /// Reads the script and opens the trace that `options` name; nullopt with one line in
  /// `error` when either fails.
  static std::unique_ptr<PlaySession> Open(const Options& options, std::string& error);

  /// Queues the input of this frame (script steps, the autopilot's touches).
  void BeforeFrame(engine::Engine& engine);
  /// Writes the trace lines due after the frame.
  void AfterFrame(engine::Engine& engine);
  /// The script quit or failed, or the autopilot played its runs.
  bool stopped() const;
  /// Real seconds the run lasts when the command line gives no limit: 600 s a run for the
  /// autopilot (which normally stops sooner), with or without a script; else 1 s after a
  /// script's last step; none otherwise.
  std::optional<double> OwnSeconds() const;
  /// Writes the trace's exit line and returns the exit code: 1 after a failed script step or
  /// when the autopilot found no game to play (reported on stderr), else 0. `limitReached`
  /// tells a run cut by --seconds/--frames.
  int Finish(engine::Engine& engine, bool limitReached);

 private:
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<Autopilot> autopilot_;
};

}  // namespace app
