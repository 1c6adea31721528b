/*
 * Demangles a type's name, or keeps the raw name if that fails, then trims it.
 */
#include "bases/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orvane {

namespace {
std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns malloc memory, hence free.
  std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}
}  // namespace

std::string ShortTypeName(const std::type_info& info) {
  std::string name = Demangle(info.name());
  // Arguments go first, or the last "::" might lie inside them: "a::Box<b::C>" would end as "C>".
  if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace Orvane
