#include "engine/backends/desktop/interface_reachability.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

// A hand-built getifaddrs list: each entry names its flags and address family.
class InterfaceList {
 public:
  struct Entry {
    unsigned flags;
    int family;  // AF_UNSPEC: no address at all
  };
  explicit InterfaceList(const std::vector<Entry>& entries)
      : addresses_(entries.size()), nodes_(entries.size()) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      addresses_[i].ss_family = static_cast<sa_family_t>(entries[i].family);
      nodes_[i].ifa_flags = entries[i].flags;
      nodes_[i].ifa_addr =
          entries[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses_[i]);
      nodes_[i].ifa_next = i + 1 < entries.size() ? &nodes_[i + 1] : nullptr;
    }
  }
  const ifaddrs* first() const { return nodes_.empty() ? nullptr : nodes_.data(); }

 private:
  std::vector<sockaddr_storage> addresses_;
  std::vector<ifaddrs> nodes_;
};

TEST(Reachability, NeedsAnUpNonLoopbackInterfaceWithAnIpAddress) {
  struct Case {
    const char* name;
    std::vector<InterfaceList::Entry> entries;
    bool reachable;
  };
  const unsigned up = IFF_UP | IFF_RUNNING;
  const std::vector<Case> cases = {
      {"no interfaces", {}, false},
      {"loopback only", {{up | IFF_LOOPBACK, AF_INET}, {up | IFF_LOOPBACK, AF_INET6}}, false},
      {"down with an address", {{0, AF_INET}}, false},
      {"up, link layer only", {{up, AF_PACKET}}, false},
      {"up without an address", {{up, AF_UNSPEC}}, false},
      {"up with IPv4", {{up, AF_INET}}, true},
      {"up with IPv6 after loopback", {{up | IFF_LOOPBACK, AF_INET}, {up, AF_INET6}}, true},
  };
  for (const Case& c : cases) {
    InterfaceList list(c.entries);
    EXPECT_EQ(HasUsableInterface(list.first()), c.reachable) << c.name;
  }
}

TEST(Reachability, EngineAnswersWithTheCheckItWasGiven) {
  Engine engine;
  auto fixed = std::make_unique<FixedReachability>(false);
  FixedReachability* handle = fixed.get();
  engine.SetReachability(std::move(fixed));
  EXPECT_FALSE(engine.reachability().IsReachable());
  handle->Set(true);
  EXPECT_TRUE(engine.reachability().IsReachable());
}

// What the child below reports: 0 when every answer was right, the number of the first wrong
// answer otherwise, or kNoNamespace when it could not get a network of its own to change.
constexpr int kNoNamespace = 77;

// An interface "sr0" (a TUN device) in the calling process's network namespace, with an
// IPv4 address, brought up or down; false when the system refuses.
class TunInterface {
 public:
  TunInterface() {
    tun_ = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    control_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "sr0", IFNAMSIZ - 1);
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    created_ = tun_ >= 0 && control_ >= 0 && ioctl(tun_, TUNSETIFF, &request) == 0;
    if (!created_) return;
    ifreq address{};
    std::strncpy(address.ifr_name, "sr0", IFNAMSIZ - 1);
    auto* in = reinterpret_cast<sockaddr_in*>(&address.ifr_addr);
    in->sin_family = AF_INET;
    inet_pton(AF_INET, "10.9.9.9", &in->sin_addr);
    created_ = ioctl(control_, SIOCSIFADDR, &address) == 0;
  }
  ~TunInterface() {
    if (control_ >= 0) close(control_);
    if (tun_ >= 0) close(tun_);
  }
  TunInterface(const TunInterface&) = delete;
  TunInterface& operator=(const TunInterface&) = delete;
  bool created() const { return created_; }
  bool SetUp(bool up) {
    ifreq request{};
    std::strncpy(request.ifr_name, "sr0", IFNAMSIZ - 1);
    if (ioctl(control_, SIOCGIFFLAGS, &request) != 0) return false;
    request.ifr_flags = static_cast<short>(up ? request.ifr_flags | IFF_UP : request.ifr_flags & ~IFF_UP);
    return ioctl(control_, SIOCSIFFLAGS, &request) == 0;
  }

 private:
  int tun_ = -1;
  int control_ = -1;
  bool created_ = false;
};

// In a network namespace of its own (only a loopback interface, down), the check is asked
// again right after each change of an interface: the answer must already follow it.
int AskAfterEachChangeInANamespaceOfOurOwn() {
  if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0 && unshare(CLONE_NEWNET) != 0) return kNoNamespace;
  InterfaceReachability reachability;
  if (!reachability.notified()) return kNoNamespace;
  if (reachability.IsReachable()) return 1;
  TunInterface tun;
  if (!tun.created()) return kNoNamespace;
  if (reachability.IsReachable()) return 2;  // an address, but down
  if (!tun.SetUp(true)) return kNoNamespace;
  if (!reachability.IsReachable()) return 3;
  if (!reachability.IsReachable()) return 4;
  if (!tun.SetUp(false)) return kNoNamespace;
  if (reachability.IsReachable()) return 5;
  return 0;
}

TEST(Reachability, TheInterfaceCheckFollowsAChangeAtTheNextQuestion) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(AskAfterEachChangeInANamespaceOfOurOwn());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no network namespace with a TUN device here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the answer that missed the change (1: loopback only, 2: the new "
                                       "interface down, 3 and 4: up, 5: down again)";
}

}  // namespace
}  // namespace engine
