/*
 * Carries out the calls made on tween and sequence handles. An option setter asks the owning
 * Tweens for the live record behind the handle, does nothing if there is none, and otherwise
 * writes into that record, so copies of a handle edit the same tween. Kill and the sequence
 * builders pass the work to the owner. Unusable delays, insert times and loop counts are logged
 * and replaced, which lets a chain of calls carry on.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// Zero means "no id", so a hash that happens to land on 0 becomes 1.
std::uint64_t NonZero(std::uint64_t h) { return h != 0 ? h : 1; }

// A range test: it relies on TweenKind keeping the transform kinds together, from Position to
// ShakeScale.
bool IsTransformKind(TweenKind kind) { return kind >= TweenKind::Position && kind <= TweenKind::ShakeScale; }

}  // namespace

TweenId::TweenId(std::string_view name) {
  if (name.empty()) return;
  std::uint64_t h = kFnvOffset;
  // The cast stops bytes above 127 from being sign-extended, so a name hashes alike whether char
  // is signed or not.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * kFnvPrime;
  hash = NonZero(h);
}

TweenId::TweenId(std::int64_t number, int) {
  // A different basis than names, so that the id 7 and the id "7" stay apart.
  std::uint64_t h = kFnvOffset ^ 0x5bd1e995ull;
  auto bits = static_cast<std::uint64_t>(number);
  // Shifting takes the low byte first whatever the machine's byte order.
  for (int i = 0; i < 8; ++i) h = (h ^ ((bits >> (8 * i)) & 0xff)) * kFnvPrime;
  hash = NonZero(h);
}

bool Tween::IsAlive() const { return owner_ && owner_->FindLive(*this); }

float Tween::duration() const {
  const TweenRecord* r = owner_ ? owner_->FindLive(*this) : nullptr;
  return r ? r->duration : 0;
}

// Declares `r` in the calling method and returns from it when the tween has ended. It expands to
// two statements, so it cannot be the body of an unbraced `if`.
#define SR_TWEEN_RECORD_OR_RETURN(r)                          \
  TweenRecord* r = owner_ ? owner_->FindLive(*this) : nullptr; \
  if (!r) return *this

Tween& Tween::SetEase(Ease ease) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  // The negated comparison also catches NaN, which a plain `seconds < 0` would let through.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    log::Warning("tween: delay of " + std::to_string(seconds) + " s is not a length of time; using 0");
    seconds = 0;
  }
  // Waiting is held as negative local time: a delay of 0.2 puts `local` at -0.2. Once the tween
  // has started its clock is left alone and only the stored delay changes.
  if (!r->started) r->local = -seconds;
  r->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  if (count == 0 || count < -1) {
    log::Warning("tween: loop count " + std::to_string(count) + " is neither positive nor -1 (forever); using 1");
    count = 1;
  }
  if (count == -1 && r->inSequence) {
    log::Warning("tween: a tween inside a sequence cannot loop forever; it plays once");
    count = 1;
  }
  r->loops = count;
  r->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->relative = relative;
  return *this;
}

Tween& Tween::SetId(TweenId id) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->id = id.hash;
  return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  if (IsTransformKind(r->kind)) {
    // Its transform's object guards the pointer it writes through; another target would not.
    log::Warning("tween: a transform tween keeps its object as target; SetTarget ignored");
    return *this;
  }
  // Read before the move below, which may leave `target` empty.
  r->hasTarget = static_cast<bool>(target);
  r->target = std::move(target);
  return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->mode = mode;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->snapping = snapping;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->Extras().onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->Extras().onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  r->Extras().onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  SR_TWEEN_RECORD_OR_RETURN(r);
  // On a live record already marked completed, the new callback is dropped.
  if (!r->completed) r->Extras().onComplete = std::move(callback);
  return *this;
}

#undef SR_TWEEN_RECORD_OR_RETURN

void Tween::Kill(bool complete) {
  TweenRecord* r = owner_ ? owner_->FindLive(*this) : nullptr;
  if (!r) return;
  if (r->inSequence) {
    log::Warning("tween: a tween inside a sequence ends with its sequence; kill the sequence instead");
    return;
  }
  owner_->EndTween(*r, complete);
}

Sequence& Sequence::Append(Tween tween) {
  if (owner_) owner_->AddToSequence(*this, duration(), tween);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (!owner_) return *this;
  const TweenRecord* s = owner_->FindLive(*this);
  // With items starting at 0 and then at 1.5, a join lands at 1.5, not at the end of the timeline.
  // The payload must hold a SequenceTimeline, or std::get throws.
  const float at = s ? std::get<SequenceTimeline>(s->extras->payload).lastStart : 0;
  owner_->AddToSequence(*this, at, tween);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  if (!owner_) return *this;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    log::Warning("tween: insert time " + std::to_string(seconds) + " s is not a length of time; using 0");
    seconds = 0;
  }
  owner_->AddToSequence(*this, seconds, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (owner_) owner_->ExtendSequence(*this, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // The end is read now, so lengthening the sequence later does not move this callback.
  if (owner_) owner_->AddCallbackToSequence(*this, duration(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (!owner_) return *this;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    log::Warning("tween: callback time " + std::to_string(seconds) + " s is not a length of time; using 0");
    seconds = 0;
  }
  owner_->AddCallbackToSequence(*this, seconds, std::move(callback));
  return *this;
}

}  // namespace engine
