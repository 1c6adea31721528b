/*
 * These tests cover what an Event does when its listeners change under it: removed or added by
 * another listener during Invoke, dropped with the object that owns them, or cut short because a
 * listener destroys the event.
 */
#include "engine/ui/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

TEST(Event, ListenersThatRemoveOrAddDuringInvokeAreSafe) {
  Event<int> event;
  std::vector<int> calls;
  ListenerId second = 0;
  event.Add([&](int v) {
    calls.push_back(v);
    event.Remove(second);                                  // removed before its turn: skipped
    event.Add([&](int w) { calls.push_back(100 + w); });   // joins from the next Invoke
  });
  second = event.Add([&](int v) { calls.push_back(-v); });
  ListenerId self = 0;
  self = event.Add([&](int v) {
    calls.push_back(10 * v);
    event.Remove(self);
  });
  event.Invoke(1);
  // The first listener pushes 1 and removes the second, so -1 is missing; the third pushes 10,
  // then removes itself.
  EXPECT_EQ(calls, (std::vector<int>{1, 10}));
  calls.clear();
  event.Invoke(2);
  // The listener added last time pushes 100 + 2; the one added now has not run yet.
  EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(Event, OwnedListenersGoWithTheirOwner) {
  Event<> event;
  int calls = 0;
  auto owner = GameObject::CreateDetached("Owner");
  event.Add(owner->ref(), [&] { ++calls; });
  event.Invoke();
  owner.reset();
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.listenerCount(), 0);
}

TEST(Event, DestroyingTheEventDuringInvokeStopsTheRemainingListeners) {
  auto event = std::make_unique<Event<>>();
  int later = 0;
  event->Add([&] { event.reset(); });
  event->Add([&] { ++later; });
  event->Invoke();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine
