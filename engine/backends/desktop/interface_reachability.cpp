#include "engine/backends/desktop/interface_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

bool IsUsable(const ifaddrs& entry) {
  if (!entry.ifa_addr) return false;
  const int family = entry.ifa_addr->sa_family;
  const bool hasIpAddress = family == AF_INET || family == AF_INET6;
  const bool up = (entry.ifa_flags & IFF_UP) != 0;
  const bool loopback = (entry.ifa_flags & IFF_LOOPBACK) != 0;
  return hasIpAddress && up && !loopback;
}

}  // namespace

bool HasUsableInterface(const ifaddrs* first) {
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if (IsUsable(*entry)) return true;
  }
  return false;
}

bool InterfaceReachability::IsReachable() const {
  const auto now = std::chrono::steady_clock::now();
  if (!hasReading_ || std::chrono::duration<double>(now - readAt_).count() >= kRereadSeconds) {
    reachable_ = ReadInterfaces();
    readAt_ = now;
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
