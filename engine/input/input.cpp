/*
 * Collects input in queues and turns them into one frame's worth at BeginFrame. Pointer events
 * pass through Accept, which checks them against the held pointers and updates those as it goes,
 * while keys and text move over as they are. Readers see the frame copies until the next
 * BeginFrame, so anything queued meanwhile waits for that call.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

std::string_view PointerPhaseName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Down: return "Down";
    case PointerPhase::Move: return "Move";
    case PointerPhase::Up: return "Up";
    case PointerPhase::Cancel: return "Cancel";
  }
  return "?";
}

void Input::QueuePointer(PointerEvent event) { queuedEvents_.push_back(event); }

void Input::QueueKey(Key key) {
  if (key == Key::None) {
    log::Warning("Input: ignored a key event without a key");
    return;
  }
  queuedKeys_.push_back(key);
}

void Input::BeginFrame() {
  frameEvents_.clear();
  // Order matters: each accepted event changes held_, so a Down and Up queued for the same frame
  // both pass, the Up finding what the Down just added.
  for (const PointerEvent& e : queuedEvents_)
    if (Accept(e)) frameEvents_.push_back(e);
  queuedEvents_.clear();
  // Swapping and then clearing drops last frame's keys and lets both vectors keep their storage.
  frameKeys_.swap(queuedKeys_);
  queuedKeys_.clear();
  frameText_.swap(queuedText_);
  queuedText_.clear();
}

void Input::QueueText(std::string_view utf8) { queuedText_ += utf8; }

bool Input::GetKeyDown(Key key) const {
  return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

void Input::SetScreenSize(ScreenSize size) {
  if (size.width < 1 || size.height < 1) {
    log::Warning("Input: ignored a screen size of " + std::to_string(size.width) + " x " +
                 std::to_string(size.height) + " pixels");
    return;
  }
  screen_ = size;
}

// The result points into held_, so it is good only until an entry is added or erased.
HeldPointer* Input::FindHeld(int id) {
  for (HeldPointer& p : held_)
    if (p.id == id) return &p;
  return nullptr;
}

// Keeps the frame's stream well formed and the held pointers current.
bool Input::Accept(const PointerEvent& e) {
  auto drop = [&e](std::string_view why) {
    log::Warning("Input: dropped pointer " + std::string(PointerPhaseName(e.phase)) + " of id " +
                 std::to_string(e.id) + ": " + std::string(why));
    return false;
  };
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return drop("position is not a number");
  HeldPointer* held = FindHeld(e.id);
  switch (e.phase) {
    case PointerPhase::Down:
      if (held) return drop("that pointer is already down");
      held_.push_back({e.id, e.position, e.position});
      return true;
    case PointerPhase::Move:
      if (!held) return drop("that pointer is not down");
      held->position = e.position;
      return true;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (!held) return drop("that pointer is not down");
      // Subtracting data() turns the entry's address into an index for erase; the remaining
      // pointers keep the order they went down in.
      held_.erase(held_.begin() + (held - held_.data()));
      return true;
  }
  return drop("unknown phase");
}

}  // namespace engine
