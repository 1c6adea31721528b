#pragma once
// Lookups of a screen at its creation. While a subtree is being brought into the scene its
// components wake parents first, before the children are marked active, so the engine's
// "active only" lookups would see nothing below the waking object. These treat `root` as
// active and skip every descendant switched off itself (activeSelf false) with its subtree:
// the objects that will be active once the subtree is in, in hierarchy order.

#include <vector>

#include "engine/scene/game_object.h"

namespace Orvane {

/// Every T on `root` and on its descendants that are switched on, depth first.
template <class T>
std::vector<T*> ComponentsInActiveSubtree(const engine::GameObject& root) {
  std::vector<T*> found = root.GetComponents<T>();
  for (const auto& child : root.transform().children())
    if (child->activeSelf())
      for (T* t : ComponentsInActiveSubtree<T>(*child)) found.push_back(t);
  return found;
}

}  // namespace Orvane
