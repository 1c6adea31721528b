#pragma once
// Prefab: a JSON description of objects (a prefab, a map or a scene) that instantiates into
// the scene. The format is documented for authors in assets/Prefabs/README.md.
//
//   auto buoy = engine.resources().Load<Prefab>("Prefabs/Buoy");
//   GameObject* b = buoy->Instantiate(engine, &track->transform());
//
// Loading parses the file, compiles it into a build plan (component types and fields looked
// up once, nested prefabs loaded, JSON values kept in place) and builds it once, detached, to
// check every value and reference; so a loaded prefab instantiates without surprises and
// repeated instantiation costs only the objects it makes. Any problem gives one error line
// "file: /json/pointer: message" and the load returns null.
//
// Instantiation builds the whole tree detached (objects, transforms, components, fields,
// overrides), then binds object and component references, then hands the tree to
// Scene::Adopt, which awakes and enables every component before any starts. If anything
// fails nothing is adopted and the detached tree is dropped.
//
// A loaded prefab keeps alive the nested prefabs and the assets it names, so instances made
// from it share them. It refers to the ComponentRegistry it was compiled with: fill the
// registry before loading, and instantiate only through Resources that use that registry.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/field_registry.h"

namespace engine {

class Engine;
class Resources;
struct PrefabPlan;

class Prefab {
 public:
  /// Compiles `document` (kept by the prefab) read from `file`; nested prefabs and assets load
  /// through `resources`. Null with `error` set to "file: /pointer: message" on failure.
  static std::shared_ptr<Prefab> Compile(std::string file, Json document, Resources& resources, std::string& error);
  ~Prefab();
  Prefab(const Prefab&) = delete;
  Prefab& operator=(const Prefab&) = delete;

  /// The file it was read from, as error lines name it.
  const std::string& file() const { return file_; }
  /// The parsed document, unchanged.
  const Json& document() const { return document_; }
  /// Number of root objects: 1 for an object document, the length of a list document.
  int rootCount() const;

  /// Instantiates into engine.scene() under `parent` (a root when null); the scene owns the
  /// result. Returns the first root, or null after one error line. Every root of a list
  /// document is instantiated.
  GameObject* Instantiate(Engine& engine, Transform* parent = nullptr) const;
  /// Every root instantiated, in document order; empty after one error line.
  std::vector<GameObject*> InstantiateAll(Engine& engine, Transform* parent = nullptr) const;
  /// Detached trees owned by the caller (no lifecycle calls yet; hand them to Scene::Adopt).
  /// Empty with `error` set on failure.
  std::vector<std::unique_ptr<GameObject>> BuildDetached(Resources& resources, std::string& error) const;

  /// The compiled plan (for the builder).
  const PrefabPlan& plan() const { return *plan_; }

 private:
  Prefab(std::string file, Json document);

  std::string file_;
  Json document_;
  std::unique_ptr<PrefabPlan> plan_;           // points into document_
  std::vector<std::shared_ptr<void>> assets_;  // what the prefab names, kept alive
  const ComponentRegistry* registry_ = nullptr;
};

/// Registers the Prefab loader (.json) with `resources`.
void RegisterPrefabLoaders(Resources& resources);

}  // namespace engine
