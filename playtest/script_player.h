#pragma once
// ScriptPlayer: replays a play-test script, a JSON array of timed steps, as input to the
// engine. Each step is {"at": SECONDS, ...} on the unscaled clock since start, with one of
//   "tap": "PATH"     a button by its scene path (the whole path from a root, or any tail of it
//                     that names exactly one button), pressed and released at its centre
//                     through the event system (down now, up one frame later)
//   "down"/"move": [x, y], "up": true   pointer 0, window pixels from the top-left corner
//   "drag": {"from": [x, y], "to": [x, y], "seconds": S}   down, a move every frame, up
//   "key": "P"        a key press
//   "type": "TEXT"    typed text (UTF-8), as a keyboard types into an open text prompt
//   "prompt": "HINT"  opens the scene's text prompt (the on-screen keyboard) with HINT as its
//                     placeholder; when it closes, one line says how and with what text:
//                     'script: prompt Done: "héllo"' (or Canceled, LostFocus)
//   "pause"/"resume": true   the application hooks of going to and back from the background
//   "quit": true      ends the run
// A tap whose path names no button, several, or one that is hidden or covered, and a prompt in
// a scene without a keyboard, stop the run with one error line (error()).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/math/vec.h"

namespace engine {
class Button;
}
namespace Orvane {
class KeyboardPrompt;
}

namespace playtest {

struct ScriptStep {
  enum class Kind { Tap, Down, Move, Up, Drag, Key, Type, Prompt, Pause, Resume, Quit };
  double at = 0;
  Kind kind = Kind::Quit;
  std::string path;       // Tap; Type: the text; Prompt: the placeholder
  engine::Vec2 point;     // Down, Move; Drag: from
  engine::Vec2 to;        // Drag
  double seconds = 0;     // Drag
  engine::Key key = engine::Key::None;
};

/// Parses a script's text; steps come back sorted by time (stable). On bad input fills `error`
/// with one line naming the step and returns nullopt.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);
/// Reads and parses the script file at `path`, within the limits of outside JSON
/// (engine/resources/outside_json.h).
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error);

/// Every Button in the scene whose path is `path` or ends with "/" + `path`.
std::vector<engine::Button*> FindButtons(engine::Engine& engine, const std::string& path);
/// Screen pixels where a finger presses `button`: the centre of its rectangle, when the button is
/// shown and nothing covers it there; else nullopt with the reason in `why`.
std::optional<engine::Vec2> TapPointOf(engine::Engine& engine, engine::Button& button, std::string& why);
/// The path of names from a root down to `object`, joined by "/".
std::string ScenePath(const engine::GameObject& object);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptStep> steps);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Queues the input of every step due by the engine's unscaled time, for the next frame.
  /// Call once before each frame.
  void BeforeFrame(engine::Engine& engine);
  /// A quit step ran, or a step failed.
  bool stopped() const { return quit_ || !error_.empty(); }
  /// Why the run stopped early: one line, or empty.
  const std::string& error() const { return error_; }
  /// Every step has run and no drag or tap is still going on.
  bool finished() const { return next_ >= steps_.size() && !drag_ && !releaseTapAt_; }
  /// Time of the last step (0 for an empty script).
  double lastStepTime() const { return steps_.empty() ? 0 : steps_.back().at; }

 private:
  struct Drag {
    engine::Vec2 from, to;
    double start = 0, seconds = 0;
  };
  void Run(const ScriptStep& step, engine::Engine& engine);
  void Tap(const std::string& path, engine::Engine& engine);
  void OpenPrompt(const std::string& placeholder, engine::Engine& engine);
  void ReportClosedPrompt();
  void ContinueDrag(engine::Engine& engine);
  void Pointer(engine::Engine& engine, engine::PointerPhase phase, engine::Vec2 windowPoint);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::optional<Drag> drag_;
  std::optional<engine::Vec2> releaseTapAt_;  // screen pixels of a tap to release next frame
  engine::Vec2 lastPoint_;                    // window pixels of the last pointer step
  std::shared_ptr<Orvane::KeyboardPrompt> prompt_;  // the prompt a step opened, until it closes
  bool quit_ = false;
  std::string error_;
};

}  // namespace playtest
