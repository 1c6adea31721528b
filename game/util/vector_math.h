#pragma once
// Small math on numbers and 3-vectors: remapping a range, replacing one component, rounding.

#include "engine/math/vec.h"

namespace Orvane::ExtensionMethods {

/// `value` clamped to the range from1 … to1 (either order), then mapped linearly onto
/// from2 … to2: Remap(15, 0, 10, 0, 100) == 100. An empty source range gives from2.
float Remap(float value, float from1, float to1, float from2, float to2);

/// Copies of `v` with one component replaced.
engine::Vec3 SetX(engine::Vec3 v, float value);
engine::Vec3 SetY(engine::Vec3 v, float value);
engine::Vec3 SetZ(engine::Vec3 v, float value);

/// Each component rounded to `decimalPlaces` decimals (0 … 15; others are clamped), halves to
/// the even neighbour: 0.125 → 0.12, 0.375 → 0.38.
engine::Vec3 Round(engine::Vec3 vector3, int decimalPlaces);

}  // namespace Orvane::ExtensionMethods
