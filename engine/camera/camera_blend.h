#pragma once
// How the brain moves from one live virtual camera to the next: a curve and a duration, by
// default ease-in-out over 2 s, with overrides for named pairs of cameras.
// JSON: {"curve": "EaseInOut", "duration": 0.5}; a custom blend adds "from" and "to", the
// names of the cameras' objects, either of which may be "Any".

#include <string>
#include <string_view>

#include "engine/resources/field_registry.h"

namespace engine {

enum class BlendCurve { Cut, Linear, EaseIn, EaseOut, EaseInOut };

template <>
struct EnumNames<BlendCurve> {
  static constexpr std::array values{std::pair{"Cut", BlendCurve::Cut}, std::pair{"Linear", BlendCurve::Linear},
                                     std::pair{"EaseIn", BlendCurve::EaseIn}, std::pair{"EaseOut", BlendCurve::EaseOut},
                                     std::pair{"EaseInOut", BlendCurve::EaseInOut}};
};

struct CameraBlendDefinition {
  BlendCurve curve = BlendCurve::EaseInOut;
  float duration = 2;  // seconds of game time

  /// True when the change is instant (a cut or no duration).
  bool IsCut() const { return curve == BlendCurve::Cut || duration <= 0; }
  /// Weight of the incoming view at `progress` in [0, 1] (cubic eases).
  float Weight(float progress) const;
};

/// Matches any camera in a custom blend's "from" or "to".
inline constexpr std::string_view kAnyCamera = "Any";

struct CustomBlend {
  std::string from;  // object name of the outgoing camera, or "Any"
  std::string to;    // object name of the incoming camera, or "Any"
  CameraBlendDefinition blend;
};

template <>
struct FieldCodec<CameraBlendDefinition> {
  static bool Read(const Json& j, CameraBlendDefinition& out, FieldContext& ctx);
  static Json Write(const CameraBlendDefinition& b);
};
template <>
struct FieldCodec<CustomBlend> {
  static bool Read(const Json& j, CustomBlend& out, FieldContext& ctx);
  static Json Write(const CustomBlend& b);
};

}  // namespace engine
