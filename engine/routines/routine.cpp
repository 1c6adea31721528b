/*
 * Schedules coroutines: each co_await records in the promise what to wait for, and the frame
 * passes resume the routines whose wait is over. Start takes over the coroutine handle and runs it
 * through Step; ResumeFrame and ResumeEndOfFrame go through Resume, Ready and Step. Ending a
 * routine takes two stages, since it may be ended from inside its own body: Kill marks the entry
 * dead, and Sweep destroys the frame once running_ is back to zero.
 */
#include "engine/routines/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    log::Error("routine stopped by an unknown exception");
  }
  kind = WaitKind::None;
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  kind = WaitKind::GameTime;
  until = time->time() + w.seconds;
  // Recording the current frame makes even a zero wait last until a later one: begun in frame 100,
  // it cannot resume before 101.
  afterFrame = time->frameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  kind = WaitKind::RealTime;
  until = time->unscaledTime() + w.seconds;
  afterFrame = time->frameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitNextFrame) {
  kind = WaitKind::NextFrame;
  afterFrame = time->frameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
  kind = WaitKind::EndOfFrame;
  // One less than the current frame lets Ready pass in this same frame: in frame 100, 100 > 99.
  afterFrame = time->frameCount() - 1;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  kind = WaitKind::Predicate;
  predicate = std::move(w.predicate);
  afterFrame = time->frameCount();
  return {};
}

Routines::~Routines() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId Routines::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.isActiveAndEnabled()) {
    h.destroy();
    return {};
  }
  // Must be set before Step, because the first co_await already reads the clock through it.
  h.promise().time = &time_;
  RoutineId id{nextId_++};
  entries_.push_back({id, Ref<Component>(&owner), &owner, h});
  ++owner.routineCount_;
  if (!Step(entries_.size() - 1)) return {};
  return id;
}

namespace {
// The action is a parameter, so it lives in the coroutine frame until the delay ends.
Routine DelayedAction(float seconds, bool realTime, std::function<void()> action) {
  if (realTime) {
    co_await WaitRealSeconds{seconds};
  } else {
    co_await WaitSeconds{seconds};
  }
  action();
}
}  // namespace

RoutineId Routines::Delay(Component& owner, float seconds, std::function<void()> action, bool realTime) {
  return Start(owner, DelayedAction(seconds, realTime, std::move(action)));
}

bool Routines::Step(size_t index) {
  Routine::Handle h = entries_[index].handle;
  ++running_;
  // Cleared so that None after the resume means no new wait was recorded.
  h.promise().kind = Routine::WaitKind::None;
  h.resume();
  --running_;
  // `entries_` may have grown (and moved) while the routine ran.
  Entry& e = entries_[index];
  if (h.done() || h.promise().kind == Routine::WaitKind::None) {
    Kill(e);
    return false;
  }
  // The routine may have been stopped by its own code and still have reached a wait.
  return !e.dead;
}

void Routines::Kill(Entry& e) {
  // A second call must not lower the owner's count again.
  if (e.dead) return;
  e.dead = true;
  if (Component* owner = e.owner.Get()) --owner->routineCount_;
}

bool Routines::Ready(const Routine::promise_type& p, bool endOfFrame) const {
  if (time_.frameCount() <= p.afterFrame) return false;
  switch (p.kind) {
    case Routine::WaitKind::EndOfFrame: return endOfFrame;
    case Routine::WaitKind::None: return false;
    default: break;
  }
  if (endOfFrame) return false;
  switch (p.kind) {
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0 yet satisfy
    // a wait until 1.0.
    case Routine::WaitKind::GameTime: return time_.time() + 1e-9 >= p.until;
    case Routine::WaitKind::RealTime: return time_.unscaledTime() + 1e-9 >= p.until;
    case Routine::WaitKind::NextFrame: return true;
    case Routine::WaitKind::Predicate: return p.predicate && p.predicate();
    default: return false;
  }
}

void Routines::Resume(bool endOfFrame) {
  // Routines started during this pass wait for the next one: take the count first.
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    Component* owner = e.owner.Get();
    if (!owner || !owner->isActiveAndEnabled()) {
      Kill(e);
      continue;
    }
    if (Ready(e.handle.promise(), endOfFrame)) Step(i);
  }
  Sweep();
}

void Routines::ResumeFrame() { Resume(false); }
void Routines::ResumeEndOfFrame() { Resume(true); }

void Routines::Sweep() {
  if (running_ > 0) return;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.dead) return false;
    // remove_if tests each entry once, so no frame is destroyed twice here.
    e.handle.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

void Routines::Stop(RoutineId id) {
  for (Entry& e : entries_)
    if (e.id == id) Kill(e);
  Sweep();
}

// Matches by the stored address, which is compared but not dereferenced, so it works even when the
// Ref no longer yields the owner.
void Routines::StopAllOwnedBy(const Component* owner) {
  for (Entry& e : entries_)
    if (e.ownerKey == owner && !e.dead) Kill(e);
  Sweep();
}

int Routines::count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace engine
