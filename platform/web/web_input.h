#pragma once
// WebInput: the page's touch, mouse and key events into the engine's pointers and keys. Touches
// and mouse buttons both become pointers (mouse button n is pointer n, fingers count from 10,
// as on the desktop), in canvas pixels with the origin at the bottom-left, as engine::Input
// wants them. Touch handlers take the event (no scroll, zoom or synthesised mouse events);
// the canvas's CSS turns off selection and the browser's own gestures.
//
// While the engine wants text input (a text prompt is open) every key is left to the page's
// text field, which hands the engine the text and the prompt's keys in order
// (web_text_entry.h): nothing is typed twice. Keys an input method is composing with reach
// the engine never.
//
// The callbacks are registered on the canvas (keys on the window) from construction to
// destruction; the object must not move meanwhile (it is neither copied nor moved).

#include <emscripten/html5.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace platform {

/// The engine key for a DOM KeyboardEvent.code ("KeyA", "Space", "ArrowLeft"), or nullopt for
/// keys the game does not use.
std::optional<engine::Key> KeyFromDomCode(std::string_view code);

class WebInput {
 public:
  /// Queues into `input` (which must outlive this) the events of the canvas `selector`.
  WebInput(std::string selector, engine::Input& input);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  /// The canvas's size in CSS pixels and in drawing-buffer pixels.
  void SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
  /// Cancels every pointer that is down (the page was hidden); their later events are ignored.
  void CancelPointers();

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  bool TakeKey(const EmscriptenKeyboardEvent& e);
  void Touch(int type, const EmscriptenTouchEvent& e);
  void Mouse(int type, const EmscriptenMouseEvent& e);
  engine::Vec2 FromCss(double x, double y) const;
  int FingerSlot(long identifier, bool allocate);

  static constexpr int kMouseButtons = 5;
  static constexpr int kFirstFinger = 10;
  std::string selector_;
  engine::Input& input_;
  double scaleX_ = 1, scaleY_ = 1;
  int pixelHeight_ = 1;
  std::vector<std::optional<long>> fingers_;  // slot i is pointer kFirstFinger + i
  std::array<bool, kMouseButtons> mouseDown_{};
};

}  // namespace platform
