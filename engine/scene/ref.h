#pragma once
// Checked handles. Every scene object and component is an `Object` with a lifeline that the
// object cuts when it is destroyed; a `Ref<T>` shares the lifeline and reads as empty from
// then on. Use a Ref for anything that can outlive its target (tweens, routines, callbacks,
// registry slots); raw pointers only for the duration of a call.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

/// Shared between an object and all Refs to it; `target` is cleared at destruction.
struct Lifeline {
  Object* target = nullptr;
};

/// Base of everything a Ref can point at. Not copyable: identity matters.
class Object {
 public:
  Object() : lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}
  virtual ~Object() { lifeline_->target = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// False once the object is destroyed (after its OnDestroy); memory may still exist briefly.
  bool IsAlive() const { return lifeline_->target != nullptr; }

 protected:
  /// Cuts the lifeline: every Ref to this object reads empty from now on.
  void CutLifeline() { lifeline_->target = nullptr; }

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<Lifeline> lifeline_;
};

/// A handle that reads as empty (`nullptr`) once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) {
      lifeline_ = static_cast<const Object*>(target)->lifeline_;
      ptr_ = target;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  /// The target, or nullptr once it is destroyed.
  T* Get() const { return lifeline_ && lifeline_->target ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() {
    lifeline_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<Lifeline> lifeline_;
  T* ptr_ = nullptr;
};

}  // namespace engine
