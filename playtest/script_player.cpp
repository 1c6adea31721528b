/*
 * Turns a JSON script into a time-sorted list of steps and replays it as engine input. Parsing
 * checks the whole document first, so one malformed step rejects the script before anything runs.
 * During play, BeforeFrame first finishes what earlier frames began (a closed prompt, a tap's
 * release, a running drag) and then runs the steps that have come due. A failing step sets the
 * error text, which is also what stops the player. Points in a script count from the window's top
 * edge, while the engine's input counts from the bottom, so the two kinds must not be mixed.
 */
#include "playtest/script_player.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bases/onscreen_keyboard.h"
#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "engine/resources/outside_json.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace playtest {
namespace {

using Json = nlohmann::json;

// Accepts exactly two numbers and leaves `out` untouched on anything else.
bool ReadPoint(const Json& value, engine::Vec2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

// The match is exact, upper and lower case included, against the engine's own list of enum names.
std::optional<engine::Key> KeyNamed(const std::string& name) {
  for (const auto& [keyName, key] : engine::EnumNames<engine::Key>::values)
    if (name == keyName) return key;
  return std::nullopt;
}

// A flag set to false counts as absent, so a step holding only "up": false ends in the "has no
// action" error.
bool IsTrue(const Json& step, const char* member) {
  return step.contains(member) && step[member].is_boolean() && step[member].get<bool>();
}

// One step from its JSON object; false with `error` set on anything malformed.
bool ReadStep(const Json& step, ScriptStep& out, std::string& error) {
  // The comma operator sets the message and then yields false. Messages have no subject because
  // StepsOf puts "script step N" in front of them.
  if (!step.is_object()) return error = "is not an object", false;
  if (!step.contains("at") || !step["at"].is_number() || !(step["at"].get<double>() >= 0))
    return error = "needs \"at\": seconds >= 0", false;
  out.at = step["at"].get<double>();
  using K = ScriptStep::Kind;
  // The order of these tests decides when a step names several actions: the first one found is
  // used and the rest are ignored, so a step with both "tap" and "key" is a tap.
  if (step.contains("tap")) {
    if (!step["tap"].is_string() || step["tap"].get<std::string>().empty())
      return error = "\"tap\" takes a button path", false;
    out.kind = K::Tap;
    out.path = step["tap"].get<std::string>();
  } else if (step.contains("down") || step.contains("move")) {
    // "down" goes before "move" here, and the next line must choose the same way, or the kind and
    // the point could come from different members.
    out.kind = step.contains("down") ? K::Down : K::Move;
    if (!ReadPoint(step.contains("down") ? step["down"] : step["move"], out.point))
      return error = "takes a point [x, y] in window pixels", false;
  } else if (IsTrue(step, "up")) {
    out.kind = K::Up;
  } else if (step.contains("drag")) {
    const Json& drag = step["drag"];
    if (!drag.is_object() || !drag.contains("from") || !drag.contains("to") || !ReadPoint(drag["from"], out.point) ||
        !ReadPoint(drag["to"], out.to) || !drag.contains("seconds") || !drag["seconds"].is_number() ||
        !(drag["seconds"].get<double>() >= 0))
      return error = "\"drag\" takes {\"from\": [x, y], \"to\": [x, y], \"seconds\": S >= 0}", false;
    out.kind = K::Drag;
    out.seconds = drag["seconds"].get<double>();
  } else if (step.contains("key")) {
    const auto key = step["key"].is_string() ? KeyNamed(step["key"].get<std::string>()) : std::nullopt;
    if (!key) return error = "\"key\" takes a key name such as \"P\"", false;
    out.kind = K::Key;
    out.key = *key;
  } else if (step.contains("type") || step.contains("prompt")) {
    // `path` carries the text for these two kinds; Run hands it to the keyboard input or to
    // OpenPrompt.
    const char* member = step.contains("type") ? "type" : "prompt";
    if (!step[member].is_string()) return error = "\"" + std::string(member) + "\" takes a text", false;
    out.kind = step.contains("type") ? K::Type : K::Prompt;
    out.path = step[member].get<std::string>();
  } else if (IsTrue(step, "pause")) {
    out.kind = K::Pause;
  } else if (IsTrue(step, "resume")) {
    out.kind = K::Resume;
  } else if (IsTrue(step, "quit")) {
    out.kind = K::Quit;
  } else {
    return error = "has no action (tap, down, move, up, drag, key, type, prompt, pause, resume or quit)", false;
  }
  return true;
}

// The tail must start at a name boundary: "Play" matches "Home/Play", where the character before
// it is "/", but not "Home/AutoPlay".
bool EndsWithPath(const std::string& full, const std::string& tail) {
  if (full == tail) return true;
  return full.size() > tail.size() && full.compare(full.size() - tail.size(), tail.size(), tail) == 0 &&
         full[full.size() - tail.size() - 1] == '/';
}

}  // namespace

namespace {

std::optional<std::vector<ScriptStep>> StepsOf(const Json& document, std::string& error) {
  if (!document.is_array()) {
    error = "the script is not a JSON array of steps";
    return std::nullopt;
  }
  std::vector<ScriptStep> steps;
  for (size_t i = 0; i < document.size(); ++i) {
    ScriptStep step;
    std::string why;
    if (!ReadStep(document[i], step, why)) {
      // Steps are counted from 1 in messages, in the order of the file, since sorting comes later.
      error = "script step " + std::to_string(i + 1) + " " + why;
      return std::nullopt;
    }
    steps.push_back(step);
  }
  // Replay walks the list once from front to back, and lastStepTime() reads its last entry, so
  // both need this order. Being stable, the sort keeps steps with equal times as written, such as
  // a "down" followed by a "move" at the same second.
  std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return steps;
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
  Json document;
  std::string why;
  if (!engine::ParseOutsideJson(text, document, why)) {
    error = "the script is not a JSON array of steps (" + why + ")";
    return std::nullopt;
  }
  return StepsOf(document, error);
}

// Read errors name the option, while errors in the steps get the file's path in front.
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error) {
  Json document;
  std::string why;
  if (!engine::ReadOutsideJsonFile(path, document, why)) {
    error = "--script: " + why;
    return std::nullopt;
  }
  auto steps = StepsOf(document, error);
  if (!steps) error = path + ": " + error;
  return steps;
}

// Walks up the parents, putting each name in front. Siblings may share a name, so a path need not
// be unique; Tap checks for that.
std::string ScenePath(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// A match says nothing about whether the button can be pressed; TapPointOf decides that.
std::vector<engine::Button*> FindButtons(engine::Engine& engine, const std::string& path) {
  std::vector<engine::Button*> found;
  for (engine::Button* button : engine.scene().FindAll<engine::Button>(true))
    if (EndsWithPath(ScenePath(button->gameObject()), path)) found.push_back(button);
  return found;
}

std::optional<engine::Vec2> TapPointOf(engine::Engine& engine, engine::Button& button, std::string& why) {
  const std::string full = ScenePath(button.gameObject());
  const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  if (!button.gameObject().activeInHierarchy() || !rect) {
    why = "the button " + full + " is not on screen";
    return std::nullopt;
  }
  const engine::Vec2 centre = rect->worldRect().center();
  engine::Graphic* top = engine.eventSystem().RaycastTopmost(centre);
  // The topmost graphic may be a child of the button, such as its label, so the test looks for the
  // nearest Button at or above it. A different button, or none, means the press would not reach
  // this one.
  if (!top || top->gameObject().GetComponentInParent<engine::Button>(true) != &button) {
    why = "the button " + full + " is covered at its centre" +
          (top ? " by " + ScenePath(top->gameObject()) : std::string(" or takes no pointer"));
    return std::nullopt;
  }
  return centre;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
ScriptPlayer::~ScriptPlayer() = default;

void ScriptPlayer::BeforeFrame(engine::Engine& engine) {
  // Runs even after the player has stopped, so a prompt that closes late is still reported.
  ReportClosedPrompt();
  if (stopped()) return;
  // Must come before new steps run: a tap started below then gets its release in the next call,
  // which leaves one frame with the finger down.
  if (releaseTapAt_) {
    engine.input().QueuePointer({engine::PointerPhase::Up, 0, *releaseTapAt_});
    releaseTapAt_.reset();
  }
  if (drag_) ContinueDrag(engine);
  // Steps that fell due since the last frame all run now, in order, and a quit or failure in one
  // holds back the rest. The small tolerance lets a step at 0.5 run when rounding has left the
  // clock a hair below 0.5.
  const double now = engine.time().unscaledTime();
  while (next_ < steps_.size() && steps_[next_].at <= now + 1e-9 && !stopped()) Run(steps_[next_++], engine);
}

void ScriptPlayer::Run(const ScriptStep& step, engine::Engine& engine) {
  using K = ScriptStep::Kind;
  switch (step.kind) {
    case K::Tap: Tap(step.path, engine); break;
    case K::Down: Pointer(engine, engine::PointerPhase::Down, step.point); break;
    case K::Move: Pointer(engine, engine::PointerPhase::Move, step.point); break;
    // An "up" step has no point of its own, so the finger lifts where the last down, move or drag
    // left it.
    case K::Up: Pointer(engine, engine::PointerPhase::Up, lastPoint_); break;
    case K::Drag:
      Pointer(engine, engine::PointerPhase::Down, step.point);
      // Timed from the clock now rather than from the step's `at`, so a late frame does not
      // shorten the drag. Its first move comes in the next call.
      drag_ = Drag{step.point, step.to, engine.time().unscaledTime(), step.seconds};
      break;
    case K::Key: engine.input().QueueKey(step.key); break;
    case K::Type: engine.input().QueueText(step.path); break;
    case K::Prompt: OpenPrompt(step.path, engine); break;
    case K::Pause: engine.SetPaused(true); break;
    case K::Resume: engine.SetPaused(false); break;
    case K::Quit: quit_ = true; break;
  }
}

void ScriptPlayer::Tap(const std::string& path, engine::Engine& engine) {
  const std::vector<engine::Button*> buttons = FindButtons(engine, path);
  // Several matches are an error rather than a choice, and the message shows two full paths to
  // help write a longer one.
  if (buttons.size() != 1) {
    error_ = "tap \"" + path + "\": " +
             (buttons.empty() ? std::string("no button has this path")
                              : std::to_string(buttons.size()) + " buttons have this path (" +
                                    ScenePath(buttons[0]->gameObject()) + ", " + ScenePath(buttons[1]->gameObject()) +
                                    (buttons.size() > 2 ? ", ..." : "") + "); name more of it");
    return;
  }
  std::string why;
  const auto centre = TapPointOf(engine, *buttons[0], why);
  if (!centre) {
    error_ = "tap \"" + path + "\": " + why;
    return;
  }
  // Queued directly and not through Pointer, since the centre is already in screen pixels and
  // would be flipped a second time.
  engine.input().QueuePointer({engine::PointerPhase::Down, 0, *centre});
  releaseTapAt_ = *centre;
}

void ScriptPlayer::OpenPrompt(const std::string& placeholder, engine::Engine& engine) {
  auto* keyboard = engine.scene().FindFirst<Orvane::OnScreenKeyboard>(true);
  Orvane::KeyboardOptions options;
  options.textPlaceholder = placeholder;
  // The prompt is kept so that later frames can see it close; null, from a missing keyboard or a
  // refused opening, fails the step.
  prompt_ = keyboard ? keyboard->Open(std::move(options)) : nullptr;
  if (!prompt_) error_ = "prompt \"" + placeholder + "\": the scene has no keyboard that can open a prompt";
}

void ScriptPlayer::ReportClosedPrompt() {
  if (!prompt_ || prompt_->active()) return;
  const char* how = prompt_->status() == Orvane::KeyboardStatus::Done       ? "Done"
                    : prompt_->status() == Orvane::KeyboardStatus::Canceled ? "Canceled"
                                                                            : "LostFocus";
  engine::log::Info(std::string("script: prompt ") + how + ": \"" + prompt_->text() + "\"");
  // Dropping the prompt keeps it from being reported again on the next frame.
  prompt_.reset();
}

void ScriptPlayer::ContinueDrag(engine::Engine& engine) {
  const double elapsed = engine.time().unscaledTime() - drag_->start;
  // A drag of zero seconds goes straight to its end, which also avoids dividing by zero. Otherwise
  // the share is capped at 1: from x 100 to 300 over 2 seconds, 0.5 seconds in gives a share of
  // 0.25 and x 150.
  const float share = drag_->seconds <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed / drag_->seconds));
  const engine::Vec2 at{drag_->from.x + (drag_->to.x - drag_->from.x) * share,
                        drag_->from.y + (drag_->to.y - drag_->from.y) * share};
  Pointer(engine, engine::PointerPhase::Move, at);
  // The closing move and the release are queued in the same call, both at the end point.
  if (share >= 1.0f) {
    Pointer(engine, engine::PointerPhase::Up, at);
    drag_.reset();
  }
}

void ScriptPlayer::Pointer(engine::Engine& engine, engine::PointerPhase phase, engine::Vec2 windowPoint) {
  // Kept unflipped, because an "up" step passes it through here again. With a height of 720, a
  // window y of 100 is queued as 620.
  lastPoint_ = windowPoint;
  const float height = static_cast<float>(engine.input().screenSize().height);
  engine.input().QueuePointer({phase, 0, {windowPoint.x, height - windowPoint.y}});
}

}  // namespace playtest
