#pragma once
// Component lookups of the toolbox. The scene helpers (OvGameObjectExtensions) hold the
// component lookups with their missing-object lines; this is the toolbox's name for one.

#include <vector>

#include "bases/ov_game_object_extensions.h"

namespace Orvane::ExtensionMethods {

/// Every T below `that` (not on `that` itself) whose object is active in the hierarchy, in
/// hierarchy order.
template <class T>
std::vector<T*> GetComponentsInChildrenOnly(const engine::GameObject& that) {
  return OvGameObjectExtensions::GetComponentsInChildrenWithoutParent<T>(that);
}

}  // namespace Orvane::ExtensionMethods
