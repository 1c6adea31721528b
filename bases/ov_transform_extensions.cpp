/*
 * Resets a transform in place and returns it for chaining; the world variant still leaves the
 * parents' scale in effect.
 */
#include "bases/ov_transform_extensions.h"

namespace Orvane {

engine::Transform& OVTransformExtensions::ResetLocalTransform(engine::Transform& that) {
  that.ResetLocal();
  return that;
}

engine::Transform& OVTransformExtensions::ResetWorldTransform(engine::Transform& that) {
  that.SetPositionAndRotation({}, engine::Quat::Identity());
  that.SetLocalScale({1, 1, 1});
  return that;
}

}  // namespace Orvane
