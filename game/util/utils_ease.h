#pragma once
// Polynomial easing curves: progress t in 0 … 1 to eased progress, 0 at 0 and 1 at 1.
// They are the engine's eases of the same names (engine/tween/ease.h), whose formulas are:
//   InQuad t²            OutQuad t(2 − t)          InOutQuad 2t², then (4 − 2t)t − 1
//   InCubic t³           OutCubic (t − 1)³ + 1     InOutCubic 4t³, then (t − 1)(2t − 2)² + 1
//   InQuart t⁴           OutQuart 1 − (t − 1)⁴     InOutQuart 8t⁴, then 1 − 8(t − 1)⁴
//   InQuint t⁵           OutQuint (t − 1)⁵ + 1     InOutQuint 16t⁵, then 16(t − 1)⁵ + 1
// (InOut: the first form below t = 0.5). Like the engine's tweens, t is clamped to 0 … 1.

namespace Orvane::UtilsEase {

/// Quadratic in, out and in-out.
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
/// Cubic in, out and in-out.
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
/// Quartic in, out and in-out.
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
/// Quintic in, out and in-out.
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);

}  // namespace Orvane::UtilsEase
