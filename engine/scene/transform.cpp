/*
 * Keeps local poses and works out world poses when they are asked for. Local setters mark the
 * subtree dirty, and world getters call UpdateWorld, which refreshes the ancestors first. World
 * setters convert through the parent into local values. The hierarchy functions move owning
 * pointers between sibling lists and tell the scene, so that it renews its step order and
 * activation.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Transform::MarkDirty() {
  // This holds because UpdateWorld cleans a parent before its child, which keeps a clean transform
  // from sitting under a dirty one.
  if (dirty_) return;  // a dirty transform's descendants are dirty already
  dirty_ = true;
  ++worldChanges_;
  for (const auto& child : children_) child->transform_.MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    // This call must come first: it refreshes the parent's worldRotation_ and worldScale_, which
    // are read directly below.
    const Mat4& p = parent_->localToWorld();
    world_ = AffineProduct(p, Mat4::TRS(localPosition_, localRotation_, localScale_));
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    worldScale_ = Scale(parent_->worldScale_, localScale_);
  } else {
    world_ = Mat4::TRS(localPosition_, localRotation_, localScale_);
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force the descendants' flags through MarkDirty
  MarkDirty();
}
void Transform::SetLocalRotation(Quat r) {
  localRotation_ = r.Normalized();
  dirty_ = false;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}

const Mat4& Transform::localToWorld() const {
  UpdateWorld();
  return world_;
}
Vec3 Transform::position() const {
  const Mat4& m = localToWorld();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}
Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

// Undoes position, then rotation, then scale. With position (10, 0, 0), no rotation and scale 2,
// the world point (14, 0, 0) gives (2, 0, 0). An axis with almost no scale is divided by 1 instead
// of by nearly zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 local = rotation().Inverse() * (world - position());
  Vec3 s = lossyScale();
  auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
  return {local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)};
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quat r) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * r : r);
}
void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::Translate(Vec3 delta, bool local) {
  // A local delta is rotated but not scaled, so an object with scale 2 does not move twice as far.
  SetPosition(position() + (local ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 degrees, bool world) {
  Quat q = Quat::Euler(degrees);
  if (world) {
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // The bound is on the squared length: a target closer than about 1e-6 units gives no usable
  // direction, and the rotation stays.
  if (dir.LengthSquared() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

void Transform::ResetLocal() {
  // The fields are written directly so that the subtree is marked once rather than three times.
  localPosition_ = {};
  localRotation_ = Quat::Identity();
  localScale_ = {1, 1, 1};
  dirty_ = false;
  MarkDirty();
}

Transform& Transform::GetChild(int index) const {
  SR_ASSERT(index >= 0 && index < childCount());
  return children_[static_cast<size_t>(index)]->transform_;
}

// Takes one name per pass: "a/b" looks for "a", then for "b" beneath it. The first live child with
// a matching name is final, so a second "a" is not tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->children_)
      if (!child->destroyed_ && child->name() == name) {
        next = &child->transform_;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself here, which SetParent relies on to refuse itself as
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

namespace {
std::vector<std::unique_ptr<GameObject>>* SiblingList(Transform& t) {
  if (t.parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&t.parent()->children());
  Scene* scene = t.gameObject().scene();
  return scene ? const_cast<std::vector<std::unique_ptr<GameObject>>*>(&scene->roots()) : nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
  auto* list = SiblingList(const_cast<Transform&>(*this));
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = SiblingList(*this);
  if (!list) return;
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == index) return;
  auto owned = std::move((*list)[static_cast<size_t>(from)]);
  // The index refers to the list after removal: moving A to 2 in [A, B, C, D] leaves [B, C, D] and
  // then gives [B, C, A, D].
  list->erase(list->begin() + from);
  list->insert(list->begin() + index, std::move(owned));
  if (Scene* s = owner_->scene()) s->MarkStructureChanged();
}

void Transform::SetAsLastSibling() {
  auto* list = SiblingList(*this);
  if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

GameObject* Transform::AttachDetachedChild(std::unique_ptr<GameObject> child) {
  // A refused child is freed with the parameter. Attaching calls no component; that waits until
  // Scene::Adopt takes the finished tree.
  if (!child || owner_->scene() || child->scene() || child->transform_.parent_) return nullptr;
  SR_ASSERT(!IsChildOf(child->transform_) && "a tree cannot become its own descendant");
  GameObject* raw = child.get();
  raw->transform_.parent_ = this;
  children_.push_back(std::move(child));
  raw->transform_.dirty_ = false;
  raw->transform_.MarkDirty();
  return raw;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    log::Error("Transform::SetParent: cannot parent '" + owner_->name() + "' under its own descendant");
    return;
  }
  Scene* scene = owner_->scene();
  if (!parent_ && !scene) {
    log::Error("Transform::SetParent: '" + owner_->name() + "' is a detached root; use Scene::Adopt");
    return;
  }
  if (parent && parent->owner_->scene() != scene) {
    log::Error("Transform::SetParent: '" + owner_->name() + "' and its new parent are in different scenes");
    return;
  }
  // The world pose must be read while parent_ still points at the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  std::unique_ptr<GameObject> owned;
  auto& from = parent_ ? parent_->children_ : scene->roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == owner_) {
      owned = std::move(*it);
      from.erase(it);
      break;
    }
  SR_ASSERT(owned);
  parent_ = parent;
  (parent ? parent->children_ : scene->roots_).push_back(std::move(owned));

  if (worldPositionStays) {
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    // An object at x 5 with world scale 2, moved under an unrotated parent at x 3 with scale 2,
    // gets local scale 1 and local x (5 - 3) / 2 = 1.
    localScale_ = {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)};
    localRotation_ = parent ? (parent->rotation().Inverse() * worldRot).Normalized() : worldRot;
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  dirty_ = false;
  MarkDirty();
  if (scene) {
    if (!parent) owner_->persistent_ = false;
    scene->MarkStructureChanged();
    // This can run component callbacks, so it comes after the links, pose and flags are settled.
    scene->RefreshActivation(*owner_);
  }
}

}  // namespace engine
