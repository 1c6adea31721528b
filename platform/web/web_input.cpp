/*
 * Turns the browser's touch, mouse and key events into the engine's queued pointer and key input.
 * The static callbacks get the object back from the user-data pointer and pass each event to a
 * member, which converts it and queues it on input_. Fingers and mouse buttons that are down are
 * remembered, so that moves and releases are queued only for a press that was queued before.
 * Positions depend on the scales from SetSizes, which has to be called again whenever the canvas
 * changes size.
 */
#include "platform/web/web_input.h"

#include <algorithm>
#include <utility>

namespace platform {

// Maps KeyboardEvent.code, which names the key's place on the keyboard and not the letter its
// layout gives. The arithmetic relies on engine::Key holding A to Z, Alpha0 to Alpha9 and F1 to
// F12 as unbroken runs.
std::optional<engine::Key> KeyFromDomCode(std::string_view code) {
  using engine::Key;
  // "KeyD" gives Key::A + 3.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code[5] - '0'));
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    // "F11" gives 1 * 10 + 1 = 11, hence Key::F1 + 10. "F13" gives 13 and falls outside the range
    // check, so it ends as no key.
    const int n = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
  }
  static constexpr std::pair<std::string_view, Key> kNamed[] = {
      {"Escape", Key::Escape},         {"Space", Key::Space},           {"Enter", Key::Return},
      {"NumpadEnter", Key::Return},    {"Backspace", Key::Backspace},   {"Tab", Key::Tab},
      {"ArrowLeft", Key::LeftArrow},   {"ArrowRight", Key::RightArrow}, {"ArrowUp", Key::UpArrow},
      {"ArrowDown", Key::DownArrow},   {"ShiftLeft", Key::LeftShift},   {"ShiftRight", Key::RightShift},
      {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl},
  };
  for (const auto& [name, key] : kNamed)
    if (name == code) return key;
  return std::nullopt;
}

// The callbacks hold `this` as a bare pointer, so the object must stay at its address until the
// destructor has removed them.
WebInput::WebInput(std::string selector, engine::Input& input) : selector_(std::move(selector)), input_(input) {
  const char* target = selector_.c_str();
  emscripten_set_touchstart_callback(target, this, true, OnTouch);
  emscripten_set_touchmove_callback(target, this, true, OnTouch);
  emscripten_set_touchend_callback(target, this, true, OnTouch);
  emscripten_set_touchcancel_callback(target, this, true, OnTouch);
  emscripten_set_mousedown_callback(target, this, true, OnMouse);
  emscripten_set_mousemove_callback(target, this, true, OnMouse);
  // Released buttons count wherever the mouse is, as a drag may leave the canvas.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
  // The browser sends keys to the focused element, so listening on the window catches them even
  // when the canvas has no focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
}

// A null callback removes the listener. Without this, the next event would call into a destroyed
// object.
WebInput::~WebInput() {
  const char* target = selector_.c_str();
  emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
  emscripten_set_touchend_callback(target, nullptr, true, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

void WebInput::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
  // Device pixels per CSS pixel: 1600 pixels shown 800 wide give 2. A canvas with no size yet gets
  // 1, which avoids dividing by zero.
  scaleX_ = cssWidth > 0 ? pixelWidth / cssWidth : 1;
  scaleY_ = cssHeight > 0 ? pixelHeight / cssHeight : 1;
  pixelHeight_ = pixelHeight;
}

// CSS counts y down from the top, the engine up from the bottom. With a scale of 2 and a height of
// 1200 pixels, (100, 50) becomes (200, 1100).
engine::Vec2 WebInput::FromCss(double x, double y) const {
  return {static_cast<float>(x * scaleX_), static_cast<float>(pixelHeight_ - y * scaleY_)};
}

// Ends every press that is still down. As the slots and button flags are cleared too, later moves
// and releases of those presses are dropped, and a second call queues nothing.
void WebInput::CancelPointers() {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i]) {
      input_.QueuePointer({engine::PointerPhase::Cancel, kFirstFinger + static_cast<int>(i), {}});
      fingers_[i].reset();
    }
  for (int b = 0; b < kMouseButtons; ++b)
    if (std::exchange(mouseDown_[static_cast<std::size_t>(b)], false))
      input_.QueuePointer({engine::PointerPhase::Cancel, b, {}});
}

// The slot of a finger that is down; with `allocate`, a free slot for a new one. -1 when none.
int WebInput::FingerSlot(long identifier, bool allocate) {
  // An empty slot is an empty optional, which equals no identifier, so 0 needs no special care.
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == identifier) return static_cast<int>(i);
  if (!allocate) return -1;
  // The first free slot is reused, which keeps pointer ids small: with slots 0 and 1 taken,
  // lifting the first finger lets the next one have slot 0. The list grows only when every slot is
  // taken.
  auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
  if (free == fingers_.end()) free = fingers_.insert(fingers_.end(), std::nullopt);
  *free = identifier;
  return static_cast<int>(free - fingers_.begin());
}

void WebInput::Touch(int type, const EmscriptenTouchEvent& e) {
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    // The event also lists fingers that are down but did not change; they must not be queued
    // again.
    if (!t.isChanged) continue;
    const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
    // Only a touch start may claim a slot, so a finger unknown here cannot come back through a
    // move.
    const int slot = FingerSlot(t.identifier, down);
    if (slot < 0) continue;  // a finger that was cancelled
    engine::PointerPhase phase = engine::PointerPhase::Move;
    if (down) phase = engine::PointerPhase::Down;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = engine::PointerPhase::Up;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = engine::PointerPhase::Cancel;
    input_.QueuePointer({phase, kFirstFinger + slot, FromCss(static_cast<double>(t.targetX), static_cast<double>(t.targetY))});
    // The slot is freed only after the event is queued, since the pointer id is made from it.
    if (phase == engine::PointerPhase::Up || phase == engine::PointerPhase::Cancel)
      fingers_[static_cast<std::size_t>(slot)].reset();
  }
}

void WebInput::Mouse(int type, const EmscriptenMouseEvent& e) {
  const engine::Vec2 at = FromCss(static_cast<double>(e.targetX), static_cast<double>(e.targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // A drag moves every held button's pointer; with no button down, the mouse queues nothing.
    for (int b = 0; b < kMouseButtons; ++b)
      if (mouseDown_[static_cast<std::size_t>(b)]) input_.QueuePointer({engine::PointerPhase::Move, b, at});
    return;
  }
  if (e.button < 0 || e.button >= kMouseButtons) return;
  bool& held = mouseDown_[static_cast<std::size_t>(e.button)];
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  // Drops a release whose press was never seen or was cancelled, such as one begun outside the
  // canvas, and a second press of a button already down.
  if (held == down) return;
  held = down;
  input_.QueuePointer({down ? engine::PointerPhase::Down : engine::PointerPhase::Up, e.button, at});
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  static_cast<WebInput*>(self)->Touch(type, *e);
  // Returning true prevents the browser's default, including the mouse events it would make from a
  // tap, which would count the tap twice.
  return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  static_cast<WebInput*>(self)->Mouse(type, *e);
  return type != EMSCRIPTEN_EVENT_MOUSEUP;  // the page keeps its own releases
}

// True when the key was taken (the browser's default for it is then prevented).
bool WebInput::TakeKey(const EmscriptenKeyboardEvent& e) {
  constexpr unsigned long kComposing = 229;  // the keyCode of every key an input method takes
  if (e.keyCode == kComposing) return false;
  // While text is being entered, keys are left to the browser and none is queued.
  if (input_.textInputWanted()) return false;
  const std::optional<engine::Key> key = KeyFromDomCode(e.code);
  // Repeats are skipped, so holding a key down queues it once.
  if (!key || e.repeat) return false;
  input_.QueueKey(*key);
  return true;
}

EM_BOOL WebInput::OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
  return static_cast<WebInput*>(self)->TakeKey(*e) ? EM_TRUE : EM_FALSE;
}

}  // namespace platform
