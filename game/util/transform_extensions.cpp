/*
 * Forwards both resets to OVTransformExtensions, so a change to how a transform is reset belongs
 * there, not in these wrappers.
 */
#include "game/util/transform_extensions.h"

#include "bases/ov_transform_extensions.h"

namespace Orvane::ExtensionMethods {

engine::Transform& ResetLocalTransform(engine::Transform& that) { return OVTransformExtensions::ResetLocalTransform(that); }

engine::Transform& ResetWorldTransform(engine::Transform& that) { return OVTransformExtensions::ResetWorldTransform(that); }

}  // namespace Orvane::ExtensionMethods
