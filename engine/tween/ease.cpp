/*
 * Turns linear progress into eased progress with closed formulas and no state. Evaluate settles
 * both ends and NaN, then Unclamped picks the curve for what lies strictly between them. Several
 * In and InOut forms are mirrored from a shared helper, so a change to OutBounce or InPower shows
 * in its mirrored curves as well.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/vec.h"

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
// InOutBack scales the overshoot so each half overshoots as much as In/OutBack do.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Four parabolas of equal steepness that meet at height 1. The first reaches 1 at t = 1 / 2.75;
// the second bottoms out at 0.75 when t = 1.5 / 2.75 and is back at 1 by 2 / 2.75. Changing one
// constant alone opens a jump between pieces.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
  float r = t;
  for (int i = 1; i < power; ++i) r *= t;
  return r;
}
float OutPower(float t, int power) { return 1 - InPower(1 - t, power); }
// Two half-size copies joined at 0.5: with power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int power) {
  return t < 0.5f ? InPower(2 * t, power) / 2 : 1 - InPower(2 - 2 * t, power) / 2;
}

float Unclamped(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      constexpr float s = kBackInOutOvershoot;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that names no enumerator; it plays as Linear.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are pinned so that a finished tween lands exactly on its end value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Unclamped(ease, t);
}

const char* EaseName(Ease ease) {
  // Indexed by the enum value, so the order must match the declaration of Ease.
  static constexpr const char* kNames[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",  "InQuad",   "OutQuad",
      "InOutQuad", "InCubic",    "OutCubic",   "InOutCubic", "InQuart",  "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint", "InBack",   "OutBack",
      "InOutBack", "InBounce",   "OutBounce",  "InOutBounce"};
  auto i = static_cast<unsigned>(ease);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Unknown";
}

}  // namespace engine
