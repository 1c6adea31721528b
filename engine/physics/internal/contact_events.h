#pragma once
// The queue of contact events between a physics step and the handlers. The step collects
// every event first and delivers after all contacts are resolved, so handlers see a settled
// world and may destroy objects, disable colliders or re-parent freely: each event holds
// Refs, and every target is re-checked right before its call.

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider;
class Rigidbody;

enum class ContactKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

/// One side of a contact: `self` and its body's object receive it, about `other`.
struct ContactEvent {
  ContactKind kind;
  Ref<Collider> self, other;
  Ref<Rigidbody> selfBody, otherBody;
  Vec3 point, normal, relativeVelocity;  // see Collision
};

class ContactEvents {
 public:
  /// Queues an event; not delivered before Deliver.
  void Push(ContactEvent event) {
    if (!stopped_) queue_.push_back(std::move(event));
  }
  /// Delivers everything queued, including events queued by handlers meanwhile, to every
  /// component of the receiving collider's object and of its body's object (once each).
  /// A nested call (from a handler) returns at once: the outer call delivers.
  void Deliver();
  /// True while Deliver runs handlers.
  bool delivering() const { return delivering_; }
  /// Drops every event from now on (engine shutdown: no handler runs during teardown).
  void Stop() {
    stopped_ = true;
    queue_.clear();
  }

 private:
  void DeliverOne(const ContactEvent& event);

  std::vector<ContactEvent> queue_;
  bool delivering_ = false;
  bool stopped_ = false;
};

}  // namespace engine
