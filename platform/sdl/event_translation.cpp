#include "platform/sdl/event_translation.h"

#include <algorithm>

namespace platform {
namespace {
constexpr int kFirstFingerPointer = 10;
}

std::optional<engine::Key> KeyFromSdl(SDL_Keycode code) {
  using engine::Key;
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return std::nullopt;
  }
}

void EventTranslation::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  scaleX_ = static_cast<float>(pixelWidth_) / static_cast<float>(std::max(windowWidth, 1));
  scaleY_ = static_cast<float>(pixelHeight_) / static_cast<float>(std::max(windowHeight, 1));
}

engine::Vec2 EventTranslation::FromWindow(int x, int y) const {
  // Window y grows downwards from the top; the engine's from the bottom.
  return {static_cast<float>(x) * scaleX_, static_cast<float>(pixelHeight_) - static_cast<float>(y) * scaleY_};
}

engine::Vec2 EventTranslation::FromTouch(float x, float y) const {
  return {x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
}

int EventTranslation::FingerPointer(SDL_FingerID finger, bool allocate) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (used_[i] && fingers_[i] == finger) return kFirstFingerPointer + static_cast<int>(i);
  if (!allocate) return -1;
  size_t slot = static_cast<size_t>(std::find(used_.begin(), used_.end(), false) - used_.begin());
  if (slot == used_.size()) {
    fingers_.push_back(finger);
    used_.push_back(true);
  } else {
    fingers_[slot] = finger;
    used_[slot] = true;
  }
  return kFirstFingerPointer + static_cast<int>(slot);
}

void EventTranslation::ReleaseFinger(SDL_FingerID finger) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (used_[i] && fingers_[i] == finger) used_[i] = false;
}

bool EventTranslation::Translate(const SDL_Event& e, engine::Input& input) {
  using engine::PointerPhase;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                          e.button.button - 1, FromWindow(e.button.x, e.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || e.motion.state == 0) return false;
      for (int button = 1; button <= 5; ++button)
        if (e.motion.state & SDL_BUTTON(button))
          input.QueuePointer({PointerPhase::Move, button - 1, FromWindow(e.motion.x, e.motion.y)});
      return true;
    case SDL_FINGERDOWN:
      input.QueuePointer({PointerPhase::Down, FingerPointer(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y)});
      return true;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerPointer(e.tfinger.fingerId, false);
      if (id < 0) return false;
      input.QueuePointer({e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, id,
                          FromTouch(e.tfinger.x, e.tfinger.y)});
      if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) return false;
      if (auto key = KeyFromSdl(e.key.keysym.sym)) {
        input.QueueKey(*key);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace platform
