#pragma once
// ServiceEvent: a list of handlers that a manager raises when something happened (the
// attribution SDKs have started, ...). Handlers run in subscription order, on the main
// thread; one subscribed while the event is being raised waits for the next raise.

#include <functional>
#include <utility>
#include <vector>

namespace Orvane::GameUtils {

template <class... Args>
class ServiceEvent {
 public:
  using Handler = std::function<void(Args...)>;
  /// Adds `handler`; it stays subscribed for the life of the event.
  void Subscribe(Handler handler) { _handlers.push_back(std::move(handler)); }
  /// Calls every handler subscribed before this call.
  void Raise(Args... args) {
    const std::vector<Handler> handlers = _handlers;
    for (const Handler& handler : handlers) handler(args...);
  }
  int handlerCount() const { return static_cast<int>(_handlers.size()); }

 private:
  std::vector<Handler> _handlers;
};

}  // namespace Orvane::GameUtils
