#pragma once
// GameObject: a named node of the scene with a Transform and components, both owned by it.
// Create live objects through Scene::CreateGameObject or Scene::Instantiate; a detached
// object (GameObject::CreateDetached) gets no lifecycle calls until a scene adopts it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  /// A new object outside any scene (prefab building, tests).
  static std::unique_ptr<GameObject> CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// The scene this object lives in, or nullptr while detached.
  Scene* scene() const { return scene_; }
  Ref<GameObject> ref() { return Ref<GameObject>(this); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; OnEnable/OnDisable follow for the whole subtree.
  void SetActive(bool active);
  /// True from the call to Destroy (deferred) on.
  bool isDestroying() const { return destroying_; }

  /// Adds a component constructed from `args`; on a live active object it awakes and enables
  /// at once. The object owns it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }

  /// First component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or its descendants, depth first; inactive ones only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : transform_.children())
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and its descendants, in hierarchy order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this object or its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parentObject())
      if (includeInactive || o->activeInHierarchy_ || !o->scene_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->parentObject())
      if (includeInactive || o->activeInHierarchy_ || !o->scene_)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* parentObject() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : transform_.children()) child->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // only ever true inside a scene
  bool destroying_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;  // root that survives scene loads
  Scene* scene_ = nullptr;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
