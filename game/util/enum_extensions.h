#pragma once
// Value lists of enumerations, read from engine::EnumNames<E> (engine/resources/
// enum_names.h), which every enumeration that data names already declares.
//
// Values come in the enumeration's value order: ascending as unsigned numbers of the
// underlying type (so negative values come last), and a value with two names is listed
// twice. The ordered list is a compile-time table, so nothing here allocates but the vectors
// that GetAllItems returns.

#include <array>
#include <cstdint>
#include <ranges>
#include <type_traits>
#include <vector>

#include "engine/resources/enum_names.h"
#include "game/util/random_helpers.h"

namespace Orvane {

template <class E>
concept NamedEnum = std::is_enum_v<E> && engine::HasEnumNames<E>::value;

namespace enum_detail {

/// The value's bits, as the unsigned form of its underlying type.
template <NamedEnum E>
constexpr std::uint64_t Bits(E value) {
  return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(value));
}

/// EnumNames<E>'s values in value order; a stable insertion sort keeps aliases in name order.
template <NamedEnum E>
constexpr auto ValuesInOrder() {
  constexpr const auto& names = engine::EnumNames<E>::values;
  std::array<E, names.size()> values{};
  for (size_t i = 0; i < names.size(); ++i) {
    size_t j = i;
    for (; j > 0 && Bits(values[j - 1]) > Bits(names[i].second); --j) values[j] = values[j - 1];
    values[j] = names[i].second;
  }
  return values;
}

template <NamedEnum E>
inline constexpr auto kValuesInOrder = ValuesInOrder<E>();

}  // namespace enum_detail

namespace OVEnumExtensions {

/// Every value of E in value order.
template <NamedEnum E>
std::vector<E> GetAllItems() {
  const auto& values = enum_detail::kValuesInOrder<E>;
  return {values.begin(), values.end()};
}

/// The same; `value` only names the enumeration.
template <NamedEnum E>
std::vector<E> GetAllItems(E /*value*/) {
  return GetAllItems<E>();
}

/// The values e of E with (e AND NOT value) = 0, i.e. whose bits all lie in the flag set
/// `value`, in value order (a member worth 0 always is). A lazy view: each value is tested
/// as the view is walked; it reads the compile-time table and can be kept for the whole run.
template <NamedEnum E>
auto GetAllSelectedItems(E value) {
  const std::uint64_t selected = enum_detail::Bits(value);
  return enum_detail::kValuesInOrder<E> |
         std::views::filter([selected](E e) { return (enum_detail::Bits(e) & ~selected) == 0; });
}

}  // namespace OVEnumExtensions

namespace ExtensionMethods {

/// A uniformly chosen value of E (each listed value equally likely), drawn with R().
template <NamedEnum E>
E RandomEnumValue() {
  const auto& values = enum_detail::kValuesInOrder<E>;
  return values[static_cast<size_t>(R().Range(0, static_cast<int>(values.size())))];
}

}  // namespace ExtensionMethods
}  // namespace Orvane
