#pragma once
// Event<Args...>: a small multicast callback list (button clicks, value changes).
//
// Invoke is safe against everything a listener may do: remove itself or another listener
// (a removed listener is not called again, even later in the same Invoke), add listeners
// (they are called from the next Invoke on), or destroy the object that owns the event (the
// listener list outlives the call; the remaining listeners are skipped). A listener added
// with an owner is dropped once that owner is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

/// Identifies one listener of one Event; 0 is never used.
using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  Event() = default;
  ~Event() { state_->closed = true; }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a listener; the event keeps the function until Remove or its own destruction.
  ListenerId Add(std::function<void(Args...)> listener) { return Insert(std::move(listener), {}, false); }
  /// Adds a listener that is dropped once `owner` is destroyed.
  ListenerId Add(Ref<Object> owner, std::function<void(Args...)> listener) {
    return Insert(std::move(listener), std::move(owner), true);
  }
  /// Removes a listener; unknown ids are ignored.
  void Remove(ListenerId id) {
    for (auto& slot : state_->slots)
      if (slot->id == id) slot->removed = true;
    Compact(*state_);
  }
  void RemoveAll() {
    for (auto& slot : state_->slots) slot->removed = true;
    Compact(*state_);
  }
  /// Live listeners.
  int listenerCount() const {
    int n = 0;
    for (const auto& slot : state_->slots) n += slot->IsLive() ? 1 : 0;
    return n;
  }

  /// Calls every listener in the order they were added. Arguments are passed as given to
  /// each listener, so pass values, not references to things a listener may destroy.
  void Invoke(Args... args) const {
    std::shared_ptr<State> state = state_;  // survives the event's destruction during a call
    ++state->depth;
    const size_t count = state->slots.size();
    for (size_t i = 0; i < count && !state->closed; ++i) {
      std::shared_ptr<Slot> slot = state->slots[i];
      if (slot->IsLive()) slot->call(args...);
    }
    --state->depth;
    Compact(*state);
  }

 private:
  struct Slot {
    ListenerId id = 0;
    std::function<void(Args...)> call;
    Ref<Object> owner;
    bool owned = false;
    bool removed = false;
    bool IsLive() const { return !removed && (!owned || owner); }
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    ListenerId nextId = 1;
    int depth = 0;
    bool closed = false;
  };

  ListenerId Insert(std::function<void(Args...)> call, Ref<Object> owner, bool owned) {
    auto slot = std::make_shared<Slot>();
    slot->id = state_->nextId++;
    slot->call = std::move(call);
    slot->owner = std::move(owner);
    slot->owned = owned;
    state_->slots.push_back(std::move(slot));
    return state_->slots.back()->id;
  }
  // Erasing waits for the outermost Invoke, whose loop indexes the slots.
  static void Compact(State& state) {
    if (state.depth > 0) return;
    std::erase_if(state.slots, [](const auto& s) { return !s->IsLive(); });
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
