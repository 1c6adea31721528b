#pragma once
// Tween: a checked handle to one running animation (or sequence) of engine::Tweens.
//
//   engine.tweens().Move(transform, {0, 2, 0}, 0.5f)
//       .SetEase(Ease::OutBack).SetDelay(0.2f).SetLoops(2, LoopType::Yoyo)
//       .SetId("bob").OnComplete([] { ... });
//
// A handle is a slot and a generation, copied by value. It stays safe after its tween ends:
// setters on an ended tween do nothing and IsAlive() reads false. A handle must not outlive
// the Tweens that made it (the engine, in practice).
//
// Options are read when the tween starts (after its delay); change them in the same frame
// that creates the tween. Callbacks run on the thread that steps the engine; from inside any
// of them it is safe to create, kill or complete tweens (this one included); only replacing
// the very callback that is running (OnUpdate from inside OnUpdate) is not.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace engine {

class Tweens;

enum class LoopType : std::uint8_t {
  Restart,      // each loop replays from the start value
  Yoyo,         // every second loop plays backwards
  Incremental,  // each loop continues from where the last one ended (a sequence restarts)
};

/// Which clock advances a tween.
enum class UpdateMode : std::uint8_t {
  GameTime,  // scaled time, after the frame's routines (frozen at time scale 0)
  RealTime,  // unscaled time, at the same point of the frame
  Physics,   // the fixed step, right after each FixedUpdate
};

/// How rotation tweens turn. The Euler angles given are degrees.
enum class RotateMode : std::uint8_t {
  Fast,           // shortest path to the end rotation (never more than 180 degrees)
  FastBeyond360,  // interpolates the Euler angles: 720 about y turns twice
  LocalAxisAdd,   // adds the angles about the object's own axes (the end value is a delta)
  WorldAxisAdd,   // adds the angles about the world axes (the end value is a delta)
};

/// Identifies tweens for KillId: a string or an integer, kept as a 64-bit hash.
struct TweenId {
  std::uint64_t hash = 0;  // 0: no id
  TweenId() = default;
  TweenId(std::string_view name);  // NOLINT: implicit, like the string it names
  TweenId(const char* name) : TweenId(std::string_view(name)) {}  // NOLINT
  TweenId(const std::string& name) : TweenId(std::string_view(name)) {}  // NOLINT
  template <std::integral I>
  TweenId(I number) : TweenId(static_cast<std::int64_t>(number), 0) {}  // NOLINT
  explicit operator bool() const { return hash != 0; }
  bool operator==(const TweenId&) const = default;

 private:
  TweenId(std::int64_t number, int);
};

class Tween {
 public:
  Tween() = default;

  /// True while the tween waits on its delay or runs; false once it completed or was killed.
  bool IsAlive() const;
  /// Seconds of one loop (0 for an ended tween). A sequence's length grows as items are added.
  float duration() const;

  /// Ease of the progress; OutQuad unless set (a sequence's own clock is Linear unless set).
  Tween& SetEase(Ease ease);
  /// Seconds to wait, in the tween's clock, before it starts. Negative values count as 0.
  Tween& SetDelay(float seconds);
  /// Plays `count` loops (-1: forever) of `type`. Counts below -1 or 0 count as 1.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Treats the end value as an offset from the value found at the start.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(TweenId id);
  /// Ties the tween to `target`: it dies silently once the target is destroyed.
  Tween& SetTarget(Ref<Object> target);
  Tween& SetUpdate(UpdateMode mode);
  /// Rounds the produced values to whole numbers (a shake rounds its offsets).
  Tween& SetSnapping(bool snapping = true);

  /// Called once, when the delay is over and the start value has been read.
  Tween& OnStart(std::function<void()> callback);
  /// Called after every step that changed the value.
  Tween& OnUpdate(std::function<void()> callback);
  /// Called at the end of every loop, the last one included.
  Tween& OnStepComplete(std::function<void()> callback);
  /// Called exactly once, when the tween completes (never when it is killed without completing).
  Tween& OnComplete(std::function<void()> callback);

  /// Stops the tween; with `complete` it jumps to its end value and runs OnComplete first.
  void Kill(bool complete = false);
  /// Jumps to the end value and completes (Kill(true)).
  void Complete() { Kill(true); }

  bool operator==(const Tween&) const = default;

 protected:
  friend class Tweens;
  Tween(Tweens* owner, std::uint32_t slot, std::uint32_t generation)
      : owner_(owner), slot_(slot), generation_(generation) {}

  Tweens* owner_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

/// A timeline of tweens and callbacks played as one tween. Add items before it starts (the
/// same frame it is created), and set a tween's delay and loops before adding it: its length
/// is taken when it is added. A tween added to a sequence is driven by it alone (its own clock
/// and kills by target or id no longer apply). Children's OnComplete run once, the first time
/// the timeline passes their end; callbacks run each time the timeline passes them going
/// forward. A restart loop puts the children back to their start values, later ones first.
class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Adds `tween` at the current end of the timeline.
  Sequence& Append(Tween tween);
  /// Adds `tween` at the start time of the item added last, so both play together.
  Sequence& Join(Tween tween);
  /// Adds `tween` at `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, Tween tween);
  /// Lengthens the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  /// Runs `callback` when the timeline reaches its current end.
  Sequence& AppendCallback(std::function<void()> callback);
  /// Runs `callback` when the timeline reaches `seconds`.
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  friend class Tweens;
  Sequence(Tweens* owner, std::uint32_t slot, std::uint32_t generation)
      : Tween(owner, slot, generation) {}
};

}  // namespace engine
