/*
 * Creates tweens, advances them by the frame or the fixed step, plays sequences, and ends tweens
 * on request. A new record waits in staged_ and joins records_ when the next step begins, so
 * callbacks can create tweens while records_ is being walked. Handles reach a record through
 * slots_, whose index must follow the record whenever it moves. Ending a tween only marks it dead;
 * its slot is freed later, by SweepDead after a step or by MergeStaged before one. Ordinary tweens
 * run through Step, while children of a sequence are placed by DriveTimeline and Seek.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

void Store3(float* dst, Vec3 v) { dst[0] = v.x, dst[1] = v.y, dst[2] = v.z; }

/// A duration or time position from a caller: negative and NaN values become 0, with a line.
float CheckedSeconds(float seconds, const char* what) {
  // NaN fails the comparison and infinity fails the second test, so both become 0 along with
  // negative values.
  if (seconds >= 0 && std::isfinite(seconds)) return seconds;
  log::Warning(std::string("tween: ") + what + " of " + std::to_string(seconds) + " s is not a length of time; using 0");
  return 0;
}

}  // namespace

Tweens::Tweens(Random& random) : random_(random) {}
Tweens::~Tweens() = default;

// ---- storage and handles ----

TweenRecord* Tweens::Find(std::uint32_t slot, std::uint32_t generation) {
  // A slot can be reused, so the generation must match too; otherwise an old handle would reach
  // the tween that took over its slot.
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  if (!s.used || s.generation != generation) return nullptr;
  return s.staged ? &staged_[s.index] : &records_[s.index];
}

const TweenRecord* Tweens::Find(std::uint32_t slot, std::uint32_t generation) const {
  return const_cast<Tweens*>(this)->Find(slot, generation);
}

TweenRecord* Tweens::FindLive(const Tween& handle) {
  // An empty handle has a null owner and is turned away here, as is a handle from another Tweens.
  if (handle.owner_ != this) return nullptr;
  TweenRecord* r = Find(handle.slot_, handle.generation_);
  // A dead record keeps its slot until it is swept, so Find alone would still return it.
  return r && !r->dead ? r : nullptr;
}

Tween Tweens::HandleOf(const TweenRecord& r) const { return Tween(const_cast<Tweens*>(this), r.slot, slots_[r.slot].generation); }

TweenRecord& Tweens::Create(TweenKind kind, Ref<Object> target, float seconds) {
  std::uint32_t slot;
  // Freed slots are reused before slots_ grows; FreeSlot has already moved their generation on.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The record goes to staged_ and not records_, since growing records_ in the middle of a step
  // would break the references held by the step loops.
  TweenRecord& r = staged_.emplace_back();
  Slot& s = slots_[slot];
  s.used = true;
  s.staged = true;
  s.index = static_cast<std::uint32_t>(staged_.size() - 1);
  r.slot = slot;
  r.kind = kind;
  // Remembers that a target was given, because a destroyed target and no target both read as empty
  // later.
  r.hasTarget = static_cast<bool>(target);
  r.target = std::move(target);
  r.duration = CheckedSeconds(seconds, "duration");
  return r;
}

void Tweens::FreeSlot(std::uint32_t slot) {
  Slot& s = slots_[slot];
  s.used = false;
  // Moving the generation on makes all handles to the ended tween stale at once.
  if (++s.generation == 0) s.generation = 1;  // generation 0 is the empty handle's
  freeSlots_.push_back(slot);
}

void Tweens::MergeStaged() {
  if (staged_.empty()) return;
  // Merging can move records_, so no reference into it may be held across this call. Both step
  // functions merge before they take one.
  records_.reserve(records_.size() + staged_.size());
  for (TweenRecord& r : staged_) {
    if (r.dead) {
      // A tween killed before its first step never enters records_, so SweepDead would not see it
      // and its slot must be freed here.
      FreeSlot(r.slot);
      continue;
    }
    Slot& s = slots_[r.slot];
    s.staged = false;
    s.index = static_cast<std::uint32_t>(records_.size());
    records_.push_back(std::move(r));
  }
  staged_.clear();
}

void Tweens::SweepDead() {
  // Stable, so that tweens keep stepping in creation order (the later of two on one value wins).
  size_t kept = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].dead) {
      FreeSlot(records_[i].slot);
      continue;
    }
    if (kept != i) records_[kept] = std::move(records_[i]);
    // The slot must follow its record. With A, a dead B and C, C moves from index 2 to 1, and its
    // handles would miss it if the slot still said 2.
    slots_[records_[kept].slot].index = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(kept), records_.end());
  // Dead records in staged_ do not need the flag; the next MergeStaged frees them.
  anyDead_ = false;
}

template <class F>
void Tweens::ForEachRecord(F&& f) {
  // Sizes are taken first: tweens created by callbacks during the walk are not visited.
  const size_t settled = records_.size(), staged = staged_.size();
  for (size_t i = 0; i < settled; ++i) f(records_[i]);
  for (size_t i = 0; i < staged; ++i) f(staged_[i]);
}

template <class F>
void Tweens::ForEachRecord(F&& f) const {
  for (const TweenRecord& r : records_) f(r);
  for (const TweenRecord& r : staged_) f(r);
}

// ---- creation ----

TweenRecord& Tweens::CreateTransformTween(TweenKind kind, Transform& transform, Vec3 to, float seconds) {
  // The tween is tied to the game object, while `out` is a bare pointer to its transform. Step
  // checks the target before it writes through that pointer.
  TweenRecord& r = Create(kind, Ref<Object>(&transform.gameObject()), seconds);
  r.out = &transform;
  Store3(r.to, to);
  return r;
}

Tween Tweens::Move(Transform& t, Vec3 to, float seconds) {
  return HandleOf(CreateTransformTween(TweenKind::Position, t, to, seconds));
}

Tween Tweens::LocalMove(Transform& t, Vec3 to, float seconds) {
  return HandleOf(CreateTransformTween(TweenKind::LocalPosition, t, to, seconds));
}

Tween Tweens::Rotate(Transform& t, Vec3 degrees, float seconds, RotateMode mode) {
  TweenRecord& r = CreateTransformTween(TweenKind::Rotation, t, degrees, seconds);
  // `to` still holds plain degrees at this point; CaptureRotation reads the mode and converts them
  // when the tween starts.
  r.rotateMode = mode;
  return HandleOf(r);
}

Tween Tweens::LocalRotate(Transform& t, Vec3 degrees, float seconds, RotateMode mode) {
  TweenRecord& r = CreateTransformTween(TweenKind::LocalRotation, t, degrees, seconds);
  r.rotateMode = mode;
  return HandleOf(r);
}

Tween Tweens::Scale(Transform& t, Vec3 to, float seconds) {
  return HandleOf(CreateTransformTween(TweenKind::Scale, t, to, seconds));
}

Tween Tweens::Jump(Transform& t, Vec3 to, float power, int count, float seconds) {
  TweenRecord& r = CreateTransformTween(TweenKind::Jump, t, to, seconds);
  if (count < 1) log::Warning("tween: a jump needs at least one hop, got " + std::to_string(count) + "; using 1");
  r.param = power;
  // JumpHeight returns 0 for a count below 1, which would flatten the jump into a slide.
  r.count = std::max(count, 1);
  return HandleOf(r);
}

TweenRecord& Tweens::CreateShake(TweenKind kind, Transform& t, float seconds, const ShakeOptions& o) {
  TweenRecord& r = CreateTransformTween(kind, t, o.strength, seconds);
  if (!(o.vibrato > 0)) log::Warning("tween: shake vibrato " + std::to_string(o.vibrato) + " is not positive; using the fewest shakes");
  // Vibrato is shakes per second: 10 over 0.5 s makes 5 waypoints. Uses r.duration, which Create
  // has already checked, and not the raw argument.
  const float shakes = o.vibrato > 0 ? std::round(o.vibrato * r.duration) : 0;
  // Clamped while still a float, because converting a value too large for an int is undefined. The
  // lower bound is the two waypoints ShakePath asks for.
  r.count = static_cast<int>(std::clamp(shakes, 2.0f, 100000.0f));
  r.param = std::clamp(o.randomness, 0.0f, 180.0f);
  // Drawn once per shake, so the same path is followed on each step and in each loop.
  r.seed = random_.Bits();
  r.fadeOut = o.fadeOut;
  r.snapping = o.snapping;
  return r;
}

Tween Tweens::ShakePosition(Transform& t, float seconds, const ShakeOptions& o) {
  return HandleOf(CreateShake(TweenKind::ShakePosition, t, seconds, o));
}
Tween Tweens::ShakeRotation(Transform& t, float seconds, const ShakeOptions& o) {
  return HandleOf(CreateShake(TweenKind::ShakeRotation, t, seconds, o));
}
Tween Tweens::ShakeScale(Transform& t, float seconds, const ShakeOptions& o) {
  return HandleOf(CreateShake(TweenKind::ShakeScale, t, seconds, o));
}

Tween Tweens::To(Ref<Object> target, float* field, float to, float seconds) {
  if (!field) {
    log::Error("tween: a float tween was given no field; nothing is animated");
    return {};
  }
  // Only `target` ends this tween when its owner goes away. Without one, the field must outlive
  // the tween or the caller must kill it first.
  TweenRecord& r = Create(TweenKind::FloatField, std::move(target), seconds);
  r.out = field;
  r.to[0] = to;
  return HandleOf(r);
}

template <class T>
TweenRecord& Tweens::CreateAccessorTween(TweenKind kind, Ref<Object> target, std::function<T()> get,
                                         std::function<void(T)> set, float seconds) {
  TweenRecord& r = Create(kind, std::move(target), seconds);
  // T has to be the type that CaptureStartValue and WriteValue fetch for this kind; a mismatch
  // shows up only when the tween starts.
  r.Extras().payload = Accessor<T>{std::move(get), std::move(set)};
  return r;
}

namespace {
template <class G, class S>
bool HasAccessors(const G& get, const S& set) {
  if (get && set) return true;
  log::Error("tween: a value tween needs both a getter and a setter; nothing is animated");
  return false;
}
}  // namespace

Tween Tweens::To(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float to,
                 float seconds) {
  // Checked before Create, so a refused call takes no slot and returns an empty handle, on which
  // setters do nothing.
  if (!HasAccessors(get, set)) return {};
  TweenRecord& r = CreateAccessorTween<float>(TweenKind::Float, std::move(target), std::move(get), std::move(set), seconds);
  r.to[0] = to;
  return HandleOf(r);
}

Tween Tweens::To(Ref<Object> target, std::function<int()> get, std::function<void(int)> set, int to, float seconds) {
  if (!HasAccessors(get, set)) return {};
  TweenRecord& r = CreateAccessorTween<int>(TweenKind::Int, std::move(target), std::move(get), std::move(set), seconds);
  r.intTo = to;
  return HandleOf(r);
}

Tween Tweens::To(Ref<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float seconds) {
  if (!HasAccessors(get, set)) return {};
  TweenRecord& r = CreateAccessorTween<Vec3>(TweenKind::Vector, std::move(target), std::move(get), std::move(set), seconds);
  Store3(r.to, to);
  return HandleOf(r);
}

Tween Tweens::To(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float seconds) {
  if (!HasAccessors(get, set)) return {};
  TweenRecord& r = CreateAccessorTween<Color>(TweenKind::Colour, std::move(target), std::move(get), std::move(set), seconds);
  r.to[0] = to.r, r.to[1] = to.g, r.to[2] = to.b, r.to[3] = to.a;
  return HandleOf(r);
}

Tween Tweens::Fade(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                   float seconds) {
  if (!HasAccessors(get, set)) return {};
  TweenRecord& r = CreateAccessorTween<Color>(TweenKind::Fade, std::move(target), std::move(get), std::move(set), seconds);
  // Only the alpha lane gets an end value, as the fade leaves red, green and blue as it finds
  // them.
  r.to[3] = alpha;
  return HandleOf(r);
}

Tween Tweens::Counter(Ref<Object> target, std::function<void(const std::string&)> setText, int from, int to,
                      float seconds, std::function<std::string(int)> format) {
  if (!setText) {
    log::Error("tween: a counter was given no text to write to; nothing is animated");
    return {};
  }
  TweenRecord& r = Create(TweenKind::Counter, std::move(target), seconds);
  r.intFrom = from;
  r.intTo = to;
  // `format` may be empty, in which case WriteCounter falls back to FormatGroupedNumber.
  r.Extras().payload = CounterText{std::move(setText), std::move(format)};
  return HandleOf(r);
}

// The type is written with its namespace because inside Tweens the plain name means this function.
engine::Sequence Tweens::Sequence() {
  // Starts with no target and no length; the length grows as items, callbacks and intervals are
  // added.
  TweenRecord& r = Create(TweenKind::Sequence, nullptr, 0);
  r.ease = Ease::Linear;  // children carry their own eases
  r.Extras().payload = SequenceTimeline{};
  return engine::Sequence(this, r.slot, slots_[r.slot].generation);
}

// ---- killing and queries ----

int Tweens::KillTarget(const Object* target, bool complete) {
  // Without this test a null target would match the tweens that have no target at all.
  if (!target) return 0;
  int killed = 0;
  ForEachRecord([&](TweenRecord& r) {
    // Children of a sequence are skipped, since ending one alone would leave a gap in a timeline
    // that is still playing.
    if (r.dead || r.inSequence || r.target.Get() != target) return;
    EndTween(r, complete);
    ++killed;
  });
  return killed;
}

int Tweens::KillId(TweenId id, bool complete) {
  // Hash 0 stands for no id and would match the tweens that were never given one.
  if (!id) return 0;
  int killed = 0;
  ForEachRecord([&](TweenRecord& r) {
    if (r.dead || r.inSequence || r.id != id.hash) return;
    EndTween(r, complete);
    ++killed;
  });
  return killed;
}

int Tweens::KillAll(bool complete) {
  int killed = 0;
  ForEachRecord([&](TweenRecord& r) {
    // Children are not counted; they end when MarkDead reaches them through their sequence.
    if (r.dead || r.inSequence) return;
    EndTween(r, complete);
    ++killed;
  });
  return killed;
}

bool Tweens::IsTweening(const Object* target) const {
  if (!target) return false;
  bool found = false;
  // Unlike KillTarget, this also sees children of sequences, so it can be true for a target on
  // which KillTarget ends nothing.
  ForEachRecord([&](const TweenRecord& r) { found = found || (!r.dead && r.target.Get() == target); });
  return found;
}

int Tweens::CountTargeting(const std::function<bool(const Object&)>& pick) const {
  int live = 0;
  ForEachRecord([&](const TweenRecord& r) {
    const Object* target = r.target.Get();
    live += !r.dead && target && pick(*target) ? 1 : 0;
  });
  return live;
}

int Tweens::count() const {
  int live = 0;
  // Includes tweens still waiting in staged_ or on their delay, and children as well as the
  // sequences that hold them.
  ForEachRecord([&](const TweenRecord& r) { live += r.dead ? 0 : 1; });
  return live;
}

// ---- stepping ----

void Tweens::StepFixed(float seconds) {
  MergeStaged();
  for (size_t i = 0, n = records_.size(); i < n; ++i) {
    TweenRecord& r = records_[i];
    // A child is left to its sequence; stepping it here as well would advance it twice.
    if (!r.dead && !r.inSequence && r.mode == UpdateMode::Physics) Step(r, seconds);
  }
  if (anyDead_) SweepDead();
}

void Tweens::StepFrame(float gameSeconds, float realSeconds) {
  MergeStaged();
  // records_ does not move during the pass: tweens created by callbacks wait in staged_.
  for (size_t i = 0, n = records_.size(); i < n; ++i) {
    TweenRecord& r = records_[i];
    if (r.dead || r.inSequence || r.mode == UpdateMode::Physics) continue;
    // The mode is read on each step, and Physics tweens were left out above because StepFixed
    // advances them.
    Step(r, r.mode == UpdateMode::RealTime ? realSeconds : gameSeconds);
  }
  if (anyDead_) SweepDead();
}

bool Tweens::TargetIsGone(TweenRecord& r) {
  // A tween that never had a target is not tied to anything and carries on.
  if (!r.hasTarget || r.target) return false;
  MarkDead(r);  // silently: the thing it animated no longer exists
  return true;
}

void Tweens::Step(TweenRecord& r, float seconds) {
  // The target is checked first, so a tween frozen at time scale 0 still ends when its target is
  // destroyed.
  if (TargetIsGone(r) || !(seconds > 0)) return;
  r.local += seconds;
  // The short path needs a start value and a position inside the loop. As local is below duration
  // here, duration is above 0 and PlayWithinLoop can divide by it.
  if (r.started && r.local < r.duration && r.kind != TweenKind::Sequence) {
    PlayWithinLoop(r);
    return;
  }
  if (r.local < 0) return;  // still waiting on the delay
  // Time beyond the delay is not lost: a delay of 0.25 s and a step of 0.5 s start the tween 0.25
  // s into its first loop.
  if (!r.started) {
    StartPlaying(r);
    if (r.dead) return;
  }
  AdvanceLoops(r);
}

void Tweens::StartPlaying(TweenRecord& r) {
  // Set before the callback, so code run from OnStart already finds the tween started; a sequence,
  // for one, takes no more items from then on.
  r.started = true;
  if (r.kind == TweenKind::Sequence) {
    // A position of -1 lies before the timeline, so items placed at 0 count as passed on the first
    // drive.
    std::get<SequenceTimeline>(r.extras->payload).previous = -1;
  } else {
    CaptureStartValue(r);
  }
  // With no length, the loop in AdvanceLoops would subtract 0 each time round and never end.
  if (r.loops < 0 && r.duration <= 0) {
    log::Warning("tween: a tween of no length cannot loop forever; it plays once");
    r.loops = 1;
  }
  Fire(r, &TweenExtras::onStart);
}

void Tweens::AdvanceLoops(TweenRecord& r) {
  // One long step may cross several loops. With a duration of 1, 3 loops and local at 2.5, two
  // passes leave loop index 2 and local 0.5, with OnStepComplete run twice.
  while (r.local >= r.duration && !r.IsLastLoop()) {
    // A sequence has to be driven to the end of the loop, or the items in the skipped stretch
    // would not play. Other kinds need only their final value, written below.
    if (r.kind == TweenKind::Sequence) ApplyLoopPosition(r, r.loopIndex, r.duration);  // the rest of this loop
    if (r.dead) return;
    r.local -= r.duration;
    ++r.loopIndex;
    Fire(r, &TweenExtras::onStepComplete);
    if (r.dead) return;
    // A yoyo sequence is not rewound, because its next loop plays the timeline back from where it
    // stands.
    if (r.kind == TweenKind::Sequence && r.loopType != LoopType::Yoyo) RewindTimeline(r);
  }
  const bool finished = r.IsLastLoop() && r.local >= r.duration;
  // Drops the overshoot, so the last value is written at a progress of exactly 1.
  if (finished) r.local = r.duration;
  ApplyLoopPosition(r, r.loopIndex, r.local);
  // Any callback may kill this tween, so the flag is tested again before each further step.
  if (r.dead) return;
  Fire(r, &TweenExtras::onUpdate);
  if (r.dead || !finished) return;
  Fire(r, &TweenExtras::onStepComplete);
  if (r.dead) return;
  FireComplete(r);
  MarkDead(r);
}

void Tweens::PlayWithinLoop(TweenRecord& r) {
  // Most steps of most tweens: no start, loop end or completion to handle. Float fields, the
  // cheapest kind, are written here without a pass through the general writer.
  float linear = r.local / r.duration;
  // The flip comes before the ease, so the way back retraces the way out: a quarter into loop 1
  // shows the value from three quarters into loop 0.
  if (r.loopType == LoopType::Yoyo && (r.loopIndex & 1)) linear = 1 - linear;
  const int increments = r.loopType == LoopType::Incremental ? r.loopIndex : 0;
  if (r.kind == TweenKind::FloatField) {
    WriteFloatField(r, Evaluate(r.ease, linear), increments);
  } else {
    WriteValue(r, Evaluate(r.ease, linear), linear, increments);
  }
  if (r.extras) Fire(r, &TweenExtras::onUpdate);
}

void Tweens::ApplyLoopPosition(TweenRecord& r, int loopIndex, float local) {
  // A tween of no length goes straight to progress 1, which also avoids dividing by 0.
  float linear = r.duration > 0 ? std::min(local / r.duration, 1.0f) : 1.0f;
  if (r.loopType == LoopType::Yoyo && (loopIndex & 1)) linear = 1 - linear;
  if (r.kind == TweenKind::Sequence) {
    // The sequence's ease bends its clock, and its children then apply their own eases to the
    // position that results.
    DriveTimeline(r, Evaluate(r.ease, linear) * r.duration);
    return;
  }
  const int increments = r.loopType == LoopType::Incremental ? loopIndex : 0;
  WriteValue(r, Evaluate(r.ease, linear), linear, increments);
}

void Tweens::Seek(TweenRecord& r, float seconds) {
  // `seconds` counts from where the child was placed in the timeline, so its delay is taken off
  // first.
  float played = seconds - r.delay;
  if (played < 0) {
    if (!r.started) return;  // a child shows nothing before its start
    // A drive back past the delay holds a started child at its start value.
    played = 0;
  }
  if (!r.started) {
    StartPlaying(r);
    if (r.dead) return;
  }
  const int loops = r.loops > 0 ? r.loops : 1;
  int loopIndex = loops - 1;
  float local = r.duration;
  if (r.duration > 0) {
    // With 3 loops of 0.5 s and a delay of 0.25 s, seconds 1.5 gives played 1.25, loop index 2 and
    // local 0.25. At the very end the division gives 3, and the cap keeps index 2 with local 0.5.
    loopIndex = std::min(static_cast<int>(played / r.duration), loops - 1);
    local = std::min(played - static_cast<float>(loopIndex) * r.duration, r.duration);
  }
  r.loopIndex = loopIndex;
  r.local = local;
  ApplyLoopPosition(r, loopIndex, local);
  if (!r.dead) Fire(r, &TweenExtras::onUpdate);
}

void Tweens::DriveTimeline(TweenRecord& r, float position) {
  auto& timeline = std::get<SequenceTimeline>(r.extras->payload);
  const float previous = timeline.previous;
  // Standing still counts as forward.
  const bool forward = position >= previous;
  timeline.previous = position;
  // Items cannot be added once the sequence has started, so the vector stays put here.
  const auto& items = timeline.items;
  const size_t n = items.size();
  // A callback or a child may kill the sequence on the way, which stops the remaining items.
  for (size_t k = 0; k < n && !r.dead; ++k) {
    // Backwards, later items first, so that the earliest tween of a shared target wins.
    DriveItem(items[forward ? k : n - 1 - k], position, previous, forward);
  }
}

void Tweens::DriveItem(const SequenceItem& item, float position, float previous, bool forward) {
  if (item.callback) {
    // The start is left out and the end included, so neighbouring drives run a callback once.
    // Going from 0.25 to 0.5, one at 0.5 runs now and not again in the next drive from 0.5.
    if (forward && previous < item.at && item.at <= position) item.callback();
    return;
  }
  TweenRecord* child = Find(item.slot, item.generation);
  if (!child || child->dead) return;
  const float end = item.at + child->TotalSeconds();
  const float low = forward ? previous : position, high = forward ? position : previous;
  // A child that lies wholly inside one long drive passes this test too, and Seek then caps it at
  // its end value.
  if (item.at > high || end < low) return;  // the drive did not touch this child
  // Seek would start the child and capture its start value, which must not happen while the
  // timeline runs backwards.
  if (!forward && !child->started) return;
  if (TargetIsGone(*child)) return;
  Seek(*child, position - item.at);
  // The child completes but is not marked dead, so later loops can still drive it. The `completed`
  // flag keeps OnComplete to one run.
  if (!child->dead && forward && previous < end && end <= position) FireComplete(*child);
}

void Tweens::RewindTimeline(TweenRecord& r) {
  auto& timeline = std::get<SequenceTimeline>(r.extras->payload);
  const auto& items = timeline.items;
  // Later items are undone first, so when two children share a target, the start value of the
  // earlier one is written last and stays.
  for (size_t k = items.size(); k-- > 0;) {
    TweenRecord* child = items[k].callback ? nullptr : Find(items[k].slot, items[k].generation);
    // A child that has not started has changed nothing and has no start value to go back to.
    if (!child || child->dead || !child->started) continue;
    if (child->kind == TweenKind::Sequence) {
      RewindTimeline(*child);
    } else {
      Seek(*child, 0);
    }
  }
  // Back before the start, so the next loop passes the items at 0 again.
  timeline.previous = -1;
}

void Tweens::EndTween(TweenRecord& r, bool complete) {
  if (r.dead) return;
  // Once OnComplete has begun, a further request to complete only marks the tween dead.
  if (complete && !r.completed) {
    // A tween still in its delay must start first: the start value is needed to resolve a relative
    // end, and OnStart runs.
    if (!r.started) StartPlaying(r);
    if (r.dead) return;
    // A tween that loops forever ends with its current loop. A yoyo of 2 loops has last = 1, so
    // completing it puts it back at its start value.
    const int last = r.loops > 0 ? r.loops - 1 : r.loopIndex;
    r.loopIndex = last;
    r.local = r.duration;
    ApplyLoopPosition(r, last, r.duration);
    if (r.dead) return;
    FireComplete(r);
  }
  MarkDead(r);
}

void Tweens::MarkDead(TweenRecord& r) {
  if (r.dead) return;
  r.dead = true;
  // The record stays in place, so a callback that kills its own tween is not destroyed while it
  // runs.
  anyDead_ = true;
  if (r.kind != TweenKind::Sequence) return;
  for (const SequenceItem& item : std::get<SequenceTimeline>(r.extras->payload).items) {
    // Children have to die with the sequence, because the step loops skip them and nothing else
    // would drive or sweep them.
    if (TweenRecord* child = item.callback ? nullptr : Find(item.slot, item.generation)) MarkDead(*child);
  }
}

void Tweens::Fire(TweenRecord& r, std::function<void()> TweenExtras::*callback) {
  // The function runs where it is stored, which is why a callback must not replace itself.
  if (r.extras && r.extras.get()->*callback) (r.extras.get()->*callback)();
}

void Tweens::FireComplete(TweenRecord& r) {
  if (r.completed) return;
  r.completed = true;  // before the call: a callback that completes this tween again does nothing
  if (!r.extras || !r.extras->onComplete) return;
  // Moved out first, so the function and what it captured live until it returns, even if it sets a
  // new OnComplete on this tween.
  auto callback = std::move(r.extras->onComplete);
  callback();
}

// ---- sequence building ----

void Tweens::AddToSequence(engine::Sequence& sequence, float at, Tween child) {
  TweenRecord* s = FindLive(sequence);
  if (!s) return;
  if (s->started) {
    log::Warning("tween: a sequence cannot take new items once it has started; item ignored");
    return;
  }
  TweenRecord* c = FindLive(child);
  if (!c || c == s) {
    log::Warning("tween: a sequence was given a tween that has ended or is itself; item ignored");
    return;
  }
  // A child belongs to one sequence, and its start value must be read when the timeline reaches it
  // and not before.
  if (c->inSequence || c->started) {
    log::Warning("tween: a tween already in a sequence or already playing cannot join another; item ignored");
    return;
  }
  if (c->loops < 0) {
    log::Warning("tween: a tween that loops forever cannot be part of a sequence; it plays once");
    c->loops = 1;
  }
  // From here on the step loops and the kills by target, by id and of all tweens pass this child
  // by.
  c->inSequence = true;
  auto& timeline = std::get<SequenceTimeline>(s->extras->payload);
  timeline.items.push_back({at, c->slot, slots_[c->slot].generation, {}});
  timeline.lastStart = at;
  // The timeline grows only if the child ends later: with a length of 1 s, a child of 0.75 s
  // placed at 0.5 makes it 1.25 s. The sum is taken once, so a delay or loops set on the child
  // afterwards do not count.
  s->duration = std::max(s->duration, at + c->TotalSeconds());
}

void Tweens::AddCallbackToSequence(engine::Sequence& sequence, float at, std::function<void()> callback) {
  TweenRecord* s = FindLive(sequence);
  // An empty callback must be refused, because DriveItem tells callbacks from tweens by whether
  // the function is set.
  if (!s || !callback) return;
  if (s->started) {
    log::Warning("tween: a sequence cannot take new items once it has started; callback ignored");
    return;
  }
  // `lastStart` is left alone, so a later Join still lines up with the last tween added. Slot and
  // generation mean nothing in a callback item.
  std::get<SequenceTimeline>(s->extras->payload).items.push_back({at, 0, 0, std::move(callback)});
  s->duration = std::max(s->duration, at);
}

void Tweens::ExtendSequence(engine::Sequence& sequence, float seconds) {
  TweenRecord* s = FindLive(sequence);
  if (!s) return;
  if (s->started) {
    log::Warning("tween: a sequence cannot take new items once it has started; interval ignored");
    return;
  }
  // An interval adds no item; it moves the end of the timeline, which is where the next appended
  // item goes.
  s->duration += CheckedSeconds(seconds, "interval");
}

}  // namespace engine
