#pragma once
// Network reachability: whether the device has any way to reach a network at all. It says
// nothing about a particular server; a request can still fail. The engine holds the one its
// backends gave (EngineConfig::backends; InterfaceReachability on the desktop) and tests swap
// in a FixedReachability.

namespace engine {

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  /// Whether some network is reachable now (see each implementation for how fresh).
  virtual bool IsReachable() const = 0;
};

/// Reports what it was last told (tests, tools, a forced offline mode, a build without web).
class FixedReachability final : public NetworkReachability {
 public:
  explicit FixedReachability(bool reachable) : reachable_(reachable) {}
  bool IsReachable() const override { return reachable_; }
  void Set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace engine
