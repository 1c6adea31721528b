#pragma once
// Component lookups of the toolbox, made of the engine's GameObject lookups. The Assert
// forms, when nothing is found, log the line the child lookups log for a missing child, with
// the component kind's name in the child's place: "<object> do not have object <Kind>"
// (error level); then they return null.

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/game_object.h"

namespace Orvane {

/// The name of a C++ type without its namespaces, as code names it: "Image" for engine::Image.
std::string ShortTypeName(const std::type_info& type);
/// Logs `that`'s name + " do not have object " + `what`, at error level.
void LogMissingObject(const engine::GameObject& that, std::string_view what);

namespace ExtensionMethods {

/// Every T below `that` (not on `that` itself) whose object is active in the hierarchy, in
/// hierarchy order.
template <class T>
std::vector<T*> GetComponentsInChildrenOnly(const engine::GameObject& that) {
  std::vector<T*> below;
  for (T* component : that.GetComponentsInChildren<T>())
    if (&component->gameObject() != &that) below.push_back(component);
  return below;
}

}  // namespace ExtensionMethods

namespace OvGameObjectExtensions {

/// The T below `that`, excluding those on `that` itself (the same as GetComponentsInChildrenOnly).
template <class T>
std::vector<T*> GetComponentsInChildrenWithoutParent(const engine::GameObject& that) {
  return ExtensionMethods::GetComponentsInChildrenOnly<T>(that);
}

/// The first T on `that`, or null after the missing-object line.
template <class T>
T* GetComponentAssert(const engine::GameObject& that) {
  T* found = that.GetComponent<T>();
  if (!found) LogMissingObject(that, ShortTypeName(typeid(T)));
  return found;
}

/// The first T on `that` or below, depth first, or null after the missing-object line.
template <class T>
T* GetComponentInChildrenAssert(const engine::GameObject& that, bool includeInactive = false) {
  T* found = that.GetComponentInChildren<T>(includeInactive);
  if (!found) LogMissingObject(that, ShortTypeName(typeid(T)));
  return found;
}

/// The first T on `that` or an active ancestor, or null after the missing-object line.
template <class T>
T* GetComponentInParentAssert(const engine::GameObject& that) {
  T* found = that.GetComponentInParent<T>();
  if (!found) LogMissingObject(that, ShortTypeName(typeid(T)));
  return found;
}

}  // namespace OvGameObjectExtensions
}  // namespace Orvane
