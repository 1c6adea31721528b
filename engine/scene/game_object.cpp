#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children and components go with their owner; nothing is called on them here (lifecycle
  // calls happen in Scene::DestroyImmediate before the memory is released).
  CutLifeline();
}

GameObject* GameObject::parentObject() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) scene_->RefreshActivation(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (scene_ && activeInHierarchy_) {
    scene_->MarkStructureChanged();
    scene_->ActivateComponent(*raw);
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (const auto& child : transform_.children()) child->SetSceneRecursive(scene);
}

}  // namespace engine
