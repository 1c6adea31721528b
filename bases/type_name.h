#pragma once
// Short type names ("AudioSource" for engine::AudioSource), for object names and log lines.

#include <string>
#include <typeinfo>

namespace Orvane {

/// The unqualified name of the type behind `info`, without namespaces or template arguments.
std::string ShortTypeName(const std::type_info& info);

/// The unqualified name of T.
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace Orvane
