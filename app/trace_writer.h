#pragma once
// TraceWriter: the play-test trace, JSON lines written as the game runs. A line every 0.1 s
// of real (unscaled) time and one at every change of the game's state, each with the fields
// of app/trace_fields.h, and a last line {"event": "exit", "reason": ..., same fields}.
// State-change lines carry "event": "state". Each line reaches the file
// as it is written, so a run that is killed leaves its trace up to its last frame.

#include <fstream>
#include <optional>
#include <string>

#include "engine/engine.h"

namespace app {

class TraceWriter {
 public:
  /// Opens (truncates) `path`; check ok().
  explicit TraceWriter(const std::string& path);
  bool ok() const { return static_cast<bool>(file_); }

  /// Writes the lines due after the frame that just ran: the 0.1 s tick, a state change.
  void AfterFrame(engine::Engine& engine);
  /// Writes the exit line; `reason` says why the run ended.
  void Exit(engine::Engine& engine, const std::string& reason);

 private:
  /// One line: "event" and "reason" first when given, then the fields.
  void WriteLine(engine::Engine& engine, const char* event, const std::string* reason);

  std::ofstream file_;
  double nextTick_ = 0;
  std::optional<int> lastState_;
};

}  // namespace app
