/*
 * Loads a prefab by parsing JSON, compiling it into a plan and making one throwaway build, then
 * stamps out copies from that plan. Compile fills a Prefab in a fixed order: document, registry,
 * plan, trial build. InstantiateAll goes through BuildDetached, which uses a fresh builder per
 * call, and only then touches the scene. Failures travel back as an error string until
 * InstantiateAll logs them.
 */
#include "engine/resources/prefab.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/prefab_builder.h"
#include "engine/resources/prefab_plan.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Sorting by pointer value puts equal handles side by side, which std::unique needs: {A, B, A}
// becomes {A, A, B} and then {A, B}. Load order is lost, which is fine for a list that only holds
// ownership.
void DropDuplicates(std::vector<std::shared_ptr<void>>& assets) {
  std::sort(assets.begin(), assets.end());
  assets.erase(std::unique(assets.begin(), assets.end()), assets.end());
}

std::shared_ptr<Prefab> LoadPrefab(const AssetFile& file, Resources& resources, std::string& error) {
  Json document;
  if (!ParseJsonText(file.bytes, document, error)) return nullptr;
  auto prefab = Prefab::Compile(file.filePath, std::move(document), resources, error);
  return prefab;
}

}  // namespace

Prefab::Prefab(std::string file, Json document)
    : file_(std::move(file)), document_(std::move(document)), plan_(std::make_unique<PrefabPlan>()) {}

Prefab::~Prefab() = default;

std::shared_ptr<Prefab> Prefab::Compile(std::string file, Json document, Resources& resources, std::string& error) {
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<Prefab> prefab(new Prefab(std::move(file), std::move(document)));
  prefab->registry_ = &resources.components();
  // The plan stores pointers into the JSON, so it is compiled from the prefab's own document_,
  // after the move, not from the parameter.
  if (!CompilePrefabPlan(prefab->file_, prefab->document_, resources, *prefab->plan_, error)) return nullptr;
  // One detached build checks every value and reference now, so a bad file fails at load.
  PrefabBuilder builder(resources, &prefab->assets_);
  for (const ObjectPlan& root : prefab->plan_->roots)
    if (!builder.BuildTree(*prefab, root)) {
      error = builder.error();
      return nullptr;
    }
  DropDuplicates(prefab->assets_);
  return prefab;
}

int Prefab::rootCount() const { return static_cast<int>(plan_->roots.size()); }

std::vector<std::unique_ptr<GameObject>> Prefab::BuildDetached(Resources& resources, std::string& error) const {
  std::vector<std::unique_ptr<GameObject>> trees;
  // Plans hold raw ComponentType and FieldInfo pointers from that registry, so the address must
  // match, not just the contents.
  if (&resources.components() != registry_) {
    error = file_ + ": /: compiled with another component registry";
    return trees;
  }
  PrefabBuilder builder(resources);
  trees.reserve(plan_->roots.size());
  for (const ObjectPlan& root : plan_->roots) {
    auto tree = builder.BuildTree(*this, root);
    if (!tree) {
      error = builder.error();
      trees.clear();
      return trees;
    }
    trees.push_back(std::move(tree));
  }
  return trees;
}

std::vector<GameObject*> Prefab::InstantiateAll(Engine& engine, Transform* parent) const {
  std::vector<GameObject*> roots;
  std::string error;
  auto trees = BuildDetached(engine.resources(), error);
  // Failure is told by the error text, not by an empty result: a document that is an empty list
  // gives no trees and no error.
  if (!error.empty()) {
    log::Error(error);
    return roots;
  }
  roots.reserve(trees.size());
  for (auto& tree : trees)
    if (GameObject* root = engine.scene().Adopt(std::move(tree), parent)) roots.push_back(root);
  return roots;
}

GameObject* Prefab::Instantiate(Engine& engine, Transform* parent) const {
  auto roots = InstantiateAll(engine, parent);
  return roots.empty() ? nullptr : roots.front();
}

void RegisterPrefabLoaders(Resources& resources) {
  resources.RegisterLoader<Prefab>("Prefab", {".json"}, LoadPrefab);
}

}  // namespace engine
