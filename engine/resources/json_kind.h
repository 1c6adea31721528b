#pragma once
// Whether a JSON value holds what a C++ type reads from, for readers of settings and
// configuration that keep a default when the file gives a value of another kind.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

/// true or false for bool; a whole number for the other integers; any number for floating
/// point; a string for std::string; an array of strings for a vector of them; anything but
/// null for any other type.
template <class T>
bool HasJsonKindOf(const nlohmann::json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_integral_v<T>) {
    return value.is_number_integer();
  } else if constexpr (std::is_floating_point_v<T>) {
    return value.is_number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string();
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    if (!value.is_array()) return false;
    for (const nlohmann::json& element : value)
      if (!element.is_string()) return false;
    return true;
  } else {
    return !value.is_null();
  }
}

}  // namespace engine
