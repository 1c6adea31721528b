#pragma once
// BaseManager: the base of every publisher-services manager. At creation it finds the
// services' root (and the cross-promotion player) among the scene's roots once per process,
// so managers reach each other and the configuration through the root. Like OVBehaviour, its
// destruction calls OnDestroyNotQuitting only while the application is not quitting.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Orvane::GameUtils {

class OVManager;
class Ads;

class BaseManager : public engine::Component {
 public:
  /// The root found in the scene; empty until found or once destroyed.
  static inline engine::Ref<OVManager> OVMANAGER;
  /// The cross-promotion player; stays empty when the scene has none.
  static inline engine::Ref<Ads> CROSSPROMO;

  OVManager* ovManager() const { return OVMANAGER.Get(); }
  Ads* crossPromo() const { return CROSSPROMO.Get(); }
  /// True once the root has been found.
  static bool IsInit() { return static_cast<bool>(OVMANAGER); }

  /// Finds the root while OVMANAGER is empty. Overrides call this first.
  void Awake() override;
  void OnApplicationQuit() override { isQuitting = true; }
  /// Calls OnDestroyNotQuitting unless the application is quitting. Overrides call this.
  void OnDestroy() override;
  /// Clean-up that touches other objects (unregistering); not called at shutdown.
  virtual void OnDestroyNotQuitting() {}

 protected:
  bool isQuitting = false;
};

}  // namespace Orvane::GameUtils
