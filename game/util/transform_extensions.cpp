#include "game/util/transform_extensions.h"

namespace Orvane::ExtensionMethods {

engine::Transform& ResetLocalTransform(engine::Transform& that) {
  that.ResetLocal();
  return that;
}

engine::Transform& ResetWorldTransform(engine::Transform& that) {
  that.SetPositionAndRotation(engine::Vec3::Zero(), engine::Quat::Identity());
  that.SetLocalScale(engine::Vec3::One());
  return that;
}

}  // namespace Orvane::ExtensionMethods
