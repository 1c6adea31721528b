#pragma once
// Tweens: the engine's one animation system. Every tween (a transform move, a value, a
// counter, a shake, a sequence of them) is a value record in one flat list, stepped by the
// engine (see Engine::Tick): physics-mode tweens after each FixedUpdate, game-time and
// real-time tweens after the frame's routines and before LateUpdate.
//
// Lifetime. A tween ends when it completes or is killed, or silently (no callback) once its
// target is destroyed. Transform tweens target the transform's GameObject; value tweens the
// object given. The returned Tween handle stays safe after the end.
//
// Re-entrancy. Callbacks may create, kill and complete tweens: new tweens wait in a staging
// list until the next pass and ended ones are swept after it, so a pass never sees its list
// move. Stepping allocates nothing, except a counter formatting a changed number.
//
// Defaults: ease OutQuad, one loop, no delay, game time, absolute end values. Shakes follow
// the same default ease; a sequence's own clock is Linear (its children carry their eases).

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "engine/tween/internal/tween_record.h"

namespace engine {

class Random;
class Transform;

/// How a shake moves. Strength is in world units (position, scale) or degrees (rotation).
struct ShakeOptions {
  Vec3 strength{1, 1, 1};
  float vibrato = 10;     // shakes per second
  float randomness = 90;  // degrees away from the strength axis, 0..180
  bool snapping = false;  // whole-number offsets
  bool fadeOut = true;    // shrinks to nothing by the end
};

class Tweens {
 public:
  /// `random` seeds the shakes; it must outlive this object.
  explicit Tweens(Random& random);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Transform tweens. Positions in world units, angles in degrees, durations in seconds of
  // the tween's clock. The transform's GameObject becomes the target.
  /// World position to `to`.
  Tween Move(Transform& transform, Vec3 to, float seconds);
  /// Local position to `to`.
  Tween LocalMove(Transform& transform, Vec3 to, float seconds);
  /// World rotation to (or, in the Add modes, by) Euler angles `degrees`.
  Tween Rotate(Transform& transform, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
  /// Local rotation to (or, in the Add modes, by) Euler angles `degrees`.
  Tween LocalRotate(Transform& transform, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
  /// Local scale to `to`.
  Tween Scale(Transform& transform, Vec3 to, float seconds);
  /// World position to `to` in `count` hops, each peaking `power` units above the straight line.
  Tween Jump(Transform& transform, Vec3 to, float power, int count, float seconds);
  /// Shakes the local position, local rotation (degrees) or local scale; ends on the start value.
  Tween ShakePosition(Transform& transform, float seconds, const ShakeOptions& options = {});
  Tween ShakeRotation(Transform& transform, float seconds, const ShakeOptions& options = {});
  Tween ShakeScale(Transform& transform, float seconds, const ShakeOptions& options = {});

  // Value tweens. `target` (may be empty) bounds the tween's life: a getter, setter or field
  // must stay valid while the target lives (or, with no target, while the tween runs).
  /// A float field owned by `target`, written directly (the cheapest tween).
  Tween To(Ref<Object> target, float* field, float to, float seconds);
  Tween To(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float to, float seconds);
  Tween To(Ref<Object> target, std::function<int()> get, std::function<void(int)> set, int to, float seconds);
  Tween To(Ref<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float seconds);
  Tween To(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds);
  /// Alpha of a colour to `alpha`, leaving its other channels to whoever else sets them.
  Tween Fade(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
             float seconds);
  /// Counts from `from` to `to` on a text: `setText` gets the formatted number each time it
  /// changes; `format` defaults to FormatGroupedNumber ("1,234").
  Tween Counter(Ref<Object> target, std::function<void(const std::string&)> setText, int from, int to,
                float seconds, std::function<std::string(int)> format = {});

  /// An empty sequence; fill it in the frame it is created.
  engine::Sequence Sequence();

  /// Kills `tween` (see Tween::Kill).
  void Kill(Tween tween, bool complete = false) { tween.Kill(complete); }
  /// Kills every tween or sequence targeting `target` (not children inside sequences); returns how many.
  int KillTarget(const Object* target, bool complete = false);
  /// Kills every tween or sequence with `id` (not children inside sequences); returns how many.
  int KillId(TweenId id, bool complete = false);
  /// Kills every tween.
  int KillAll(bool complete = false);
  /// True while a live tween (a sequence's child included) targets `target`.
  bool IsTweening(const Object* target) const;
  /// Live tweens and sequences, children of sequences included.
  int count() const;
  /// Live tweens and sequences whose target is alive and passes `pick` (a census by owner).
  int CountTargeting(const std::function<bool(const Object&)>& pick) const;

  // Called by the engine.
  /// Steps physics-mode tweens by `seconds` (the fixed step).
  void StepFixed(float seconds);
  /// Steps game-time tweens by `gameSeconds` and real-time ones by `realSeconds`.
  void StepFrame(float gameSeconds, float realSeconds);

 private:
  friend class Tween;
  friend class engine::Sequence;

  struct Slot {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    bool staged = false;
    bool used = false;
  };

  // Record storage and handles.
  TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
  const TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) const;
  TweenRecord* FindLive(const Tween& handle);
  TweenRecord& Create(TweenKind kind, Ref<Object> target, float seconds);
  Tween HandleOf(const TweenRecord& r) const;
  TweenRecord& CreateTransformTween(TweenKind kind, Transform& transform, Vec3 to, float seconds);
  TweenRecord& CreateShake(TweenKind kind, Transform& transform, float seconds, const ShakeOptions& options);
  template <class T>
  TweenRecord& CreateAccessorTween(TweenKind kind, Ref<Object> target, std::function<T()> get,
                                   std::function<void(T)> set, float seconds);
  void MergeStaged();
  void SweepDead();
  template <class F>
  void ForEachRecord(F&& f);
  template <class F>
  void ForEachRecord(F&& f) const;

  // Playing.
  void Step(TweenRecord& r, float seconds);
  bool TargetIsGone(TweenRecord& r);
  void StartPlaying(TweenRecord& r);
  void AdvanceLoops(TweenRecord& r);
  void PlayWithinLoop(TweenRecord& r);
  void ApplyLoopPosition(TweenRecord& r, int loopIndex, float local);
  void Seek(TweenRecord& r, float seconds);
  void DriveTimeline(TweenRecord& r, float position);
  void DriveItem(const SequenceItem& item, float position, float previous, bool forward);
  void RewindTimeline(TweenRecord& r);
  void EndTween(TweenRecord& r, bool complete);
  void MarkDead(TweenRecord& r);
  void Fire(TweenRecord& r, std::function<void()> TweenExtras::*callback);
  void FireComplete(TweenRecord& r);

  // Sequence building.
  void AddToSequence(engine::Sequence& sequence, float at, Tween child);
  void AddCallbackToSequence(engine::Sequence& sequence, float at, std::function<void()> callback);
  void ExtendSequence(engine::Sequence& sequence, float seconds);
  void FreeSlot(std::uint32_t slot);

  Random& random_;
  std::vector<TweenRecord> records_;
  // Tweens created since the last pass; a deque so that creating one never moves another.
  std::deque<TweenRecord> staged_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  bool anyDead_ = false;
};

}  // namespace engine
