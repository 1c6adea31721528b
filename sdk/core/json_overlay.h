#pragma once
// Laying one JSON object over another, member by member, for run-time configuration
// (`splash-rider --config FILE`): every member of the overlay must name a member the base
// already has, and carry a value of the same kind. Objects are laid over recursively, so an
// overlay names only the fields it changes; any other value (number, string, bool, array)
// replaces the base's (the elements of an array must be of the kind of the
// base's first element). A number is accepted for a number; a whole number only for a whole
// number. A member the base holds as null is an optional setting with no value of its own
// (the ads stand-in's "seed"): it takes a value of any kind, which the reader of that setting
// checks. On the first fault nothing is changed and one line says where it is.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sdk {

/// Lays `overlay` (an object) over `base` (an object). `where` names the base in the error
/// ("config", "config.sdk"). False, with `error` set to one line and `base` untouched, on an
/// unknown member or a value of another kind.
bool LayJsonOver(nlohmann::json& base, const nlohmann::json& overlay, std::string_view where, std::string& error);

}  // namespace sdk
