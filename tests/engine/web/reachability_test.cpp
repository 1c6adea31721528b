/*
 * Checks how a list of network interfaces is judged usable or not, and that the engine passes on
 * the answer of whatever reachability check it holds. A hand-built list takes the place of the
 * system's, so the result does not depend on the network of the machine running the test.
 */
#include "engine/backends/desktop/interface_reachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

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
  // Both vectors get their full size here and must not grow afterwards: the nodes point into
  // `addresses_` and at each other, and a reallocation would leave those pointers dangling.
  explicit InterfaceList(const std::vector<Entry>& entries)
      : addresses_(entries.size()), nodes_(entries.size()) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Just the family is filled in; the address bytes stay zero, so the check has to decide by
      // flags and family.
      addresses_[i].ss_family = static_cast<sa_family_t>(entries[i].family);
      nodes_[i].ifa_flags = entries[i].flags;
      nodes_[i].ifa_addr =
          entries[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses_[i]);
      nodes_[i].ifa_next = i + 1 < entries.size() ? &nodes_[i + 1] : nullptr;
    }
  }
  // An empty list is a null pointer, which the "no interfaces" case passes on to the check.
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
  // Each refused case with entries lacks one condition. The last case puts the usable interface
  // second, so the search must go on past loopback.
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
  // Kept because the engine takes over the unique_ptr; valid as long as the engine holds this
  // check.
  FixedReachability* handle = fixed.get();
  engine.SetReachability(std::move(fixed));
  EXPECT_FALSE(engine.reachability().IsReachable());
  // The new answer shows without setting the check again, so the engine must ask it on each call
  // and not remember the first result.
  handle->Set(true);
  EXPECT_TRUE(engine.reachability().IsReachable());
}

}  // namespace
}  // namespace engine
