#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) move under physics.
//
// Dynamic bodies integrate velocity, gravity and forces, and are pushed out of solid
// colliders without bounce: the velocity component into a contact is removed, the rest kept,
// so a body driven forward up an incline gains upward velocity. Rotation follows the angular
// velocity only; contacts do not spin a body (the game steers orientation itself).
//
// Kinematic bodies move by their velocity, by MovePosition/MoveRotation, or by whatever sets
// their transform (tweens, game code); they push dynamic bodies and fire triggers along the
// whole path from the previous step's pose, but nothing pushes them.
//
// The pose is read from the Transform at every step, so setting a dynamic body's transform
// teleports it; after the step the result is written back.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/math/quat.h"
#include "engine/resources/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic };

/// How AddForce applies its vector at the next step.
enum class ForceMode {
  Force,          ///< newtons, over that one step (divided by mass, times the step length)
  Acceleration,   ///< units/s², over that one step (mass ignored)
  Impulse,        ///< newton-seconds, at once (divided by mass)
  VelocityChange  ///< units/s, at once (mass ignored)
};

/// Axes a body may not move along or turn about (world axes); combine with |.
enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) == static_cast<std::uint8_t>(flags);
}

template <>
struct EnumNames<BodyType> {
  static constexpr std::array values{std::pair{"Dynamic", BodyType::Dynamic}, std::pair{"Kinematic", BodyType::Kinematic}};
};
template <>
struct EnumNames<RigidbodyConstraints> {
  using C = RigidbodyConstraints;
  static constexpr std::array values{
      std::pair{"None", C::None},
      std::pair{"FreezePositionX", C::FreezePositionX},
      std::pair{"FreezePositionY", C::FreezePositionY},
      std::pair{"FreezePositionZ", C::FreezePositionZ},
      std::pair{"FreezeRotationX", C::FreezeRotationX},
      std::pair{"FreezeRotationY", C::FreezeRotationY},
      std::pair{"FreezeRotationZ", C::FreezeRotationZ},
      std::pair{"FreezePosition", C::FreezePosition},
      std::pair{"FreezeRotation", C::FreezeRotation},
      std::pair{"FreezeAll", C::FreezeAll},
  };
};

class Rigidbody : public Component {
 public:
  BodyType type() const { return type_; }
  void SetType(BodyType type) { type_ = type; }
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  void SetIsKinematic(bool kinematic) { type_ = kinematic ? BodyType::Kinematic : BodyType::Dynamic; }

  /// Linear velocity in units/s, world axes.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 v) { velocity_ = v; }
  /// Angular velocity in radians/s about world axes.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 w) { angularVelocity_ = w; }
  /// Mass in kilograms; values below 1e-6 are raised to it.
  float mass() const { return mass_; }
  void SetMass(float kg) { mass_ = kg < 1e-6f ? 1e-6f : kg; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  /// Linear damping in 1/s (0: none).
  float drag() const { return drag_; }
  void SetDrag(float perSecond) { drag_ = perSecond > 0 ? perSecond : 0; }
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }

  /// Adds to what the next step applies (see ForceMode); ignored by kinematic bodies.
  void AddForce(Vec3 v, ForceMode mode = ForceMode::Force);
  /// Kinematic: reach `worldPosition` by the end of the next step, sweeping through the way.
  void MovePosition(Vec3 worldPosition) { targetPosition_ = worldPosition; }
  /// Kinematic: reach `worldRotation` by the end of the next step.
  void MoveRotation(Quat worldRotation) { targetRotation_ = worldRotation; }

  /// Registers "Rigidbody" (type, mass, useGravity, drag, constraints, velocity).
  static void Register(ComponentRegistry& registry);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  BodyType type_ = BodyType::Dynamic;
  Vec3 velocity_;
  Vec3 angularVelocity_;
  float mass_ = 1;
  bool useGravity_ = true;
  float drag_ = 0;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Pending for the next step.
  Vec3 acceleration_;    // units/s², from Force and Acceleration
  Vec3 velocityChange_;  // units/s, from Impulse and VelocityChange
  std::optional<Vec3> targetPosition_;
  std::optional<Quat> targetRotation_;
  PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace engine
