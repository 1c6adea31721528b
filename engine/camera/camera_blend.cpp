/*
 * Turns blend progress into the incoming view's weight, and converts blend definitions to and from
 * JSON. A custom blend is stored flat, with curve and duration beside its two camera names.
 */
#include "engine/camera/camera_blend.h"

#include "engine/resources/object_fields.h"

namespace engine {

float CameraBlendDefinition::Weight(float progress) const {
  const float t = Clamp01(progress);
  switch (curve) {
    case BlendCurve::Cut: return 1;
    case BlendCurve::Linear: return t;
    case BlendCurve::EaseIn: return t * t * t;
    case BlendCurve::EaseOut: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case BlendCurve::EaseInOut: {
      // The halves meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
      if (t < 0.5f) return 4 * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
  }
  // Reached only by a value outside the enum, which then blends linearly.
  return t;
}

bool FieldCodec<CameraBlendDefinition>::Read(const Json& j, CameraBlendDefinition& out, FieldContext& ctx) {
  return ObjectFields(j, ctx).Read("curve", out.curve).Read("duration", out.duration).Done();
}

Json FieldCodec<CameraBlendDefinition>::Write(const CameraBlendDefinition& b) {
  return Json{{"curve", WriteField(b.curve)}, {"duration", b.duration}};
}

bool FieldCodec<CustomBlend>::Read(const Json& j, CustomBlend& out, FieldContext& ctx) {
  return ObjectFields(j, ctx)
      .Read("from", out.from)
      .Read("to", out.to)
      .Read("curve", out.blend.curve)
      .Read("duration", out.blend.duration)
      .Done();
}

Json FieldCodec<CustomBlend>::Write(const CustomBlend& b) {
  // Starting from the plain definition's object keeps the curve and duration keys the same in both
  // forms.
  Json j = WriteField(b.blend);
  j["from"] = b.from;
  j["to"] = b.to;
  return j;
}

}  // namespace engine
