#pragma once
// Start values that are either constant or drawn uniformly from a range at each emission.
// JSON: a number (constant) or [min, max] or {"min": a, "max": b}; for colours a colour
// (constant) or {"min": colour, "max": colour} (one draw blends the two).

#include "engine/core/random.h"
#include "engine/resources/field_registry.h"

namespace engine {

struct FloatRange {
  float min = 0;
  float max = 0;

  static constexpr FloatRange Constant(float v) { return {v, v}; }
  /// A value in [min, max]; draws from `random` only when the range is not constant.
  float Evaluate(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct ColorRange {
  Color min = Color::White();
  Color max = Color::White();

  static constexpr ColorRange Constant(Color c) { return {c, c}; }
  /// A blend of min and max; draws from `random` only when they differ.
  Color Evaluate(Random& random) const { return min == max ? min : Lerp(min, max, random.Value()); }
};

template <>
struct FieldCodec<FloatRange> {
  static bool Read(const Json& j, FloatRange& out, FieldContext& ctx);
  static Json Write(FloatRange v) { return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max}); }
};

template <>
struct FieldCodec<ColorRange> {
  static bool Read(const Json& j, ColorRange& out, FieldContext& ctx);
  static Json Write(ColorRange v);
};

}  // namespace engine
