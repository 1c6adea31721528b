#pragma once
// Names of an enum's values, for reading and writing enums by name in data (prefabs, the
// trace, the configuration). A header of its own so that a component header can name its
// enums without the field registry and the JSON library behind it.
//
//   template <> struct EnumNames<Ease> { static constexpr std::array values{
//       std::pair{"Linear", Ease::Linear}, ... }; };   // next to the enum

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// Specialise it next to the enum, with `values`: an array of (name, value) pairs.
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

/// Name of an enum value ("" when unnamed).
template <class E>
std::string_view EnumName(E value) {
  for (const auto& [name, v] : EnumNames<E>::values)
    if (v == value) return name;
  return {};
}

}  // namespace engine
