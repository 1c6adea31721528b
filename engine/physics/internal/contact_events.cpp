/*
 * Hands queued contact events to the components on the receiving side, in queue order. Deliver
 * walks the queue once, and DeliverOne fixes the list of receivers before the first handler runs,
 * then resolves each Ref again just before its call.
 */
#include "engine/physics/internal/contact_events.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

void AddReceivers(GameObject& object, std::vector<Ref<Component>>& out) {
  for (const auto& c : object.components())
    if (c->IsAlive()) out.emplace_back(c.get());
}

}  // namespace

void ContactEvents::Deliver() {
  if (delivering_ || stopped_) return;
  delivering_ = true;
  // Handlers may queue more (exits of colliders they disable); the index loop takes them.
  for (std::size_t i = 0; i < queue_.size() && !stopped_; ++i) {
    // Copied, because a handler may push an event and make the vector reallocate under a
    // reference.
    ContactEvent event = queue_[i];
    DeliverOne(event);
  }
  queue_.clear();
  delivering_ = false;
}

void ContactEvents::DeliverOne(const ContactEvent& event) {
  Collider* self = event.self.Get();
  Collider* other = event.other.Get();
  if (!self || !other) return;
  std::vector<Ref<Component>> receivers;
  AddReceivers(self->gameObject(), receivers);
  Rigidbody* body = event.selfBody.Get();
  // A collider on the body's own object would otherwise have its components called twice.
  if (body && &body->gameObject() != &self->gameObject()) AddReceivers(body->gameObject(), receivers);

  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.Get();
    // An earlier handler in this loop may have destroyed the other collider; the remaining
    // receivers are then skipped.
    other = event.other.Get();
    if (!c || !other) continue;
    if (event.kind == ContactKind::TriggerEnter) {
      c->OnTriggerEnter(*other);
    } else if (event.kind == ContactKind::TriggerExit) {
      c->OnTriggerExit(*other);
    } else {
      Collision collision{*other, other->gameObject(), event.otherBody.Get(), event.point, event.normal,
                          event.relativeVelocity};
      if (event.kind == ContactKind::CollisionEnter) {
        c->OnCollisionEnter(collision);
      } else {
        c->OnCollisionExit(collision);
      }
    }
  }
}

}  // namespace engine
