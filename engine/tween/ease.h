#pragma once
// Easing functions: map the linear progress of an animation, t in [0, 1], to the eased
// progress. Every ease returns exactly 0 at t = 0 and exactly 1 at t = 1; Back overshoots
// (by 1.70158, the classic Penner constant) and may leave [0, 1] in between.

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

/// The ease every tween uses unless one is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for linear progress `t`; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

/// Readable name of an ease ("OutQuad"), for logs and tools.
const char* EaseName(Ease ease);

}  // namespace engine
