#pragma once
// Gestures: the recognisers that read this frame's pointer events. Engine::Tick runs
// Process right after Input::BeginFrame, so every state update a recogniser reports is
// delivered from the frame step, before any component's Update.
//
// Ownership: Gestures shares ownership of each added recogniser until it is removed, so a
// recogniser stays alive while it is processing even if its owner lets go in a callback.
// Adding or removing recognisers from a callback is safe; a recogniser added during Process
// sees events from the next frame on.

#include <memory>
#include <span>
#include <vector>

#include "engine/input/input.h"

namespace engine {

enum class GestureState { Possible, Began, Executing, Ended, Cancelled };

/// Base of every recogniser: it watches pointer events and moves through GestureState.
class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;
  GestureState state() const { return state_; }

 protected:
  friend class Gestures;
  /// One pointer event of the frame, in order.
  virtual void OnPointer(const PointerEvent& event) = 0;
  /// Called when the recogniser is removed: a gesture in progress ends as Cancelled.
  virtual void OnRemoved() = 0;
  void SetState(GestureState state) { state_ = state; }

 private:
  GestureState state_ = GestureState::Possible;
  bool attached_ = false;
};

class Gestures {
 public:
  /// Adds a recogniser (shared: the caller keeps its own pointer). Adding twice is ignored.
  void AddRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  /// Removes it, cancelling a gesture in progress. Unknown recognisers are ignored.
  void RemoveRecognizer(GestureRecognizer& recognizer);
  int recognizerCount() const { return static_cast<int>(recognizers_.size()); }

  /// Whether the renderer draws markers at Input::heldPointers().
  bool showTouches() const { return showTouches_; }
  void SetShowTouches(bool show) { showTouches_ = show; }

  /// Feeds this frame's events to every recogniser (called by Engine::Tick).
  void Process(std::span<const PointerEvent> events);

 private:
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  bool showTouches_ = false;
};

}  // namespace engine
