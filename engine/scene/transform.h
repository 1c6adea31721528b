#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// hierarchy itself. A transform owns its children's GameObjects; the scene owns the roots.
// World values are derived on demand and cached behind a dirty flag that a local change sets
// on the transform and all its descendants.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/mat4.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  /// Scale in world space, ignoring skew (product of the scales up the hierarchy).
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat r);
  /// Local to world matrix.
  const Mat4& localToWorld() const;
  /// Grows each time the world pose may have changed (a local change here or above), so a
  /// reader that remembers it can skip re-reading an unchanged transform.
  std::uint32_t worldChanges() const { return worldChanges_; }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const { return localToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  /// Moves by `delta` in world space (or in local axes when `local` is true).
  void Translate(Vec3 delta, bool local = false);
  /// Rotates by Euler angles in degrees, about local axes unless `world` is true.
  void Rotate(Vec3 degrees, bool world = false);
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());
  /// Local position, rotation and scale back to identity.
  void ResetLocal();

  // Hierarchy.
  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  /// Direct child by name, or a path of names joined by "/"; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// Re-parents (nullptr makes a root of the same scene). Keeps the world pose unless
  /// `worldPositionStays` is false. Refuses to parent under itself or a descendant.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  /// Appends a detached tree as the last child of this detached object, keeping its local
  /// pose (prefab building). Returns the child, or nullptr (and keeps nothing) when either
  /// side is in a scene or the child already has a parent.
  GameObject* AttachDetachedChild(std::unique_ptr<GameObject> child);

  /// Children in order. The vector is owned by this transform.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  void UpdateWorld() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable bool dirty_ = true;
  std::uint32_t worldChanges_ = 0;
  mutable Mat4 world_;
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
