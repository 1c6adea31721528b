#pragma once
// The desktop's network reachability: whether some interface other than loopback is up and
// holds an IPv4 or IPv6 address (engine/web/network_reachability.h says what the answer means).

#include "engine/web/network_reachability.h"

struct ifaddrs;

namespace engine {

/// The device's interfaces, read with getifaddrs (tens of microseconds) only when the kernel
/// says they changed: a netlink socket subscribed to link and address changes is drained,
/// without waiting, at each question (about a microsecond when nothing happened). A change is
/// therefore seen by the very next question, so a screen that asks every frame follows
/// airplane mode on the next frame. Where the socket cannot be opened (a sandbox), or fails
/// later, the interfaces are read at every question.
class InterfaceReachability final : public NetworkReachability {
 public:
  /// Opens the change socket (owned, closed with this object).
  InterfaceReachability();
  ~InterfaceReachability() override;
  InterfaceReachability(const InterfaceReachability&) = delete;
  InterfaceReachability& operator=(const InterfaceReachability&) = delete;

  bool IsReachable() const override;
  /// Whether changes arrive as notifications (false: every question reads the interfaces).
  bool notified() const { return changes_ >= 0; }

 private:
  static bool ReadInterfaces();
  /// Drains the change socket: true when anything arrived or the socket failed (then closed).
  bool TakeChanges() const;

  mutable int changes_ = -1;
  mutable bool hasReading_ = false;
  mutable bool reachable_ = false;
};

/// True when the getifaddrs list starting at `first` (may be null; not retained) holds an up,
/// non-loopback interface with an IPv4 or IPv6 address.
bool HasUsableInterface(const ifaddrs* first);

}  // namespace engine
