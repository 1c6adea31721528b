/*
 * Enabling and disabling register a collider with the physics world and remove it; shape edits in
 * between mark the world's stored copy stale.
 */
#include "engine/physics/collider.h"

#include "engine/engine.h"

namespace engine {

void Collider::SetCenter(Vec3 local) {
  center_ = local;
  MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
  if (world_) world_->ShapeChanged(proxy_);
}

void Collider::OnEnable() {
  if (Engine* e = engine()) e->physics().AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace engine
