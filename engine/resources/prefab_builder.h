#pragma once
// Builds detached object trees from a prefab's plan. It is the FieldContext of every field it
// sets: references to objects and components are collected and bound once the whole tree
// exists (paths from the root of the file that wrote them), assets load through Resources.
// Internal to prefab loading.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/prefab_plan.h"

namespace engine {

class PrefabBuilder final : public FieldContext {
 public:
  /// Assets loaded while building are appended to `keepAssets` when it is given.
  explicit PrefabBuilder(Resources& resources, std::vector<std::shared_ptr<void>>* keepAssets = nullptr)
      : resources_(resources), keepAssets_(keepAssets) {}

  /// One root of `prefab` as a detached tree with every reference bound; null on failure.
  std::unique_ptr<GameObject> BuildTree(const Prefab& prefab, const ObjectPlan& root);
  /// "file: /pointer: message" of the first failure.
  const std::string& error() const { return error_; }

  void Fail(std::string message) override;
  void ResolveObject(std::string path, std::function<bool(GameObject&)> bind) override;
  std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) override;

 private:
  // The file being built and its root object: references written in it resolve from there.
  struct Scope {
    const std::string* file = nullptr;
    GameObject* root = nullptr;
  };
  struct PendingReference {
    Scope scope;
    const std::string* pointer;
    std::string path;
    std::function<bool(GameObject&)> bind;
  };

  std::unique_ptr<GameObject> BuildScope(const Prefab& prefab, const ObjectPlan& root);
  std::unique_ptr<GameObject> BuildObject(const ObjectPlan& plan);
  bool AddComponent(GameObject& object, const ComponentPlan& plan);
  bool SetField(Component& component, const FieldPlan& field);
  bool ApplyOverride(GameObject& instance, const OverridePlan& plan);
  bool BindReferences();
  bool FailAt(const Scope& scope, const std::string& pointer, const std::string& message);

  Resources& resources_;
  std::vector<std::shared_ptr<void>>* keepAssets_;
  Scope scope_;
  const std::string* pointer_ = nullptr;  // the value being read
  std::vector<PendingReference> pending_;
  std::string error_;
};

/// Applies the settings that are present to a detached object.
void ApplyObjectProps(const ObjectProps& props, GameObject& object);

}  // namespace engine
