#pragma once
// StateEvent<S>: the synchronous event of a state machine; each listener gets the new state.
// Listeners run in the order they were added, inside the call that changed the state.

#include <functional>
#include <vector>

namespace Orvane {

template <class S>
class StateEvent {
 public:
  using Listener = std::function<void(S)>;

  /// Adds `listener`; it stays until RemoveAllListeners.
  void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { _listeners.clear(); }
  /// Calls every listener with `state`. A listener added meanwhile is called from the next time.
  void Invoke(S state) const {
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count && i < _listeners.size(); ++i) _listeners[i](state);
  }

 private:
  std::vector<Listener> _listeners;
};

}  // namespace Orvane
