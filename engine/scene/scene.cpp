/*
 * Runs a tree of objects from adoption to teardown. Activity changes go through RefreshActivation,
 * which flags a whole subtree and then calls its components. A component is stepped once it has
 * had OnEnable and Start and RebuildStepLists has collected it. Callbacks may re-enter this code,
 * so flags are set before the callbacks they describe, and a Guard keeps destroyed objects
 * allocated until the outermost operation ends.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {

Scene::Scene(Engine* engine) : engine_(engine) {}

Scene::~Scene() {
  // Everything still alive gets its OnDisable and OnDestroy, newest roots last.
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
}

Scene::Guard::~Guard() {
  // Guards nest: when an Update calls DestroyImmediate, depth_ goes 1, 2 and back to 1 with
  // nothing freed, because the caller may still be running inside the destroyed object. The drop
  // to 0 as RunStep returns frees it.
  if (--scene.depth_ == 0) {
    scene.retiredObjects_.clear();
    scene.retiredComponents_.clear();
  }
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  return Adopt(GameObject::CreateDetached(std::move(name)), parent);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
  SR_ASSERT(root && !root->scene_);
  GameObject* raw = root.get();
  // A parent that belongs to another scene is ignored, and the tree becomes a root here.
  if (parent && parent->gameObject().scene_ != this) parent = nullptr;
  raw->transform_.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(root));
  raw->transform_.dirty_ = false;
  raw->transform_.MarkDirty();
  // MarkActivation counts an object as active only when its scene_ is this one, so this must come
  // before RefreshActivation.
  raw->SetSceneRecursive(this);
  MarkStructureChanged();
  // Awake or OnEnable may destroy the new object; the guard keeps its memory valid for the
  // destroyed_ test in the return.
  Guard guard(*this);
  RefreshActivation(*raw);
  return raw->destroyed_ ? nullptr : raw;
}

void Scene::RefreshActivation(GameObject& object) {
  // The whole subtree's flags change first, so that a component waking or enabling sees its
  // descendants active already (a screen finding its buttons in Awake); then components are
  // called object by object, parents first.
  std::vector<std::pair<GameObject*, bool>> changed;
  MarkActivation(object, changed);
  if (changed.empty()) return;
  Guard guard(*this);
  MarkStructureChanged();
  std::vector<Component*> components;
  for (auto [o, active] : changed) {
    components.clear();
    for (const auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (o->activeInHierarchy_ != active) break;  // a callback flipped it back
      if (active) {
        ActivateComponent(*c);
      } else {
        DeactivateComponent(*c);
      }
    }
  }
}

// The parent's flag is set before the recursion because the child's result reads it. Switching on
// a parent with one child whose activeSelf_ is true and one whose is false puts the parent and the
// first child in `changed`; the second child's branch is not entered.
void Scene::MarkActivation(GameObject& object, std::vector<std::pair<GameObject*, bool>>& changed) {
  GameObject* parent = object.parentObject();
  bool active = object.activeSelf_ && !object.destroyed_ && object.scene_ == this &&
                (!parent || parent->activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;  // its descendants follow it unchanged
  object.activeInHierarchy_ = active;
  changed.emplace_back(&object, active);
  for (const auto& child : object.transform_.children_) MarkActivation(*child, changed);
}

void Scene::ActivateComponent(Component& c) {
  if (c.destroyed_) return;
  GameObject& object = *c.gameObject_;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have destroyed or disabled the component or switched its object off, so everything
  // is tested again. Awake itself runs once, even for a component that is disabled.
  if (c.destroyed_ || !c.enabled_ || c.onEnableCalled_ || !object.activeInHierarchy_) return;
  // Set before the call so that an OnEnable which destroys its own component still gets the
  // matching OnDisable.
  c.onEnableCalled_ = true;
  MarkStructureChanged();
  c.OnEnable();
  if (!c.started_ && !c.destroyed_) QueueStart(&c);
}

void Scene::DeactivateComponent(Component& c) {
  // Pairs OnDisable with OnEnable: a component that did not get the one does not get the other.
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  MarkStructureChanged();
  if (engine_ && c.routineCount_ > 0) engine_->routines().StopAllOwnedBy(&c);
  c.OnDisable();
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyed_ || object->destroying_) return;
  object->destroying_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_ || component->destroying_) return;
  component->destroying_ = true;
  destroyQueue_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object || object->destroyed_) return;
  Guard guard(*this);
  object->destroying_ = true;
  // OnDisable for the whole subtree first, then OnDestroy children before parents.
  object->activeSelf_ = false;
  RefreshActivation(*object);
  DestroySubtree(*object);
  // DetachFromParent returns null when a nested DestroyImmediate from a callback has already taken
  // the object out of its list.
  if (auto owned = DetachFromParent(*object)) Retire(std::move(owned));
  MarkStructureChanged();
}

void Scene::DestroySubtree(GameObject& object) {
  object.destroyed_ = true;
  std::vector<GameObject*> children;
  for (const auto& child : object.transform_.children_) children.push_back(child.get());
  for (GameObject* child : children)
    if (!child->destroyed_) DestroySubtree(*child);
  for (size_t i = object.components_.size(); i-- > 0;) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    // Cut after OnDestroy, so that Refs to the component still resolve while its handler runs.
    c.CutLifeline();
  }
  object.CutLifeline();
}

void Scene::DestroyImmediate(Component* component) {
  if (!component || component->destroyed_) return;
  Guard guard(*this);
  DestroyComponentNow(*component);
}

void Scene::DestroyComponentNow(Component& c) {
  c.destroying_ = true;
  DeactivateComponent(c);
  // OnDisable may itself have destroyed this component, and then the nested call has done the
  // rest.
  if (c.destroyed_) return;
  c.destroyed_ = true;
  if (c.awoken_) c.OnDestroy();
  c.CutLifeline();
  auto& list = c.gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      auto owned = std::move(*it);
      list.erase(it);
      Retire(std::move(owned));
      break;
    }
  MarkStructureChanged();
}

std::unique_ptr<GameObject> Scene::DetachFromParent(GameObject& object) {
  auto& list = object.transform_.parent_ ? object.transform_.parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &object) {
      auto owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  return nullptr;
}

void Scene::Retire(std::unique_ptr<GameObject> object) {
  if (depth_ > 0) {
    retiredObjects_.push_back(std::move(object));
  }  // else freed here
}

void Scene::Retire(std::unique_ptr<Component> component) {
  if (depth_ > 0) retiredComponents_.push_back(std::move(component));
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->scene_ != this) return;
  if (object->transform_.parent_) object->transform_.SetParent(nullptr);
  // Set after SetParent, which clears persistent_ on an object that becomes a root.
  object->persistent_ = true;
}

// Only a root's own persistent_ counts: a persistent object that was moved under an ordinary root
// is destroyed with it.
void Scene::Unload() {
  std::vector<GameObject*> doomed;
  for (const auto& r : roots_)
    if (!r->persistent_) doomed.push_back(r.get());
  for (GameObject* o : doomed) DestroyImmediate(o);
}

// For "A/B/C" the head is "A" and "B/C" goes to Transform::Find. If the first root named "A" lacks
// the rest, the next root of that name is tried. Inactive objects are found too.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->destroyed_ || r->name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// Pushing in reverse makes the stack pop in order: roots A and B, with a1 and a2 under A, are
// visited as A, a1, a2, B. Children are read after `visit` returns, so those it adds are visited
// as well.
void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    visit(*o);
    const auto& children = o->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
}

void Scene::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  Guard guard(*this);
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    // A component disabled before its turn is dropped here; ActivateComponent queues it again at
    // its next enable because started_ is still false. That flag also stops an entry queued twice
    // from starting twice.
    if (!c || c->started_ || !c->onEnableCalled_ || c->destroyed_) continue;
    c->started_ = true;
    MarkStructureChanged();
    c->Start();
  }
  pendingStarts_.clear();
}

void Scene::RebuildStepLists() {
  fixedList_.clear();
  updateList_.clear();
  lateList_.clear();
  // Hierarchy order; an inactive object's subtree is inactive too, so it is skipped whole.
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    for (const auto& c : o->components_) {
      if (!c->onEnableCalled_ || !c->started_ || c->destroyed_) continue;
      if (!(c->skips_ & Component::kSkipFixed)) fixedList_.push_back(c.get());
      if (!(c->skips_ & Component::kSkipUpdate)) updateList_.push_back(c.get());
      if (!(c->skips_ & Component::kSkipLate)) lateList_.push_back(c.get());
    }
    const auto& children = o->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
  structureChanged_ = false;
}

void Scene::RunStep(Step step) {
  if (structureChanged_) RebuildStepLists();
  Guard guard(*this);
  const std::vector<Component*>& list =
      step == Step::Fixed ? fixedList_ : (step == Step::Update ? updateList_ : lateList_);
  const std::uint8_t bit = step == Step::Fixed ? Component::kSkipFixed
                           : step == Step::Update ? Component::kSkipUpdate
                                                  : Component::kSkipLate;
  // The list stays put during the step: rebuilding happens only at the start of a step.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    // Components disabled or destroyed earlier in this step are still listed, and the guard keeps
    // them allocated, so their flags decide. Newly started ones wait for a later rebuild.
    if (!c->onEnableCalled_ || c->destroyed_ || (c->skips_ & bit)) continue;
    switch (step) {
      case Step::Fixed: c->FixedUpdate(); break;
      case Step::Update: c->Update(); break;
      case Step::Late: c->LateUpdate(); break;
    }
    // The call may have raised the component's own skip bit; the next rebuild then leaves it out.
    if (c->skips_ & bit) structureChanged_ = true;
  }
}

void Scene::FixedUpdate() { RunStep(Step::Fixed); }
void Scene::Update() { RunStep(Step::Update); }
void Scene::LateUpdate() { RunStep(Step::Late); }

void Scene::FlushDestroyed() {
  // Destroying may queue more destroys (OnDestroy handlers); the index loop takes them too.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* target = destroyQueue_[i].Get();
    if (!target) continue;
    if (auto* o = dynamic_cast<GameObject*>(target)) {
      DestroyImmediate(o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      DestroyImmediate(c);
    }
  }
  destroyQueue_.clear();
}

namespace {
// Gathers first and calls afterwards, so handlers do not disturb the walk. A component destroyed
// by an earlier handler is skipped through its Ref; one merely disabled since is still called.
template <class F>
void ForEachEnabledComponent(const Scene& scene, F&& f) {
  std::vector<Ref<Component>> targets;
  scene.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->enabled()) targets.emplace_back(c.get());
  });
  for (auto& ref : targets)
    if (Component* c = ref.Get()) f(*c);
}
}  // namespace

void Scene::SendApplicationPause(bool paused) {
  Guard guard(*this);
  ForEachEnabledComponent(*this, [&](Component& c) { c.OnApplicationPause(paused); });
}
void Scene::SendApplicationFocus(bool focused) {
  Guard guard(*this);
  ForEachEnabledComponent(*this, [&](Component& c) { c.OnApplicationFocus(focused); });
}
void Scene::SendApplicationQuit() {
  Guard guard(*this);
  ForEachEnabledComponent(*this, [&](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
