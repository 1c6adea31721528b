/*
 * Pure helpers that take their arguments by value and return new results, so the caller's vector
 * is not changed; decimal rounding scales, rounds and scales back in double precision.
 */
#include "game/util/vector_math.h"

#include <algorithm>
#include <cmath>

namespace Orvane::ExtensionMethods {
namespace {

double RoundHalfToEven(double x) {
  const double below = std::floor(x);
  const double fraction = x - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  // A fraction of exactly 0.5 goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and −2.5,
  // floored to −3, gives −2.
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

float RoundToDecimals(float value, double scale) {
  return static_cast<float>(RoundHalfToEven(static_cast<double>(value) * scale) / scale);
}

}  // namespace

float Remap(float value, float from1, float to1, float from2, float to2) {
  // An empty range would divide zero by zero; its only point maps to the start of the target.
  if (from1 == to1) return from2;
  // std::clamp needs its low bound first, so a descending range is ordered for this step only:
  // Remap(7, 10, 0, 0, 100) gives −3 / −10 × 100 = 30.
  const float clamped = std::clamp(value, std::min(from1, to1), std::max(from1, to1));
  return (clamped - from1) / (to1 - from1) * (to2 - from2) + from2;
}

engine::Vec3 SetX(engine::Vec3 v, float value) { return {value, v.y, v.z}; }
engine::Vec3 SetY(engine::Vec3 v, float value) { return {v.x, value, v.z}; }
engine::Vec3 SetZ(engine::Vec3 v, float value) { return {v.x, v.y, value}; }

engine::Vec3 Round(engine::Vec3 vector3, int decimalPlaces) {
  const double scale = std::pow(10.0, std::clamp(decimalPlaces, 0, 15));
  return {RoundToDecimals(vector3.x, scale), RoundToDecimals(vector3.y, scale),
          RoundToDecimals(vector3.z, scale)};
}

}  // namespace Orvane::ExtensionMethods
