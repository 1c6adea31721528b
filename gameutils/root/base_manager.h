#pragma once
// BaseManager: the base of every publisher-services manager. At creation it finds the
// services' root (and the cross-promotion player) among the scene's roots once per process,
// so managers reach each other and the configuration through the root. Like OVBehaviour, its
// destruction calls OnDestroyNotQuitting only while the application is not quitting.
//
// A manager the root exposes names its property by overriding managerSlot() (see
// ov_manager.h for how a new manager plugs in).

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Orvane::GameUtils {

class OVManager;
class Ads;

/// The manager properties of the root (OVManager), in the order it fills them, and the
/// cross-promotion player. OVDataManager is not a BaseManager; the root finds it by type.
enum class ManagerSlot {
  None,
  ABTesting,
  Ads,
  Analytics,
  FB,
  Gdpr,
  I18n,
  Mmp,
  NoInternet,
  PushNotification,
  Rate,
  Request,
  Setting,
  Sound,
  Vibration,
  CrossPromo,
  Count
};

class BaseManager : public engine::Component {
 public:
  /// The root found in the scene; empty until found or once destroyed.
  static inline engine::Ref<OVManager> OVMANAGER;
  /// The cross-promotion player (an Ads); stays empty when the scene has none.
  static inline engine::Ref<BaseManager> CROSSPROMO;

  OVManager* ovManager() const { return OVMANAGER.Get(); }
  /// The cross-promotion player, for callers that include its header; null without one.
  template <class T = Ads>
  T* crossPromo() const {
    return static_cast<T*>(CROSSPROMO.Get());
  }
  /// True once the root has been found.
  static bool IsInit() { return static_cast<bool>(OVMANAGER); }

  /// Which root property this manager fills; None for managers the root does not expose.
  virtual ManagerSlot managerSlot() const { return ManagerSlot::None; }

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
