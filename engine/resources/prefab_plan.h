#pragma once
// The build plan of a prefab: its JSON document compiled once into what instantiation needs,
// with component types and fields resolved through the registry, nested prefabs loaded, and
// field values left in the document (pointed at, not copied). Internal to prefab loading.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/field_registry.h"

namespace engine {

class Prefab;
class Resources;

/// Object settings a document may give; unset ones keep what the object has.
struct ObjectProps {
  std::optional<std::string> name, tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec3> position, scale;
  std::optional<Quat> rotation;
};

struct FieldPlan {
  const FieldInfo* field = nullptr;
  const Json* value = nullptr;  // inside the prefab's document
  std::string pointer;          // JSON pointer of the value, for error lines
};

struct ComponentPlan {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldPlan> fields;
};

/// A change to an object inside a nested prefab instance: object settings, or one field of
/// the index-th component of a type.
struct OverridePlan {
  std::string path;  // from the nested instance's root; "" is the root
  std::string pointer;
  ObjectProps props;
  const ComponentType* component = nullptr;
  int index = 0;
  FieldPlan field;
};

struct ObjectPlan {
  std::shared_ptr<const Prefab> base;  // set for a nested prefab instance
  ObjectProps props;
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
  std::vector<OverridePlan> overrides;
};

struct PrefabPlan {
  std::vector<ObjectPlan> roots;
};

/// Compiles `document` (which must outlive the plan) read from `file`. False with `error`
/// set to "file: /pointer: message" on the first problem.
bool CompilePrefabPlan(const std::string& file, const Json& document, Resources& resources, PrefabPlan& plan,
                       std::string& error);

}  // namespace engine
