/*
 * Converts between JSON and the constant-or-range start values: a lone value is stored as min ==
 * max, and the colour writer tests that equality to choose the short form again.
 */
#include "engine/particles/min_max.h"

#include "engine/resources/object_fields.h"

namespace engine {

bool FieldCodec<FloatRange>::Read(const Json& j, FloatRange& out, FieldContext& ctx) {
  if (j.is_number()) {
    out = FloatRange::Constant(j.get<float>());
    return true;
  }
  if (j.is_array()) {
    // The size is tested first, so both elements exist before they are looked at.
    if (j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return ctx.Fail("expected [min, max]"), false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  if (j.is_object()) return ObjectFields(j, ctx).Read("min", out.min).Read("max", out.max).Done();
  ctx.Fail("expected a number or [min, max]");
  return false;
}

bool FieldCodec<ColorRange>::Read(const Json& j, ColorRange& out, FieldContext& ctx) {
  if (j.is_object()) return ObjectFields(j, ctx).Read("min", out.min).Read("max", out.max).Done();
  // Whatever is not an object goes to the colour codec, and out stays unchanged if that fails.
  Color c;
  if (!ReadField(j, c, ctx)) return false;
  out = ColorRange::Constant(c);
  return true;
}

Json FieldCodec<ColorRange>::Write(ColorRange v) {
  if (v.min == v.max) return WriteField(v.min);
  return Json{{"min", WriteField(v.min)}, {"max", WriteField(v.max)}};
}

}  // namespace engine
