/*
 * Answers whether the machine has a usable network interface, from a cached reading that is
 * renewed when the kernel announces a change. Each question first drains a netlink socket; any
 * notice, or having no working socket, leads to a fresh getifaddrs pass. The cached state changes
 * inside const methods without a lock, so calls from several threads need outside synchronization.
 */
#include "engine/backends/desktop/interface_reachability.h"

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

bool IsUsable(const ifaddrs& entry) {
  // getifaddrs may list an interface without an address.
  if (!entry.ifa_addr) return false;
  const int family = entry.ifa_addr->sa_family;
  const bool hasIpAddress = family == AF_INET || family == AF_INET6;
  const bool up = (entry.ifa_flags & IFF_UP) != 0;
  const bool loopback = (entry.ifa_flags & IFF_LOOPBACK) != 0;
  return hasIpAddress && up && !loopback;
}

}  // namespace

bool HasUsableInterface(const ifaddrs* first) {
  // An interface appears once for each of its addresses, so one matching entry is enough.
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if (IsUsable(*entry)) return true;
  }
  return false;
}

namespace {

// A netlink socket told of every link and address change, or -1 when the system refuses one.
int OpenChangeSocket() {
  const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) return -1;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

InterfaceReachability::InterfaceReachability() : changes_(OpenChangeSocket()) {}

InterfaceReachability::~InterfaceReachability() {
  if (changes_ >= 0) close(changes_);
}

bool InterfaceReachability::TakeChanges() const {
  // Without a socket nothing can announce a change, so each question counts as changed.
  if (changes_ < 0) return true;
  bool changed = false;
  char buffer[8192];
  // Reads until the socket is empty, so a burst of notices costs one new reading. Their content is
  // ignored; arrival alone matters.
  for (;;) {
    const ssize_t n = recv(changes_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      changed = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return changed;
    if (n < 0 && errno == ENOBUFS) return true;  // notices were lost: read the interfaces again
    // Closed or broken: from now on the interfaces are read at every question.
    log::Warning(std::string("web: network change notices stopped: ") + (n < 0 ? std::strerror(errno) : "closed"));
    close(changes_);
    // Marks the socket as gone, so the warning is not repeated and the destructor does not close
    // it twice.
    changes_ = -1;
    return true;
  }
}

bool InterfaceReachability::IsReachable() const {
  // Draining comes before reading: a change that arrives during the reading stays queued and is
  // seen by the next question.
  if (TakeChanges() || !hasReading_) {
    reachable_ = ReadInterfaces();
    hasReading_ = true;
  }
  return reachable_;
}

bool InterfaceReachability::ReadInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    log::Warning(std::string("web: cannot list network interfaces: ") + std::strerror(errno));
    return false;
  }
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, &freeifaddrs);
  return HasUsableInterface(owned.get());
}

}  // namespace engine
