/*
 * Turns SDL mouse, touch, key and text events into calls on engine::Input. Translate picks the
 * route by event type: mouse events go to two helpers that keep mouseDown_, and finger events go
 * through reusable slots held in three parallel vectors. These records decide whether a later move
 * or up still counts, and CancelPointers clears them once it has queued its cancels. SetSizes must
 * be called again when the window or drawable changes, since both position conversions use the
 * sizes it stored.
 */
#include "platform/sdl/event_translation.h"

#include <algorithm>

namespace platform {
namespace {
// Finger ids start above the mouse's pointers 0 to 4, so the two ranges cannot collide.
constexpr int kFirstFingerPointer = 10;
}

std::optional<engine::Key> KeyFromSdl(SDL_Keycode code) {
  using engine::Key;
  // The offset arithmetic needs engine::Key to list its letters, digits and function keys in
  // consecutive order, as SDL does: SDLK_d is 3 past SDLK_a, so it gives Key::A + 3.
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
  // Sizes below 1 are raised to 1, so the scales never divide by zero. A drawable of 1170 over a
  // window of 585 gives a scale of 2.
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  scaleX_ = static_cast<float>(pixelWidth_) / static_cast<float>(std::max(windowWidth, 1));
  scaleY_ = static_cast<float>(pixelHeight_) / static_cast<float>(std::max(windowHeight, 1));
}

engine::Vec2 EventTranslation::FromWindow(int x, int y) const {
  // Window y grows downwards from the top; the engine's from the bottom.
  return {static_cast<float>(x) * scaleX_, static_cast<float>(pixelHeight_) - static_cast<float>(y) * scaleY_};
}

// SDL gives touch positions as fractions of the window from its top-left corner, so no window
// scale is needed: y 0.25 in a drawable 800 high becomes 600.
engine::Vec2 EventTranslation::FromTouch(float x, float y) const {
  return {x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
}

// Returns the finger's pointer id, or -1 when it has no slot and `allocate` is false. A new finger
// takes the lowest free slot: if pointers 10 and 11 are down and 10 lifts, the next finger becomes
// 10 while the other stays 11. The vectors grow together, so a slot indexes all three.
int EventTranslation::FingerPointer(SDL_FingerID finger, bool allocate) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (used_[i] && fingers_[i] == finger) return kFirstFingerPointer + static_cast<int>(i);
  if (!allocate) return -1;
  size_t slot = static_cast<size_t>(std::find(used_.begin(), used_.end(), false) - used_.begin());
  if (slot == used_.size()) {
    fingers_.push_back(finger);
    used_.push_back(true);
    fingerAt_.emplace_back();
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

bool EventTranslation::TranslateMouseButton(const SDL_MouseButtonEvent& e, engine::Input& input) {
  // The range check also guards the mouseDown_ index below.
  if (e.which == SDL_TOUCH_MOUSEID || e.button < 1 || e.button > kMouseButtons) return false;
  std::optional<engine::Vec2>& down = mouseDown_[e.button - 1];
  const engine::Vec2 at = FromWindow(e.x, e.y);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    down = at;
    input.QueuePointer({engine::PointerPhase::Down, e.button - 1, at});
    return true;
  }
  if (!down) return false;  // cancelled while held
  down.reset();
  input.QueuePointer({engine::PointerPhase::Up, e.button - 1, at});
  return true;
}

// Queues one Move for each held button, so dragging with left and right (SDL buttons 1 and 3)
// moves pointers 0 and 2. A button needs both SDL's state bit and a recorded press; hovering
// queues nothing.
bool EventTranslation::TranslateMouseMotion(const SDL_MouseMotionEvent& e, engine::Input& input) {
  if (e.which == SDL_TOUCH_MOUSEID) return false;
  bool any = false;
  const engine::Vec2 at = FromWindow(e.x, e.y);
  for (int button = 1; button <= kMouseButtons; ++button) {
    std::optional<engine::Vec2>& down = mouseDown_[button - 1];
    if (!(e.state & SDL_BUTTON(button)) || !down) continue;
    down = at;
    input.QueuePointer({engine::PointerPhase::Move, button - 1, at});
    any = true;
  }
  return any;
}

bool EventTranslation::Translate(const SDL_Event& e, engine::Input& input) {
  using engine::PointerPhase;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateMouseButton(e.button, input);
    case SDL_MOUSEMOTION: return TranslateMouseMotion(e.motion, input);
    case SDL_FINGERDOWN: {
      int id = FingerPointer(e.tfinger.fingerId, true);
      fingerAt_[static_cast<size_t>(id - kFirstFingerPointer)] = FromTouch(e.tfinger.x, e.tfinger.y);
      input.QueuePointer({PointerPhase::Down, id, FromTouch(e.tfinger.x, e.tfinger.y)});
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerPointer(e.tfinger.fingerId, false);
      if (id < 0) return false;
      fingerAt_[static_cast<size_t>(id - kFirstFingerPointer)] = FromTouch(e.tfinger.x, e.tfinger.y);
      input.QueuePointer({e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, id,
                          FromTouch(e.tfinger.x, e.tfinger.y)});
      // Released only after the Up is queued; from here the slot, and so the pointer id, may go to
      // another finger.
      if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
      return true;
    }
    case SDL_TEXTINPUT:
      input.QueueText(e.text.text);
      return true;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a held key is queued once.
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

// Each Cancel carries the pointer's last known position, which is why moves keep mouseDown_ and
// fingerAt_ up to date. Slots are marked free but not removed.
void EventTranslation::CancelPointers(engine::Input& input) {
  for (int button = 0; button < kMouseButtons; ++button) {
    std::optional<engine::Vec2>& down = mouseDown_[static_cast<size_t>(button)];
    if (down) input.QueuePointer({engine::PointerPhase::Cancel, button, *down});
    down.reset();
  }
  for (size_t slot = 0; slot < used_.size(); ++slot) {
    if (used_[slot])
      input.QueuePointer({engine::PointerPhase::Cancel, kFirstFingerPointer + static_cast<int>(slot), fingerAt_[slot]});
    used_[slot] = false;
  }
}

}  // namespace platform
