// Shuffles, visiting, filtering disabled components and removing one element.

#include "game/util/collection_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// The fixed seed makes the draws, and with them the result, the same on each run.
TEST(FisherYatesShuffle, MakesEveryOrderEquallyLikely) {
  // Three elements have six orders; a biased draw (such as k in 0 … n − 2, which only makes
  // cycles) leaves some of them out or favours them.
  engine::Random generator(2024);
  // Keyed by the resulting order, so an order that is never drawn has no entry.
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> items{1, 2, 3};
    FisherYatesShuffle(std::span<int>(items), generator);
    ++orders[items];
  }
  // Must come before the loop below, which visits only the orders that did occur and would not
  // notice a missing one.
  ASSERT_EQ(orders.size(), 6u);
  // 6000 shuffles over 6 orders give 1000 each. The standard deviation is the root of 6000 · 1/6 ·
  // 5/6, about 29, so 120 allows a little over four of them.
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 120);
}

// With no element or just one there is nothing to swap, and the call must not reach outside the
// span.
TEST(FisherYatesShuffle, LeavesShortListsAlone) {
  engine::Random generator(1);
  std::vector<int> empty;
  FisherYatesShuffle(std::span<int>(empty), generator);
  std::vector<int> one{42};
  FisherYatesShuffle(std::span<int>(one), generator);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{42});
}

TEST(Shuffle, UsesTheSharedGeneratorSoASeedRepeatsIt) {
  std::vector<int> inOrder(20);
  std::iota(inOrder.begin(), inOrder.end(), 0);
  std::vector<int> a = inOrder, b = inOrder;
  // The generator is shared state that each draw moves on, so it is seeded again before the second
  // shuffle. Without that, b would continue the sequence and come out in another order.
  ExtensionMethods::rng().Seed(5);
  ExtensionMethods::Shuffle(a);
  ExtensionMethods::rng().Seed(5);
  ExtensionMethods::Shuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), inOrder.begin()));
  EXPECT_NE(a, inOrder);  // staying in order is a 1 in 20! chance
}

// The vector passed in does not affect the draw: {5, 5, 5} and {} give the same result after the
// same seed, as the last check shows.
TEST(RandomVector, DrawsThreeComponentsInTheUnitRange) {
  ExtensionMethods::rng().Seed(3);
  const engine::Vec3 first = ExtensionMethods::Random(engine::Vec3{5, 5, 5});
  for (int i = 0; i < 200; ++i) {
    const engine::Vec3 v = ExtensionMethods::Random(engine::Vec3{});
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(v[axis], 0.0f);
      EXPECT_LE(v[axis], 1.0f);
    }
  }
  // Guards against a single draw being copied to all three axes.
  EXPECT_FALSE(first.x == first.y && first.y == first.z);
  ExtensionMethods::rng().Seed(3);
  EXPECT_EQ(ExtensionMethods::Random(engine::Vec3{}), first);
}

// RandomSelf returns a reference to the very list it shuffled, while Random leaves its input as it
// was and returns a new list.
TEST(OvArrayExtensions, RandomSelfShufflesInPlaceAndRandomCopies) {
  const std::vector<std::string> original{"a", "b", "c", "d", "e", "f", "g", "h"};
  std::vector<std::string> inPlace = original;
  engine::Random generator(9);
  std::vector<std::string>& returned = OvArrayExtensions::RandomSelf(inPlace, generator);
  EXPECT_EQ(&returned, &inPlace);
  EXPECT_TRUE(std::is_permutation(inPlace.begin(), inPlace.end(), original.begin()));
  EXPECT_NE(inPlace, original);

  const std::vector<std::string> input = original;
  // A second generator with the same seed, because the first has already moved on through its
  // draws.
  engine::Random same(9);
  const std::vector<std::string> copy = OvArrayExtensions::Random(input, same);
  EXPECT_EQ(input, original);
  EXPECT_EQ(copy, inPlace);  // the same draws give the same order
  // The clock-seeded forms still permute.
  std::vector<std::string> fresh = original;
  // Without a generator argument the order can't be predicted, so only the set of elements is
  // checked. An unchanged order would be a legal result here.
  OvArrayExtensions::RandomSelf(fresh);
  EXPECT_TRUE(std::is_permutation(fresh.begin(), fresh.end(), original.begin()));
  EXPECT_TRUE(std::is_permutation(original.begin(), original.end(), OvArrayExtensions::Random(original).begin()));
}

// Covers the first, middle and last index, so both ends of the copied range are tried. The source
// list keeps its three elements.
TEST(OvArrayExtensions, RemoveAtBuildsAShorterCopy) {
  const std::vector<int> items{10, 20, 30};
  const struct {
    int index;
    std::vector<int> result;
  } cases[] = {{0, {20, 30}}, {1, {10, 30}}, {2, {10, 20}}};
  for (const auto& c : cases) EXPECT_EQ(OvArrayExtensions::RemoveAt(items, c.index), c.result) << c.index;
  EXPECT_EQ(items, (std::vector<int>{10, 20, 30}));
}

// Index 3 is one past the last element, -1 lies before the first, and an empty list has no valid
// index, not even 0. Each call logs once, which makes three lines.
TEST(OvArrayExtensions, RemoveAtOutsideTheArrayLogsAndKeepsEverything) {
  engine::LogCapture log;
  const std::vector<int> items{10, 20, 30};
  EXPECT_EQ(OvArrayExtensions::RemoveAt(items, 3), items);
  EXPECT_EQ(OvArrayExtensions::RemoveAt(items, -1), items);
  EXPECT_EQ(OvArrayExtensions::RemoveAt(std::vector<int>{}, 0), std::vector<int>{});
  EXPECT_EQ(log.Count("RemoveAt: index"), 3);
}

TEST(OvArrayExtensions, RemoveDisableKeepsEnabledComponentsInOrder) {
  engine::Engine engine{engine::testing::WithTestBackends({})};
  engine::GameObject* object = engine.scene().CreateGameObject("holder");
  auto* a = object->AddComponent<engine::Component>();
  auto* b = object->AddComponent<engine::Component>();
  auto* c = object->AddComponent<engine::Component>();
  b->SetEnabled(false);
  // The list is deliberately not in creation order, so c before a shows that the input's order
  // counts. b is dropped because it is disabled, and the null entry is dropped too.
  EXPECT_EQ(OvArrayExtensions::RemoveDisable(std::vector<engine::Component*>{c, a, b, nullptr}),
            (std::vector<engine::Component*>{c, a}));
}

TEST(ForEach, VisitsInOrderAndReturnsTheSameList) {
  std::vector<int> items{1, 2, 3};
  std::vector<int> seen;
  // The callback gets a reference to the element, so its changes land in the list itself: 1 is
  // first recorded in seen and then becomes 10.
  std::vector<int>& returned = ExtensionMethods::ForEach(items, [&](int& i) {
    seen.push_back(i);
    i *= 10;
  });
  EXPECT_EQ(&returned, &items);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(items, (std::vector<int>{10, 20, 30}));
}

}  // namespace
}  // namespace Orvane
