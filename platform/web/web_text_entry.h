#pragma once
// WebTextEntry: typed text for the engine's text prompt, through a hidden text field the page
// keeps (#text-entry in shell.html, off-screen). While the engine wants text input
// (Input::textInputWanted) the field has the focus, so a phone shows its keyboard; it loses it
// when the prompt closes. A tap on the canvas while a prompt is open focuses the field again
// inside the tap, as phones show their keyboard only for a focus a gesture asked for.
//
// What the field receives is taken as the browser composed it (UTF-8, from its input and
// compositionend events, not from raw key presses), so phone keyboards, dead keys and input
// methods type accented letters; the field is emptied after each piece. The prompt's keys,
// Backspace, Return and Escape, come through here too while text input is wanted (WebInput
// leaves every key to the page then, so nothing is typed twice), in the order they were
// pressed among the text: a frame gets the text typed first, then one key, and what came
// after that key waits for the next frame, as the prompt reads a frame's text before its keys.
//
// The page's listeners live from construction to destruction.

#include <deque>
#include <optional>
#include <string>

#include "engine/input/input.h"

namespace platform {

class WebTextEntry {
 public:
  /// Feeds `input` (which must outlive this) from the page's #text-entry field.
  explicit WebTextEntry(engine::Input& input);
  ~WebTextEntry();
  WebTextEntry(const WebTextEntry&) = delete;
  WebTextEntry& operator=(const WebTextEntry&) = delete;

  /// Queues on the input this frame's share of what was typed (before a frame's tick).
  void QueueTyped();
  /// Focuses or blurs the field as the engine now wants text input (after a frame's tick).
  void FollowTextInput();

 private:
  // Typed text, or a key pressed among it.
  struct Piece {
    std::string text;
    std::optional<engine::Key> key;
  };
  void TakeFromPage();

  engine::Input& input_;
  bool focused_ = false;
  std::deque<Piece> typed_;  // oldest first, not yet handed to the engine
};

}  // namespace platform
