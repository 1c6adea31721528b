/*
 * Reads the start value of a tween from what it animates, then turns progress into a value written
 * back there, with one switch arm per kind. CaptureStartValue runs when the tween starts and fixes
 * both ends of the motion in the record; shakes and the two axis-add rotations instead keep a
 * strength or a delta in `to`. WriteValue computes the value from those stored ends and not from
 * the previous step, so steps may skip ahead or run backwards without drifting. The kind decides
 * whether the target is reached through `out` or through the payload in `extras`.
 */
#include "engine/tween/internal/tween_record.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/tween/grouped_number.h"
#include "engine/tween/shake.h"

namespace engine {
namespace {

// The lanes carry no type of their own, so they must be read back in the form in which Store wrote
// them: lane 3 is w in a quaternion and alpha in a colour.
Vec3 AsVec3(const float* v) { return {v[0], v[1], v[2]}; }
Quat AsQuat(const float* v) { return {v[0], v[1], v[2], v[3]}; }
Color AsColour(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void Store(float* dst, Vec3 v) { dst[0] = v.x, dst[1] = v.y, dst[2] = v.z; }
void Store(float* dst, Quat q) { dst[0] = q.x, dst[1] = q.y, dst[2] = q.z, dst[3] = q.w; }
void Store(float* dst, Color c) { dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a; }

float Snap(float v, bool snapping) { return snapping ? std::round(v) : v; }
Vec3 Snap(Vec3 v, bool snapping) {
  return snapping ? Vec3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

// Valid only for kinds whose `out` was filled with a Transform*. A FloatField tween keeps a float*
// in the same member, and this cast cannot tell the two apart.
Transform& TransformOf(const TweenRecord& r) { return *static_cast<Transform*>(r.out); }

/// `q` raised to the power `n`: the same turn repeated n times (incremental rotations).
Quat Repeat(Quat q, int n) {
  // With n at 0 or below the loop does not run and the result is no turn at all.
  Quat out = Quat::Identity();
  for (int i = 0; i < n; ++i) out = out * q;
  return out;
}

/// Height above the straight line, as a fraction of the power: a parabola per jump.
float JumpHeight(float linear, int count) {
  // Both ends return a plain 0, so a jump starts and lands on its line. The negated test also
  // sends NaN here.
  if (!(linear > 0) || linear >= 1 || count <= 0) return 0;
  // With 2 jumps at linear 0.25, along is 0.5 and phase 0.5, giving 4 * 0.5 * 0.5 = 1, the top of
  // the first hop. At linear 0.5 the phase is 0 again, between the hops.
  float along = linear * static_cast<float>(count);
  float phase = along - std::floor(along);
  return 4 * phase * (1 - phase);
}

bool IsWorldRotation(const TweenRecord& r) {
  // The axis-add modes choose the space themselves and outrank the kind; only the other two modes
  // let Rotation and LocalRotation differ.
  if (r.rotateMode == RotateMode::LocalAxisAdd) return false;
  if (r.rotateMode == RotateMode::WorldAxisAdd) return true;
  return r.kind == TweenKind::Rotation;
}

Quat ReadRotation(const TweenRecord& r) {
  return IsWorldRotation(r) ? TransformOf(r).rotation() : TransformOf(r).localRotation();
}

void WriteRotation(const TweenRecord& r, Quat q) {
  // Has to choose the same space as ReadRotation, because `from` was captured in that space.
  if (IsWorldRotation(r)) {
    TransformOf(r).SetRotation(q);
  } else {
    TransformOf(r).SetLocalRotation(q);
  }
}

void CaptureRotation(TweenRecord& r) {
  const Quat current = ReadRotation(r);
  switch (r.rotateMode) {
    case RotateMode::Fast: {
      // `to` arrives as Euler degrees and leaves as a quaternion, so this conversion must happen
      // exactly once per tween.
      Vec3 end = AsVec3(r.to);
      if (r.relative) end += current.EulerAngles();
      Store(r.from, current);
      Store(r.to, Quat::Euler(end));
      break;
    }
    case RotateMode::FastBeyond360: {
      // Both ends stay Euler angles here, since a quaternion could not tell 720 degrees from 0.
      Vec3 start = current.EulerAngles();
      Store(r.from, start);
      if (r.relative) Store(r.to, start + AsVec3(r.to));
      break;
    }
    case RotateMode::LocalAxisAdd:
    case RotateMode::WorldAxisAdd:
      Store(r.from, current);  // `to` stays the delta
      break;
  }
}

Quat RotationAt(const TweenRecord& r, float e, int k) {
  switch (r.rotateMode) {
    case RotateMode::Fast: {
      Quat from = AsQuat(r.from), to = AsQuat(r.to);
      Quat base = Slerp(from, to, e);
      // Incremental loops put k whole turns in front of the current one. From 0 to 90 degrees
      // about y, loop offset 1 at e = 0.5 gives 90 + 45 = 135.
      return k == 0 ? base : Repeat(to * from.Inverse(), k) * base;
    }
    case RotateMode::FastBeyond360: {
      Vec3 from = AsVec3(r.from), to = AsVec3(r.to);
      return Quat::Euler(Snap(Lerp(from, to, e) + (to - from) * static_cast<float>(k), r.snapping));
    }
    case RotateMode::LocalAxisAdd:
      // Multiplying the delta on the right turns about the object's own axes; the WorldAxisAdd
      // case multiplies on the left to turn about the world's.
      return AsQuat(r.from) * Quat::Euler(AsVec3(r.to) * (e + static_cast<float>(k)));
    case RotateMode::WorldAxisAdd:
      return Quat::Euler(AsVec3(r.to) * (e + static_cast<float>(k))) * AsQuat(r.from);
  }
  return AsQuat(r.from);
}

ShakePath PathOf(const TweenRecord& r) {
  // A shake has no end value: `to` holds its strength, and `param` its randomness in degrees.
  return {.strength = AsVec3(r.to), .randomness = r.param, .count = r.count, .seed = r.seed, .fadeOut = r.fadeOut};
}

template <class T>
Accessor<T>& AccessorOf(TweenRecord& r) {
  // std::get throws if the payload is of another type, so the kind and the payload must be set
  // together when the tween is created.
  return std::get<Accessor<T>>(r.extras->payload);
}

std::int64_t IntAt(const TweenRecord& r, float e, int k) {
  // Worked out in double and rounded to nearest, halves away from zero: from 0 to 10 at e = 0.25
  // is 2.5, which gives 3.
  const double change = static_cast<double>(r.intTo - r.intFrom);
  return r.intFrom + static_cast<std::int64_t>(std::llround(change * (e + k)));
}

void WriteCounter(TweenRecord& r, std::int64_t value) {
  auto& text = std::get<CounterText>(r.extras->payload);
  // `shown` starts at the lowest 64-bit value, which lies outside the int range of a counter's
  // ends, so the first write gets through.
  if (value == text.shown) return;  // formatting allocates: only when the number changes
  text.shown = value;
  text.set(text.format ? text.format(static_cast<int>(value)) : FormatGroupedNumber(value));
}

}  // namespace

void CaptureStartValue(TweenRecord& r) {
  switch (r.kind) {
    case TweenKind::FloatField:
      r.from[0] = *static_cast<float*>(r.out);
      // Running this twice would add the start value twice: from 3 with a relative 2 the end is 5,
      // and a second pass would make it 8.
      if (r.relative) r.to[0] += r.from[0];
      break;
    case TweenKind::Float:
      r.from[0] = AccessorOf<float>(r).get();
      if (r.relative) r.to[0] += r.from[0];
      break;
    case TweenKind::Int:
      r.intFrom = AccessorOf<int>(r).get();
      if (r.relative) r.intTo += r.intFrom;
      break;
    case TweenKind::Counter:
      // A counter has no getter; `intFrom` was given at creation, so there is nothing to read.
      if (r.relative) r.intTo += r.intFrom;
      break;
    case TweenKind::Vector: {
      Vec3 v = AccessorOf<Vec3>(r).get();
      Store(r.from, v);
      if (r.relative) Store(r.to, v + AsVec3(r.to));
      break;
    }
    case TweenKind::Colour:
    case TweenKind::Fade: {
      Color c = AccessorOf<Color>(r).get();
      Store(r.from, c);
      // A fade passes through here too, but only lane 3 of its ends is used later.
      if (r.relative) {
        for (int i = 0; i < 4; ++i) r.to[i] += r.from[i];
      }
      break;
    }
    case TweenKind::Position:
    case TweenKind::Jump: {
      Vec3 p = TransformOf(r).position();
      Store(r.from, p);
      if (r.relative) Store(r.to, p + AsVec3(r.to));
      break;
    }
    case TweenKind::LocalPosition:
    case TweenKind::Scale: {
      Vec3 v = r.kind == TweenKind::Scale ? TransformOf(r).localScale() : TransformOf(r).localPosition();
      Store(r.from, v);
      if (r.relative) Store(r.to, v + AsVec3(r.to));
      break;
    }
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
      CaptureRotation(r);
      break;
    // Shakes ignore `relative`, because their `to` is a strength and not a place to end at.
    case TweenKind::ShakePosition: Store(r.from, TransformOf(r).localPosition()); break;
    case TweenKind::ShakeRotation: Store(r.from, TransformOf(r).localRotation()); break;
    case TweenKind::ShakeScale: Store(r.from, TransformOf(r).localScale()); break;
    case TweenKind::Sequence: break;
  }
}

void WriteValue(TweenRecord& r, float e, float linear, int k) {
  const float kf = static_cast<float>(k);
  switch (r.kind) {
    case TweenKind::FloatField: WriteFloatField(r, e, k); break;
    case TweenKind::Float: {
      const float change = r.to[0] - r.from[0];
      AccessorOf<float>(r).set(Snap(r.from[0] + change * (e + kf), r.snapping));
      break;
    }
    case TweenKind::Int: AccessorOf<int>(r).set(static_cast<int>(IntAt(r, e, k))); break;
    case TweenKind::Counter: WriteCounter(r, IntAt(r, e, k)); break;
    case TweenKind::Vector: {
      Vec3 from = AsVec3(r.from), to = AsVec3(r.to);
      // Each earlier incremental loop adds one full change: from 2 to 5 with k = 1 and e = 0.5
      // gives 3.5 + 3 = 6.5.
      AccessorOf<Vec3>(r).set(Snap(Lerp(from, to, e) + (to - from) * kf, r.snapping));
      break;
    }
    case TweenKind::Colour: {
      Color from = AsColour(r.from), to = AsColour(r.to);
      Color c = Lerp(from, to, e);
      AccessorOf<Color>(r).set({c.r + (to.r - from.r) * kf, c.g + (to.g - from.g) * kf,
                                c.b + (to.b - from.b) * kf, c.a + (to.a - from.a) * kf});
      break;
    }
    case TweenKind::Fade: {
      // Only alpha moves; the colour is read each step so a colour tween can run alongside.
      auto& access = AccessorOf<Color>(r);
      Color c = access.get();
      c.a = r.from[3] + (r.to[3] - r.from[3]) * (e + kf);
      access.set(c);
      break;
    }
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::Scale: {
      Vec3 from = AsVec3(r.from), to = AsVec3(r.to);
      Vec3 v = Snap(Lerp(from, to, e) + (to - from) * kf, r.snapping);
      Transform& t = TransformOf(r);
      if (r.kind == TweenKind::Position) t.SetPosition(v);
      else if (r.kind == TweenKind::LocalPosition) t.SetLocalPosition(v);
      else t.SetLocalScale(v);
      break;
    }
    case TweenKind::Jump: {
      Vec3 from = AsVec3(r.from), to = AsVec3(r.to);
      // The height follows the raw progress while the ground position follows the eased one, so
      // hops keep an even rhythm under any ease.
      Vec3 v = Lerp(from, to, e) + (to - from) * kf + Vec3::Up() * (r.param * JumpHeight(linear, r.count));
      TransformOf(r).SetPosition(Snap(v, r.snapping));
      break;
    }
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: WriteRotation(r, RotationAt(r, e, k)); break;
    case TweenKind::ShakePosition:
      // Only the offset is snapped, so a start value with a fraction is kept. `k` is not used:
      // each loop shakes about the same start.
      TransformOf(r).SetLocalPosition(AsVec3(r.from) + Snap(ShakeOffset(PathOf(r), e), r.snapping));
      break;
    case TweenKind::ShakeRotation:
      TransformOf(r).SetLocalRotation(AsQuat(r.from) * Quat::Euler(Snap(ShakeOffset(PathOf(r), e), r.snapping)));
      break;
    case TweenKind::ShakeScale:
      TransformOf(r).SetLocalScale(AsVec3(r.from) + Snap(ShakeOffset(PathOf(r), e), r.snapping));
      break;
    // A sequence writes no value itself; Tweens::DriveTimeline moves its children instead.
    case TweenKind::Sequence: break;
  }
}

}  // namespace engine
