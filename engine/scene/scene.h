#pragma once
// Scene: the root objects of the running world and the objects that survive scene loads.
//
// The scene steps its components in hierarchy order (roots in order, parents before
// children). Structural changes during a step are safe: stepping works on a snapshot, an
// object destroyed meanwhile is skipped, and memory freed by an immediate destroy is held
// back until the outermost step returns (like a `blocked` counter).
//
// Destroy is deferred to the end of the frame (FlushDestroyed); DestroyImmediate runs
// OnDisable and OnDestroy at once. Either way every Ref to the destroyed objects and their
// components reads empty afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Engine;

class Scene {
 public:
  /// `engine` is what components reach through Component::engine(); may be null in tests.
  explicit Scene(Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine* engine() const { return engine_; }

  /// Creates a live, active object (as a root when `parent` is null).
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// Puts a detached tree into the scene under `parent` (a root when null), keeping its local
  /// pose; every component of the tree is awoken and enabled before this returns.
  GameObject* Adopt(std::unique_ptr<GameObject> root, Transform* parent = nullptr);

  /// Destroys at the end of the frame. Safe to call twice or from any callback.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Destroys now: OnDisable, then OnDestroy (children before parents), then frees.
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);

  /// Marks a root object to survive Unload; a child is made a root first.
  void DontDestroyOnLoad(GameObject* object);
  /// Destroys every root that does not survive scene loads (before loading another scene).
  void Unload();

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  /// The object at a path of names joined by "/" from a root, or nullptr.
  GameObject* Find(std::string_view path) const;
  /// First T in the scene in hierarchy order.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T in the scene in hierarchy order.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_)
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  /// Every live object, depth first, in hierarchy order.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

  // Steps, called by the engine in this order each frame (see Engine::Tick).
  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void FlushDestroyed();
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  /// Grows on every change of hierarchy, activation or components (systems cache by it).
  std::uint64_t structureVersion() const { return structureVersion_; }
  /// Number of objects waiting for the end-of-frame destroy.
  int pendingDestroyCount() const { return static_cast<int>(destroyQueue_.size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  enum class Step { Fixed, Update, Late };
  void RunStep(Step step);
  void RebuildStepLists();
  void MarkStructureChanged() {
    structureChanged_ = true;
    ++structureVersion_;
  }
  void QueueStart(Component* component) { pendingStarts_.emplace_back(component); }

  // Activation bookkeeping for a subtree whose effective activity may have changed.
  void RefreshActivation(GameObject& object);
  void MarkActivation(GameObject& object, std::vector<std::pair<GameObject*, bool>>& changed);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void DestroySubtree(GameObject& object);
  void DestroyComponentNow(Component& c);
  void Retire(std::unique_ptr<GameObject> object);
  void Retire(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> DetachFromParent(GameObject& object);

  struct Guard {
    explicit Guard(Scene& s) : scene(s) { ++scene.depth_; }
    ~Guard();
    Scene& scene;
  };

  Engine* engine_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Component*> fixedList_, updateList_, lateList_;
  bool structureChanged_ = true;
  std::uint64_t structureVersion_ = 0;
  int depth_ = 0;
  // Freed objects waiting for the outermost step to return.
  std::vector<std::unique_ptr<GameObject>> retiredObjects_;
  std::vector<std::unique_ptr<Component>> retiredComponents_;
};

}  // namespace engine
