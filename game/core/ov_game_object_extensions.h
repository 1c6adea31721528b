#pragma once
// Scene lookup helpers: children by name and new child objects. Stateless.
//
// With `assertFound` true, a lookup that finds nothing logs the error line
// "<object> do not have object <name>" and returns none; with false it returns none quietly.
// Searches run in child order; the recursive ones depth first (a child before its own
// children, a child's whole subtree before its next sibling). Results are raw pointers for
// the duration of a call: keep a Ref to hold on to one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/type_name.h"

namespace Orvane {

class OvGameObjectExtensions {
 public:
  /// The first direct child named exactly `n`, or null.
  static engine::GameObject* GetChildGameObjectByName(const engine::GameObject& that, std::string_view n,
                                                      bool assertFound);
  /// The first descendant named exactly `n`, depth first, or null.
  static engine::GameObject* GetChildGameObjectByNameRec(const engine::GameObject& that, std::string_view n,
                                                         bool assertFound);
  /// The first direct child whose name starts with `n`, or null.
  static engine::GameObject* GetChildGameObjectByNameStart(const engine::GameObject& that, std::string_view n,
                                                           bool assertFound);
  /// Every descendant named exactly `n`, depth first (empty, and logged when asked, if none).
  static std::vector<engine::GameObject*> GetChildGameObjectsByNameRec(const engine::GameObject& that,
                                                                       std::string_view n, bool assertFound);

  /// A new active child of `that` named `n`; null when `that` is not in a scene.
  static engine::GameObject* AddGameObject(engine::GameObject& that, std::string n);
  /// A new child with a T added; the child is named after T when `n` is empty. Null when
  /// `that` is not in a scene.
  template <class T>
  static T* AddGameObject(engine::GameObject& that, std::string n = {}) {
    engine::GameObject* child = AddGameObject(that, n.empty() ? ShortTypeName<T>() : std::move(n));
    return child ? child->AddComponent<T>() : nullptr;
  }

 private:
  static void ReportMissing(const engine::GameObject& that, std::string_view n);
};

}  // namespace Orvane
