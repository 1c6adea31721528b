/*
 * Turns a compiled plan into detached game objects in two passes. The first walks the plan
 * recursively and makes objects, components, children and overrides, while fields that name other
 * objects are queued. The second resolves that queue against the finished tree. The current scope
 * tells which document an error names and where its paths start. The first failure is kept and
 * travels up as null or false, dropping the partial tree.
 */
#include "engine/resources/prefab_builder.h"

#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

GameObject* FindInTree(GameObject& root, const std::string& path) {
  if (path.empty()) return &root;
  Transform* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

Component* NthComponentOfType(GameObject& object, const ComponentType& type, int index) {
  for (const auto& owned : object.components()) {
    Component& c = *owned;
    // The index counts down on exact type matches only, so a derived class is skipped. With index
    // 1 and components A, B, A, the first A lowers it to 0 and the second A is returned.
    if (std::type_index(typeid(c)) == type.type && index-- == 0) return &c;
  }
  return nullptr;
}

}  // namespace

void ApplyObjectProps(const ObjectProps& props, GameObject& object) {
  if (props.name) object.SetName(*props.name);
  if (props.tag) object.SetTag(*props.tag);
  if (props.layer) object.SetLayer(*props.layer);
  if (props.active) object.SetActive(*props.active);
  if (props.position) object.transform().SetLocalPosition(*props.position);
  if (props.rotation) object.transform().SetLocalRotation(*props.rotation);
  if (props.scale) object.transform().SetLocalScale(*props.scale);
}

std::unique_ptr<GameObject> PrefabBuilder::BuildTree(const Prefab& prefab, const ObjectPlan& root) {
  // A build that failed halfway can leave queued references whose roots are already destroyed, so
  // each build starts with an empty queue.
  pending_.clear();
  error_.clear();
  auto tree = BuildScope(prefab, root);
  if (!tree || !BindReferences()) return nullptr;
  return tree;
}

std::unique_ptr<GameObject> PrefabBuilder::BuildScope(const Prefab& prefab, const ObjectPlan& root) {
  // Nested prefabs recurse through here, so the outer scope is put back before the outer
  // document's own settings, components and overrides are handled.
  const Scope outer = scope_;
  scope_ = Scope{&prefab.file(), nullptr};
  auto tree = BuildObject(root);
  scope_ = outer;
  return tree;
}

std::unique_ptr<GameObject> PrefabBuilder::BuildObject(const ObjectPlan& plan) {
  std::unique_ptr<GameObject> object;
  if (plan.base) {
    // Taking the front root relies on LoadBase having refused any nested prefab without exactly
    // one root.
    object = BuildScope(*plan.base, plan.base->plan().roots.front());
    if (!object) return nullptr;
  } else {
    object = GameObject::CreateDetached(plan.props.name.value_or("GameObject"));
  }
  // The first object made in a file is the root its paths start from.
  if (!scope_.root) scope_.root = object.get();
  // Applied after the nested build, so settings written beside "prefab" win over those of the
  // nested root.
  ApplyObjectProps(plan.props, *object);
  for (const ComponentPlan& component : plan.components)
    if (!AddComponent(*object, component)) return nullptr;
  for (const ObjectPlan& childPlan : plan.children) {
    auto child = BuildObject(childPlan);
    if (!child) return nullptr;
    object->transform().AttachDetachedChild(std::move(child));
  }
  // Overrides run last, when the whole subtree is attached and their paths can be found. The scope
  // is the outer one again, so a reference given in an override starts from the outer root.
  for (const OverridePlan& override : plan.overrides)
    if (!ApplyOverride(*object, override)) return nullptr;
  return object;
}

bool PrefabBuilder::AddComponent(GameObject& object, const ComponentPlan& plan) {
  Component* component = plan.type->add(object);
  component->SetEnabled(plan.enabled);
  for (const FieldPlan& field : plan.fields)
    if (!SetField(*component, field)) return false;
  return true;
}

bool PrefabBuilder::SetField(Component& component, const FieldPlan& field) {
  // Fail and ResolveObject take no location, so the pointer is set before the codec runs.
  pointer_ = &field.pointer;
  const bool ok = field.field->read(component, *field.value, *this);
  if (!ok && error_.empty()) Fail("bad value");
  // A codec may report through Fail and still return true; a recorded error counts as failure
  // either way.
  return ok && error_.empty();
}

bool PrefabBuilder::ApplyOverride(GameObject& instance, const OverridePlan& plan) {
  GameObject* target = FindInTree(instance, plan.path);
  if (!target) return FailAt(scope_, plan.pointer, "no object \"" + plan.path + "\" in the nested prefab");
  ApplyObjectProps(plan.props, *target);
  if (!plan.component) return true;
  Component* component = NthComponentOfType(*target, *plan.component, plan.index);
  if (!component)
    return FailAt(scope_, plan.pointer,
                  "\"" + plan.path + "\" has no " + plan.component->name + " number " + std::to_string(plan.index));
  return SetField(*component, plan.field);
}

bool PrefabBuilder::BindReferences() {
  // Binding may not add references, but take the list so that it never grows under us.
  auto pending = std::move(pending_);
  pending_.clear();
  // References bind in the order they were queued. Those of a nested prefab come before those of
  // overrides on it, so an override of the same field binds later and has the last word.
  for (PendingReference& ref : pending) {
    GameObject* target = FindInTree(*ref.scope.root, ref.path);
    if (!target) return FailAt(ref.scope, *ref.pointer, "no object \"" + ref.path + "\" in this prefab");
    if (!ref.bind(*target)) return FailAt(ref.scope, *ref.pointer, "\"" + ref.path + "\" has no such component");
  }
  return true;
}

bool PrefabBuilder::FailAt(const Scope& scope, const std::string& pointer, const std::string& message) {
  // Later failures are ignored so that the reported line names the original cause. An empty
  // pointer means the whole document and is shown as "/".
  if (error_.empty()) error_ = *scope.file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
  return false;
}

void PrefabBuilder::Fail(std::string message) { FailAt(scope_, *pointer_, message); }

void PrefabBuilder::ResolveObject(std::string path, std::function<bool(GameObject&)> bind) {
  pending_.push_back(PendingReference{scope_, pointer_, std::move(path), std::move(bind)});
}

std::shared_ptr<void> PrefabBuilder::LoadAsset(std::string_view path, std::type_index type) {
  std::string why;
  auto asset = resources_.TryLoad(path, type, why);
  if (!asset) {
    Fail("cannot load asset: " + why);
    return nullptr;
  }
  // The same asset may be appended many times here; Prefab::Compile removes the repeats
  // afterwards.
  if (keepAssets_) keepAssets_->push_back(asset);
  return asset;
}

}  // namespace engine
