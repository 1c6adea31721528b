#pragma once
// Input: this frame's pointer events, key presses and typed text, and the screen size.
//
// The platform (or a test) queues events at any time; Engine::Tick calls BeginFrame right after
// the clock advances, which makes the queued events this frame's events. Gestures and the UI
// event system then both read every pointer event of the frame: nothing is consumed.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y growing
// upwards (the platform converts from its window coordinates). The stream a frame offers is
// well formed: every Move, Up or Cancel belongs to a pointer that went down and is still
// down; odd events (a second Down for a held pointer, Up for an unknown one, a position that
// is not a number) are dropped with one log line each.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vec.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  /// Finger or mouse button number; stable from Down to Up.
  int id = 0;
  /// Screen pixels, origin bottom-left.
  Vec2 position;
};

/// A pointer that is down, for touch markers and polling.
struct HeldPointer {
  int id = 0;
  Vec2 position;     // screen pixels, latest
  Vec2 downPosition; // screen pixels, where it went down
};

struct ScreenSize {
  int width = 585;
  int height = 1263;
  bool operator==(const ScreenSize&) const = default;
};

class Input {
 public:
  /// Queues a pointer event for the next frame (copied).
  void QueuePointer(PointerEvent event);
  /// Queues a key that went down, for the next frame.
  void QueueKey(Key key);
  /// Queues typed text (UTF-8, as the platform's text input delivers it) for the next frame.
  void QueueText(std::string_view utf8);
  /// Makes the queued events this frame's events (called by Engine::Tick).
  void BeginFrame();

  /// Well-formed pointer events of this frame, in the order they happened. Valid until the
  /// next BeginFrame.
  std::span<const PointerEvent> pointerEvents() const { return frameEvents_; }
  /// Pointers down after this frame's events.
  std::span<const HeldPointer> heldPointers() const { return held_; }
  /// True during the frame in which `key` went down.
  bool GetKeyDown(Key key) const;
  /// Text typed during this frame (UTF-8), in the order it came; usually empty.
  const std::string& typedText() const { return frameText_; }
  /// Set by whoever shows a text prompt; while on, the platform runs its text input (the
  /// desktop's composition of typed characters, a phone's keyboard) and queues what it types.
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
  bool textInputWanted() const { return textInputWanted_; }

  /// Screen size in pixels; the platform sets it at start and on every resize. Sizes below one
  /// pixel are refused with a log line.
  void SetScreenSize(ScreenSize size);
  ScreenSize screenSize() const { return screen_; }

 private:
  bool Accept(const PointerEvent& event);
  HeldPointer* FindHeld(int id);

  std::vector<PointerEvent> queuedEvents_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<Key> queuedKeys_;
  std::vector<Key> frameKeys_;
  std::vector<HeldPointer> held_;
  std::string queuedText_;
  std::string frameText_;
  bool textInputWanted_ = false;
  ScreenSize screen_;
};

/// Name of a pointer phase, for log lines.
std::string_view PointerPhaseName(PointerPhase phase);

}  // namespace engine
