#pragma once
// The desktop's network reachability: whether some interface other than loopback is up and
// holds an IPv4 or IPv6 address (engine/web/network_reachability.h says what the answer means).

#include <chrono>

#include "engine/web/network_reachability.h"

struct ifaddrs;

namespace engine {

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

/// True when the getifaddrs list starting at `first` (may be null; not retained) holds an up,
/// non-loopback interface with an IPv4 or IPv6 address.
bool HasUsableInterface(const ifaddrs* first);

}  // namespace engine
