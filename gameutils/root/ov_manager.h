#pragma once
// OVManager: the root of the publisher services. One instance lives for the whole run, on a
// root object that survives scene loads and carries every other manager below it; a second
// root (a reloaded scene) destroys itself at creation before counting anything.
//
// At creation it finds the managers, counts the launch, records the first day of use and
// schedules the attribution milestones (the 20th launch, the day-1 return) for when the
// attribution SDKs report started. The game reaches it through OVBehaviour::OVMANAGER and
// calls OnGameStarted / OnGameFinished; everything else goes through the manager accessors.
//
// Its preference keys are raw (no prefix or version). Dates are UTC days read from an
// injectable clock and stored as en-US short dates (short_date.h). Outside developer builds
// the configuration's debug logs (activeLogs, ABDebugLog) are switched off in memory.
//
// Start-up chain. Creation of the root and its managers comes first (all of it before any
// Start). Then:
//   1. the ads manager initialises the ad mediation SDK at its creation;
//   2. when the SDK reports initialised, the ads manager calls OnAdsSdkInitialized(), which
//      starts the attribution SDKs (MmpManager::Init);
//   3. MmpManager::Init starts every active attribution manager and raises OnMmpsInit, which
//      sends the launch and retention milestones scheduled here at creation.
// Without an ad SDK start the attribution SDKs never start and the milestones wait.
//
// How a new manager plugs in:
//   - derive it from BaseManager (Awake overrides call BaseManager::Awake first);
//   - override `ManagerSlot managerSlot() const override { return ManagerSlot::Ads; }` with
//     its slot (base_manager.h lists them);
//   - put it on the root's object or below it in the services prefab; the root takes the
//     first manager of each slot at creation (active objects only, except the settings
//     panel, which may start hidden);
//   - register it for data in root_registration.cpp, in its family's place.
// Callers then write `OVMANAGER->adsManager()->ShowInterstitial(...)` after including the
// manager's header: each accessor is a template whose default argument is the manager's
// class, so this header only needs the forward declaration. The analytics manager also
// implements GameReportReceiver, through which the root reports games to it.

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/scene/ref.h"
#include "gameutils/root/base_manager.h"
#include "gameutils/root/ov_config.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class OVDataManager;
class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class RateManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;
class GameReportReceiver;

class OVManager : public BaseManager {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* PLAYER_LAUNCH_COUNT = "OV_PLAYER_LAUNCH_COUNT";
  static constexpr const char* PLAYER_GAME_COUNT = "OV_PLAYER_GAME_COUNT";
  static constexpr const char* PLAYER_FIRST_DAY = "OV_PLAYER_FIRST_DAY";
  static constexpr const char* PLAYER_RETENTION_D = "OV_PLAYER_RETENTION_D";
  static constexpr const char* NO_DATE = "NoDate";
  static constexpr int LAUNCH_COUNT_MILESTONE = 20;

  /// The live root; empty before the first root is created and once it is destroyed.
  static inline engine::Ref<OVManager> instance;

  /// `developerBuild` stands for "in the editor or a developer build": debug logs stay on.
  explicit OVManager(bool developerBuild = engine::log::IsDeveloperBuild()) : _developerBuild(developerBuild) {}

  /// Root creation (see the header comment).
  void Awake() override;

  /// Reports the start of a game; ignored while one is running.
  void OnGameStarted(int level);
  /// Reports the end of the running game; ignored when none is running.
  void OnGameFinished(bool levelComplete, float score);
  bool HasGameStarted() const { return _hasGameStarted; }

  /// Start-up chain, step 2: the ad mediation SDK has finished initialising, so the
  /// attribution SDKs start now. Called by the ads manager; calls after the first do nothing.
  void OnAdsSdkInitialized();

  /// The player's analytics consent (the data store's GDPR_ANALYTICS; given until answered,
  /// and when the root has no store). While it is refused no analytics session is posted and
  /// no attribution event is sent.
  bool HasAnalyticsConsent() const;

  /// The launch counter is 1.
  bool IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }
  int GetPlayerLaunchCount() const;
  /// The stored first day (M/d/yyyy), recording today when none is stored.
  std::string GetPlayerFirstDay();
  /// Today (UTC) is exactly `day` days after the first day.
  bool IsPlayerRetentionDay(int day);
  /// The milestone of retention day `day` has been scheduled before.
  bool IsTodayEventSent(int day) const;
  /// Schedules "20_game_launch" on the 20th launch.
  void CheckMmpLaunchCountEvent();
  /// Schedules "retention_d1" on the first launch of the day after the first day.
  void CheckMmpRetentionEvent();

  /// The configuration (set in data as a resource path); may be null.
  std::shared_ptr<OVConfig> ovConfig;

  // The managers found at creation, for the duration of a call; null when the root's object
  // carries none (or it was destroyed). Include the manager's header to call one.
  OVDataManager* dataManager() const { return _dataManager.Get(); }
  template <class T = ABTestingManager> T* abTestingManager() const { return Manager<T>(ManagerSlot::ABTesting); }
  template <class T = AdsManager> T* adsManager() const { return Manager<T>(ManagerSlot::Ads); }
  template <class T = AnalyticsManager> T* analyticsManager() const { return Manager<T>(ManagerSlot::Analytics); }
  template <class T = FBManager> T* fbManager() const { return Manager<T>(ManagerSlot::FB); }
  template <class T = GdprManager> T* gdprManager() const { return Manager<T>(ManagerSlot::Gdpr); }
  template <class T = I18nManager> T* i18nManager() const { return Manager<T>(ManagerSlot::I18n); }
  template <class T = MmpManager> T* mmpManager() const { return Manager<T>(ManagerSlot::Mmp); }
  template <class T = NoInternetManager> T* noInternetManager() const { return Manager<T>(ManagerSlot::NoInternet); }
  template <class T = PushNotificationManager> T* pushNotificationManager() const {
    return Manager<T>(ManagerSlot::PushNotification);
  }
  template <class T = RateManager> T* rateManager() const { return Manager<T>(ManagerSlot::Rate); }
  template <class T = RequestManager> T* requestManager() const { return Manager<T>(ManagerSlot::Request); }
  template <class T = SettingManager> T* settingManager() const { return Manager<T>(ManagerSlot::Setting); }
  template <class T = SoundManager> T* soundManager() const { return Manager<T>(ManagerSlot::Sound); }
  template <class T = VibrationManager> T* vibrationManager() const { return Manager<T>(ManagerSlot::Vibration); }
  /// The manager in `slot` as a BaseManager (null when none).
  BaseManager* ManagerIn(ManagerSlot slot) const { return _managers[static_cast<size_t>(slot)].Get(); }

  /// The device and build facts the services report (analytics, ads, settings): the engine's,
  /// collected once per run (Engine::device). Only while the root is in a scene.
  const engine::DeviceInfo& deviceInfo() const;
  /// The device's unique id: the ad SDK's user id and the "device_key" of web requests.
  const std::string& deviceKey() const { return deviceInfo().uniqueId; }

  /// Where the services read the current time; the system clock unless replaced (tests).
  void SetClock(Clock clock) { _clock = std::move(clock); }
  std::chrono::system_clock::time_point Now() const { return _clock ? _clock() : std::chrono::system_clock::now(); }
  /// Today's UTC day.
  std::chrono::sys_days Today() const { return std::chrono::floor<std::chrono::days>(Now()); }
  /// An editor or developer build: debug logs and the forced AB sample stay on.
  bool developerBuild() const { return _developerBuild; }

  /// Makes the root loadable from data (prefabs name it by its class name).
  static void Register(engine::ComponentRegistry& registry);

 private:
  template <class T>
  T* Manager(ManagerSlot slot) const {
    return static_cast<T*>(ManagerIn(slot));
  }
  /// The analytics manager as the receiver of game reports; null (logged) without one.
  GameReportReceiver* Analytics() const;
  void LinkToSharedBases();
  void FindManagers();
  void CountLaunch();
  void SwitchOffDebugLogsOutsideDevelopment();
  /// Sends `eventName` to the attribution managers once they report started.
  void SendWhenAttributionStarts(std::string eventName);
  static std::string RetentionKey(int day);

  bool _developerBuild;
  bool _hasGameStarted = false;
  bool _attributionStarted = false;
  Clock _clock;
  engine::Ref<OVDataManager> _dataManager;
  std::array<engine::Ref<BaseManager>, static_cast<size_t>(ManagerSlot::Count)> _managers;
};

}  // namespace Orvane::GameUtils
