#pragma once
// Network reachability: whether the device has any way to reach a network at all — some
// interface other than loopback that is up and holds an IPv4 or IPv6 address. It says nothing
// about a particular server; a request can still fail. The engine holds one and tests swap in
// a FixedReachability.

struct ifaddrs;

namespace engine {

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  /// Asked afresh on every call (cheap enough for once per frame, not for a tight loop).
  virtual bool IsReachable() const = 0;
};

/// The device's interfaces, read with getifaddrs.
class InterfaceReachability final : public NetworkReachability {
 public:
  bool IsReachable() const override;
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
