// Value lists of enumerations: order, flag selection and random picks.

#include "game/util/enum_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Orvane {
namespace {

// Both is the union of Hull (1) and Seat (2), and None has no bits, so flag selection meets a
// combined member and an empty one. No member uses bit 8.
enum class Parts : int { None = 0, Hull = 1, Seat = 2, Engine = 4, Both = 3 };
// Converted to an unsigned 32-bit number, −1 becomes 4294967295, the largest value there is, so it
// sorts behind 0 and 1.
enum class Signed : int { Minus = -1, Zero = 0, One = 1 };
enum class Alias : unsigned char { First = 1, Primary = 1, Second = 2 };

}  // namespace
}  // namespace Orvane

// Names listed out of value order on purpose.
template <>
struct engine::EnumNames<Orvane::Parts> {
  static constexpr std::array values{std::pair{"Engine", Orvane::Parts::Engine}, std::pair{"None", Orvane::Parts::None},
                                     std::pair{"Both", Orvane::Parts::Both}, std::pair{"Hull", Orvane::Parts::Hull},
                                     std::pair{"Seat", Orvane::Parts::Seat}};
};
template <>
struct engine::EnumNames<Orvane::Signed> {
  static constexpr std::array values{std::pair{"Minus", Orvane::Signed::Minus}, std::pair{"Zero", Orvane::Signed::Zero},
                                     std::pair{"One", Orvane::Signed::One}};
};
template <>
struct engine::EnumNames<Orvane::Alias> {
  // Second (2) stands before the two names for 1, so the list needs sorting here as well.
  static constexpr std::array values{std::pair{"Second", Orvane::Alias::Second},
                                     std::pair{"First", Orvane::Alias::First},
                                     std::pair{"Primary", Orvane::Alias::Primary}};
};

namespace Orvane {
namespace {

using OVEnumExtensions::GetAllItems;
using OVEnumExtensions::GetAllSelectedItems;

// E has to be named by the caller because it cannot be deduced from the view. The forwarding
// reference takes both a temporary view and a named one that is walked again later.
template <class E, class View>
std::vector<E> Collect(View&& view) {
  std::vector<E> out;
  for (E e : view) out.push_back(e);
  return out;
}

TEST(GetAllItems, ListsValuesInValueOrder) {
  using enum Parts;
  EXPECT_EQ(GetAllItems<Parts>(), (std::vector{None, Hull, Seat, Both, Engine}));
  // The argument only lets the compiler deduce the type; passing Seat does not narrow the list.
  EXPECT_EQ(GetAllItems(Seat), GetAllItems<Parts>());
  // Negative values compare as unsigned numbers, so they come last.
  EXPECT_EQ(GetAllItems<Signed>(), (std::vector{Signed::Zero, Signed::One, Signed::Minus}));
  // A value with two names is listed twice.
  EXPECT_EQ(GetAllItems<Alias>(), (std::vector{Alias::First, Alias::Primary, Alias::Second}));
}

TEST(GetAllSelectedItems, YieldsTheValuesWhoseBitsAreAllInTheSet) {
  using enum Parts;
  // A member m is selected when (set & m) == m. For Both (3), the members 0, 1, 2 and 3 pass,
  // while Engine gives 3 & 4 = 0 and fails. For 8 no member shares a bit, so None alone remains.
  const struct {
    Parts set;
    std::vector<Parts> selected;
  } cases[] = {
      {None, {None}},                            // a zero member is always selected
      {Hull, {None, Hull}},
      {Both, {None, Hull, Seat, Both}},
      {Engine, {None, Engine}},
      {static_cast<Parts>(7), {None, Hull, Seat, Both, Engine}},
      {static_cast<Parts>(8), {None}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Collect<Parts>(GetAllSelectedItems(c.set)), c.selected) << static_cast<int>(c.set);
}

TEST(GetAllSelectedItems, IsLazyAndCanBeWalkedAgain) {
  auto view = GetAllSelectedItems(Parts::Both);
  auto it = view.begin();
  EXPECT_EQ(*it, Parts::None);
  EXPECT_EQ(*++it, Parts::Hull);
  // The iterator above has already moved on to Hull, yet each walk starts from the beginning and
  // finds None, Hull, Seat and Both.
  EXPECT_EQ(Collect<Parts>(view).size(), 4u);
  EXPECT_EQ(Collect<Parts>(view).size(), 4u);
}

TEST(RandomEnumValue, DrawsEveryValueUniformlyFromItsSeededGenerator) {
  ExtensionMethods::R().Seed(11);
  std::map<Parts, int> counts;
  std::vector<Parts> first;
  for (int i = 0; i < 5000; ++i) {
    const Parts p = ExtensionMethods::RandomEnumValue<Parts>();
    ++counts[p];
    // The first 20 draws are kept so that they can be compared with a second run from the same
    // seed.
    if (i < 20) first.push_back(p);
  }
  ASSERT_EQ(counts.size(), 5u);
  // 5000 draws over five values give 1000 each, with a standard deviation of about 28, so the
  // margin is again about four deviations.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 120) << static_cast<int>(value);

  ExtensionMethods::R().Seed(11);
  std::vector<Parts> again;
  for (int i = 0; i < 20; ++i) again.push_back(ExtensionMethods::RandomEnumValue<Parts>());
  EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace Orvane
