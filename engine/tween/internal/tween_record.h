#pragma once
// Internal to the tween module: the value-type record that Tweens keeps per tween, and the
// functions that read start values and write animated values for each kind. Not for use
// outside engine/tween.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/quat.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

enum class TweenKind : std::uint8_t {
  FloatField,  // a float owned by the target, written through a pointer
  Float, Int, Vector, Colour, Fade, Counter,  // getter/setter pairs
  Position, LocalPosition, Rotation, LocalRotation, Scale, Jump,  // transform tweens
  ShakePosition, ShakeRotation, ShakeScale,
  Sequence,
};

template <class T>
struct Accessor {
  std::function<T()> get;
  std::function<void(T)> set;
};

struct CounterText {
  std::function<void(const std::string&)> set;
  std::function<std::string(int)> format;  // empty: FormatGroupedNumber
  std::int64_t shown = std::numeric_limits<std::int64_t>::min();
};

/// One entry of a sequence: a child tween (slot and generation) or a callback.
struct SequenceItem {
  float at = 0;
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  std::function<void()> callback;  // set for callback items only
};

struct SequenceTimeline {
  std::vector<SequenceItem> items;
  float lastStart = 0;   // start of the item added last (for Join)
  float previous = -1;   // timeline position after the last drive; -1 before the start
};

/// Everything a tween holds beyond the hot fields; allocated only for tweens that need it.
struct TweenExtras {
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
  std::variant<std::monostate, Accessor<float>, Accessor<int>, Accessor<Vec3>, Accessor<Color>, CounterText,
               SequenceTimeline>
      payload;
};

struct TweenRecord {
  TweenKind kind = TweenKind::FloatField;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  UpdateMode mode = UpdateMode::GameTime;
  RotateMode rotateMode = RotateMode::Fast;
  bool relative = false;
  bool snapping = false;
  bool started = false;
  bool dead = false;
  bool hasTarget = false;
  bool completed = false;  // OnComplete has run (or is running)
  bool inSequence = false;
  bool fadeOut = false;    // shakes

  std::uint32_t slot = 0;
  float duration = 0;      // seconds of one loop
  float delay = 0;
  float local = 0;         // seconds into the current loop; negative while the delay runs
  int loops = 1;           // -1: forever
  int loopIndex = 0;

  void* out = nullptr;     // float* for FloatField, Transform* for transform tweens
  Ref<Object> target;
  std::uint64_t id = 0;

  // Start and end values: the first 1, 3 or 4 lanes are used (float, Vec3, Quat or Color).
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  std::int64_t intFrom = 0, intTo = 0;  // Int and Counter, beyond float precision
  float param = 0;         // jump power, shake randomness (degrees)
  int count = 0;           // jumps, shake waypoints
  std::uint64_t seed = 0;  // shakes

  std::unique_ptr<TweenExtras> extras;

  /// The extras, created on first use.
  TweenExtras& Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
  }
  bool IsLastLoop() const { return loops >= 0 && loopIndex >= loops - 1; }
  /// Seconds from the start of the delay to the end of the last loop (one loop when forever).
  float TotalSeconds() const { return delay + duration * static_cast<float>(loops > 0 ? loops : 1); }
};

/// Writes a FloatField tween's value at `eased` progress of loop offset `increments`.
inline void WriteFloatField(TweenRecord& r, float eased, int increments) {
  const float change = r.to[0] - r.from[0];
  const float value = r.from[0] + change * (eased + static_cast<float>(increments));
  *static_cast<float*>(r.out) = r.snapping ? std::round(value) : value;
}

/// Reads the start value from the target and resolves relative end values.
void CaptureStartValue(TweenRecord& r);
/// Writes the value at `eased` progress (`linear` is the raw progress, used by jumps) of loop
/// offset `increments` (incremental loops). Not for sequences.
void WriteValue(TweenRecord& r, float eased, float linear, int increments);

}  // namespace engine
