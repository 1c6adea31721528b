#pragma once
// EventTranslation: SDL input events into the engine's pointer and key events. Mouse buttons
// and fingers both become pointers (mouse button n is pointer n - 1, fingers count from 10),
// in drawable pixels with the origin at the bottom-left, as engine::Input wants them. The
// mouse events SDL synthesises from touches are ignored, so a finger is one pointer.
// Typed text (SDL_TEXTINPUT, UTF-8) goes to Input::QueueText for the text-entry prompt; the
// platform starts SDL's text input only while the engine wants it (Input::textInputWanted).

#include <SDL2/SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/input/input.h"

namespace platform {

/// The engine key for an SDL key code, or nullopt for keys the game does not use.
std::optional<engine::Key> KeyFromSdl(SDL_Keycode code);

class EventTranslation {
 public:
  /// Window size in screen coordinates and drawable size in pixels (they differ on high-DPI).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  /// Queues the pointer or key event `event` stands for; returns false when it is neither.
  bool Translate(const SDL_Event& event, engine::Input& input);
  /// Cancels every pointer that is down, as a phone does for an app it sends away (the window
  /// was minimised). SDL's later moves and ups of those buttons and fingers are ignored.
  void CancelPointers(engine::Input& input);

 private:
  static constexpr int kMouseButtons = 5;
  bool TranslateMouseButton(const SDL_MouseButtonEvent& e, engine::Input& input);
  bool TranslateMouseMotion(const SDL_MouseMotionEvent& e, engine::Input& input);
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromTouch(float x, float y) const;
  int FingerPointer(SDL_FingerID finger, bool allocate);
  void ReleaseFinger(SDL_FingerID finger);

  float scaleX_ = 1, scaleY_ = 1;
  int pixelWidth_ = 585, pixelHeight_ = 1263;
  std::vector<SDL_FingerID> fingers_;  // slot i is pointer 10 + i
  std::vector<bool> used_;
  std::vector<engine::Vec2> fingerAt_;  // last position of the finger in slot i
  // Mouse buttons 1..5 (pointers 0..4) that went down and were neither lifted nor cancelled.
  std::array<std::optional<engine::Vec2>, kMouseButtons> mouseDown_{};
};

}  // namespace platform
