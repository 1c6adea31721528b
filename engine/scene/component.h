#pragma once
// Component: behaviour attached to a GameObject. The object owns it; it lives until the
// object or the component itself is destroyed.
//
// Lifecycle, in the order a component sees it:
//   1. Awake       once, when its object is first active in a live scene (for an instantiated
//                  subtree: every component of the subtree is created and awoken, parents
//                  first, before any of them starts). When an object becomes active, its
//                  whole subtree is marked active before any component there wakes, so an
//                  Awake or OnEnable finds its children active.
//   2. OnEnable    each time it becomes enabled and its object active in the hierarchy.
//   3. Start       once, before its first fixed or frame step (never in the call that created it).
//   4. FixedUpdate every fixed step (physics, physics tweens and contact events follow it).
//   5. Update      every frame; routines resume after it.
//   6. LateUpdate  every frame, after game-time and real-time tweens.
//   7. OnDisable   each time it stops being enabled or active; its routines stop here.
//   8. OnDestroy   once, when it or its object is destroyed (after OnDisable).
// Application hooks at any time: OnApplicationPause, OnApplicationFocus, OnApplicationQuit.
// Contact events (physics): OnCollisionEnter/Exit and OnTriggerEnter/Exit, after FixedUpdate.
// Inactive objects and disabled components get no fixed or frame steps.

#include <cstdint>

#include "engine/scene/ref.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The scene the component lives in; nullptr while its object is not in a scene.
  Scene* scene() const;
  /// The engine that runs the scene; nullptr while its object is not in a scene.
  Engine* engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, its object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  /// True from the call to Destroy (deferred) on.
  bool isDestroying() const { return destroying_; }

  // Lifecycle hooks (see the order above). The defaults do nothing; the step defaults also
  // take the component out of that step so that unused steps cost nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { skips_ |= kSkipFixed; }
  virtual void Update() { skips_ |= kSkipUpdate; }
  virtual void LateUpdate() { skips_ |= kSkipLate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Contact events; `Collision` and `Collider` come from the physics module.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  /// Number of routines this component owns (kept by the routine scheduler).
  friend class Routines;
  int routineCount_ = 0;

 private:
  friend class GameObject;
  friend class Scene;
  enum : std::uint8_t { kSkipFixed = 1, kSkipUpdate = 2, kSkipLate = 4 };

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // OnEnable called and not yet matched by OnDisable
  bool started_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
  std::uint8_t skips_ = 0;
};

}  // namespace engine
