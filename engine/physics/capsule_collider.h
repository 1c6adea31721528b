#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one of the object's axes.

#include <array>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/resources/enum_names.h"

namespace engine {

class ComponentRegistry;

enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
  static constexpr std::array values{std::pair{"X", CapsuleDirection::X}, std::pair{"Y", CapsuleDirection::Y},
                                     std::pair{"Z", CapsuleDirection::Z}};
};

class CapsuleCollider : public Collider {
 public:
  /// Radius in local units; scaled by the larger of the two axes across the capsule.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  /// Total length end to end, including both caps, in local units along `direction`.
  float height() const { return height_; }
  void SetHeight(float height);
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

  /// Registers "CapsuleCollider" (isTrigger, center, radius, height, direction by name).
  static void Register(ComponentRegistry& registry);

 protected:
  Shape ShapeFor(const Transform& t) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
