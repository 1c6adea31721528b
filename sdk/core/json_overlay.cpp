#include "sdk/core/json_overlay.h"

namespace sdk {

namespace {
using Json = nlohmann::json;

const char* KindName(const Json& value) {
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a number";
  return value.type_name();
}

bool SameKind(const Json& base, const Json& value) {
  if (base.is_number_integer()) return value.is_number_integer();
  if (base.is_number()) return value.is_number();
  return base.type() == value.type();
}

// An array replaces an array whose elements are of one kind only with elements of that kind.
bool CheckElements(const Json& base, const Json& value, const std::string& path, std::string& error) {
  if (base.empty()) return true;
  for (size_t i = 0; i < value.size(); ++i)
    if (!SameKind(base.front(), value[i])) {
      error = path + "[" + std::to_string(i) + "] must be " + KindName(base.front()) + ", not " + KindName(value[i]);
      return false;
    }
  return true;
}

// Checks the whole overlay first, so that a fault half-way leaves the base as it was.
bool Check(const Json& base, const Json& overlay, const std::string& where, std::string& error) {
  if (!overlay.is_object()) {
    error = where + " must be a JSON object, not " + std::string(KindName(overlay));
    return false;
  }
  for (const auto& [name, value] : overlay.items()) {
    const std::string path = where + "." + name;
    const auto it = base.find(name);
    if (it == base.end()) {
      error = "unknown member " + path;
      return false;
    }
    if (it->is_null()) continue;  // an optional setting: its reader checks the value
    if (!SameKind(*it, value)) {
      error = path + " must be " + KindName(*it) + ", not " + KindName(value);
      return false;
    }
    if (it->is_object() && !Check(*it, value, path, error)) return false;
    if (it->is_array() && !CheckElements(*it, value, path, error)) return false;
  }
  return true;
}

void Apply(Json& base, const Json& overlay) {
  for (const auto& [name, value] : overlay.items()) {
    Json& target = base[name];
    if (target.is_object()) {
      Apply(target, value);
    } else if (target.is_number_float() && value.is_number_integer()) {
      target = value.get<double>();  // keeps the field a float for its reader
    } else {
      target = value;
    }
  }
}
}  // namespace

bool LayJsonOver(Json& base, const Json& overlay, std::string_view where, std::string& error) {
  if (!Check(base, overlay, std::string(where), error)) return false;
  Apply(base, overlay);
  return true;
}

}  // namespace sdk
