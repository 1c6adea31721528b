#pragma once
// Scene helpers: children by name, new child objects (plain or with a rect layout), and
// changes applied to a whole subtree (layer, materials, fades). Stateless. Subtree walks
// include inactive objects, so that a part shown later carries the same layer, material or
// fade.
//
// With `assertFound` true, a lookup that finds nothing logs the error line
// "<object> do not have object <name>" and returns none; with false it returns none quietly.
// Searches run in child order; the recursive ones depth first (a child before its own
// children, a child's whole subtree before its next sibling). Results are raw pointers for
// the duration of a call: keep a Ref to hold on to one.

#include <string>
#include <string_view>
#include <vector>

#include "bases/type_name.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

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

  /// Every T below `that` (not on `that` itself) whose object is active in the hierarchy, in
  /// hierarchy order.
  template <class T>
  static std::vector<T*> GetComponentsInChildrenWithoutParent(const engine::GameObject& that) {
    std::vector<T*> below;
    for (T* component : that.GetComponentsInChildren<T>())
      if (&component->gameObject() != &that) below.push_back(component);
    return below;
  }
  // The Assert lookups log "<object> do not have object <Kind>" when nothing is found, then
  // return null.
  /// The first T on `that`.
  template <class T>
  static T* GetComponentAssert(const engine::GameObject& that) {
    return Reported(that, that.GetComponent<T>());
  }
  /// The first T on `that` or below, depth first.
  template <class T>
  static T* GetComponentInChildrenAssert(const engine::GameObject& that, bool includeInactive = false) {
    return Reported(that, that.GetComponentInChildren<T>(includeInactive));
  }
  /// The first T on `that` or an active ancestor.
  template <class T>
  static T* GetComponentInParentAssert(const engine::GameObject& that) {
    return Reported(that, that.GetComponentInParent<T>());
  }

  /// A new object named `n`, the last child of `that`, with a RectTransform of size (x, y)
  /// reference units, local position 0 and local scale 1. Live when `that` is in a scene, else
  /// detached below it. Never null; owned by `that`'s transform.
  static engine::GameObject* AddGameObjectRT(engine::GameObject& that, std::string n, float x, float y);
  /// The same with a component T added to the new object; returns that component.
  template <class T>
  static T* AddGameObjectRT(engine::GameObject& that, std::string n, float x, float y) {
    return AddGameObjectRT(that, std::move(n), x, y)->AddComponent<T>();
  }

  /// Sets the layer of `that` and of all its descendants.
  static void SetLayerRec(engine::GameObject& that, int layer);
  /// Every material slot of every MeshRenderer on `that` and below becomes a copy of `mat`.
  static void ChangeAllMaterial(engine::GameObject& that, const engine::Material& mat);
  /// For each Image and Text on `that` and below: kills the tweens that target it, then fades
  /// its alpha to `fade` over `time` seconds of game time (OutQuad). `that` must be in a scene
  /// of a running engine; otherwise one error line is logged and nothing changes.
  static void FadeAll(engine::GameObject& that, float fade, float time);

  /// Logs "<that> do not have object <n>" at error level.
  static void ReportMissing(const engine::GameObject& that, std::string_view n);

 private:
  template <class T>
  static T* Reported(const engine::GameObject& that, T* found) {
    if (!found) ReportMissing(that, ShortTypeName<T>());
    return found;
  }
};

}  // namespace Orvane
