/*
 * Keeps a shared list of recognisers and passes each pointer event to those still attached, as
 * told by a flag on the recogniser.
 */
#include "engine/input/gestures.h"

#include <algorithm>

namespace engine {

void Gestures::AddRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer || recognizer->attached_) return;
  recognizer->attached_ = true;
  recognizers_.push_back(std::move(recognizer));
}

void Gestures::RemoveRecognizer(GestureRecognizer& recognizer) {
  auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                         [&](const auto& r) { return r.get() == &recognizer; });
  if (it == recognizers_.end()) return;
  std::shared_ptr<GestureRecognizer> keep = std::move(*it);  // alive through OnRemoved
  recognizers_.erase(it);
  // List and flag are settled before OnRemoved, so its callback can already add the same
  // recogniser again.
  keep->attached_ = false;
  keep->OnRemoved();
}

void Gestures::Process(std::span<const PointerEvent> events) {
  if (events.empty() || recognizers_.empty()) return;
  // A snapshot: callbacks may add or remove recognisers while we walk.
  std::vector<std::shared_ptr<GestureRecognizer>> snapshot = recognizers_;
  // The whole snapshot sees one event before the next, and the flag is read per delivery, so a
  // recogniser removed midway stops at once.
  for (const PointerEvent& e : events)
    for (const auto& r : snapshot)
      if (r->attached_) r->OnPointer(e);
}

}  // namespace engine
