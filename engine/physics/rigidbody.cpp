/*
 * Collects forces into two accumulators for the next physics step, and ties the body's
 * registration with the physics world to being enabled.
 */
#include "engine/physics/rigidbody.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"

namespace engine {

// Contributions add up across calls, and only Force and Impulse divide by mass: a Force of 10 on
// mass 2 adds 5 to acceleration_.
void Rigidbody::AddForce(Vec3 v, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: acceleration_ += v / mass_; break;
    case ForceMode::Acceleration: acceleration_ += v; break;
    case ForceMode::Impulse: velocityChange_ += v / mass_; break;
    case ForceMode::VelocityChange: velocityChange_ += v; break;
  }
}

void Rigidbody::OnEnable() {
  if (Engine* e = engine()) e->physics().AddBody(*this);
}

void Rigidbody::OnDisable() {
  // world_ is null unless registered, so a body that never joined a world skips removal.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Register(ComponentRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody")
      .Field("type", &Rigidbody::type_)
      .Field("mass", &Rigidbody::mass_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("drag", &Rigidbody::drag_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("velocity", &Rigidbody::velocity_);
}

}  // namespace engine
