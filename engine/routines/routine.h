#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the engine once per frame.
//
//   Routine Blink(Light* light) {
//     for (;;) { light->Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   engine.routines().Start(*this, Blink(light));
//
// A routine runs up to its first wait inside Start. Waits resume at the earliest in the next
// frame (WaitEndOfFrame: at the end of this one), so a zero delay never runs inside the call
// that scheduled it. Frame waits resume after the frame step (Update); end-of-frame waits
// after LateUpdate. A routine stops when it returns, when its owner is disabled or destroyed,
// or on Stop. Arguments are copied into the coroutine frame: pass values, or Refs for
// anything that may be destroyed meanwhile (lambdas that capture are not safe as coroutines).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/routines/coroutine_names.h"
#include "engine/scene/component.h"

namespace engine {

class Time;

/// Seconds of game time (stretched by the time scale, frozen at scale 0).
struct WaitSeconds {
  float seconds;
};
/// Seconds of real time.
struct WaitRealSeconds {
  float seconds;
};
/// Until the next frame.
struct WaitNextFrame {};
/// Until the end of this frame (after LateUpdate).
struct WaitEndOfFrame {};
/// Until the predicate holds, checked once per frame.
struct WaitUntil {
  std::function<bool()> predicate;
};

/// The return type of a routine coroutine. Move-only; give it to Routines::Start.
class Routine {
 public:
  enum class WaitKind : std::uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Predicate };

  struct promise_type {
    WaitKind kind = WaitKind::None;
    double until = 0;            // clock value for the time waits
    std::int64_t afterFrame = 0; // resume only in a later frame than this
    std::function<bool()> predicate;
    const Time* time = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(WaitNextFrame);
    std::suspend_always await_transform(WaitEndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

/// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

/// The scheduler. The engine owns one and resumes it from Engine::Tick.
class Routines {
 public:
  explicit Routines(const Time& time) : time_(time) {}
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  /// Starts `routine` owned by `owner`: it runs up to its first wait now. Returns an empty id
  /// when the owner is not active and enabled (nothing runs) or the routine ended at once.
  RoutineId Start(Component& owner, Routine routine);
  /// Calls `action` after `seconds` of game time (or real time), owned by `owner`. A delay of
  /// 0 still waits for the next frame.
  RoutineId Delay(Component& owner, float seconds, std::function<void()> action, bool realTime = false);
  void Stop(RoutineId id);
  void StopAllOwnedBy(const Component* owner);
  /// Routines not yet finished.
  int count() const;

  // Called by the engine.
  void ResumeFrame();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerKey;
    Routine::Handle handle;
    bool dead = false;
  };
  bool Ready(const Routine::promise_type& p, bool endOfFrame) const;
  /// Runs one entry until its next wait; returns false once it has finished.
  bool Step(size_t index);
  void Resume(bool endOfFrame);
  void Sweep();
  void Kill(Entry& e);

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int running_ = 0;
};

}  // namespace engine
