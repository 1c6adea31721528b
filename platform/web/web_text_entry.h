#pragma once
// WebTextEntry: typed text for the engine's text prompt, through a hidden text field the page
// keeps (#text-entry in shell.html, off-screen). While the engine wants text input
// (Input::textInputWanted) the field has the focus, so a phone shows its keyboard; it loses it
// when the prompt closes. A tap on the canvas while a prompt is open focuses the field again
// inside the tap, as phones show their keyboard only for a focus a gesture asked for.
//
// What the field receives is taken as the browser composed it (UTF-8, from its input and
// compositionend events, not from raw key presses), so phone keyboards, dead keys and input
// methods type accented letters; the field is emptied after each piece. Backspace, Return
// and Escape reach the engine as keys through WebInput, which leaves the keys that type a
// character to the field while text input is wanted.
//
// The field's listeners live from construction to destruction.

#include "engine/input/input.h"

namespace platform {

class WebTextEntry {
 public:
  /// Feeds `input` (which must outlive this) from the page's #text-entry field.
  explicit WebTextEntry(engine::Input& input);
  ~WebTextEntry();
  WebTextEntry(const WebTextEntry&) = delete;
  WebTextEntry& operator=(const WebTextEntry&) = delete;

  /// Queues on the input what was typed since the last call (before a frame's tick).
  void QueueTyped();
  /// Focuses or blurs the field as the engine now wants text input (after a frame's tick).
  void FollowTextInput();

 private:
  engine::Input& input_;
  bool focused_ = false;
};

}  // namespace platform
