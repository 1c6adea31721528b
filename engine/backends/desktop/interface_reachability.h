#pragma once
// Network reachability: whether the device has any way to reach a network at all — some
// interface other than loopback that is up and holds an IPv4 or IPv6 address. It says nothing
// about a particular server; a request can still fail. The engine holds one and tests swap in
// a FixedReachability.

#include <chrono>

struct ifaddrs;

namespace engine {

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  /// Whether some network is reachable now (see each implementation for how fresh).
  virtual bool IsReachable() const = 0;
};

/// The device's interfaces, read with getifaddrs at most once per `kRereadSeconds` of real
/// time (listing the interfaces costs tens of microseconds, and screens ask every frame).
class InterfaceReachability final : public NetworkReachability {
 public:
  static constexpr double kRereadSeconds = 1.0;
  bool IsReachable() const override;

 private:
  static bool ReadInterfaces();
  mutable bool hasReading_ = false;
  mutable bool reachable_ = false;
  mutable std::chrono::steady_clock::time_point readAt_{};
};

/// Reports what it was last told (tests, tools, a forced offline mode).
class FixedReachability final : public NetworkReachability {
 public:
  explicit FixedReachability(bool reachable) : reachable_(reachable) {}
  bool IsReachable() const override { return reachable_; }
  void Set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

/// True when the getifaddrs list starting at `first` (may be null; not retained) holds an up,
/// non-loopback interface with an IPv4 or IPv6 address.
bool HasUsableInterface(const ifaddrs* first);

}  // namespace engine
