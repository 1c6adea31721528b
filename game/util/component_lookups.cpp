/*
 * Makes short readable type names for messages and writes the error line for a missing object.
 */
#include "game/util/component_lookups.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace Orvane {
namespace {

std::string Demangled(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter. If it fails, the mangled
  // name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

/// Drops everything up to the last "::" outside template arguments.
std::string WithoutNamespaces(const std::string& name) {
  // Separators inside angle brackets are skipped: "a::B<c::D>" becomes "B<c::D>", where a plain
  // search for the last "::" would leave "D>".
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
  }
  return name.substr(start);
}

}  // namespace

std::string ShortTypeName(const std::type_info& type) { return WithoutNamespaces(Demangled(type.name())); }

void LogMissingObject(const engine::GameObject& that, std::string_view what) {
  engine::log::Error(that.name() + " do not have object " + std::string(what));
}

}  // namespace Orvane
