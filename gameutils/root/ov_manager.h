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

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/ref.h"
#include "gameutils/root/base_manager.h"
#include "gameutils/root/ov_config.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class OVDataManager;
class ABTestingManager;
class MmpManager;
// Managers built in their own folders; their accessors stay null until those classes exist
// and are looked up at creation like the ones above.
class AdsManager;
class AnalyticsManager;
class SettingManager;
class GdprManager;
class NoInternetManager;
class RateManager;
class FBManager;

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

  OVDataManager* dataManager() const { return _dataManager.Get(); }
  ABTestingManager* abTestingManager() const { return _abTestingManager.Get(); }
  MmpManager* mmpManager() const { return _mmpManager.Get(); }
  AdsManager* adsManager() const { return _adsManager.Get(); }
  AnalyticsManager* analyticsManager() const { return _analyticsManager.Get(); }
  SettingManager* settingManager() const { return _settingManager.Get(); }
  GdprManager* gdprManager() const { return _gdprManager.Get(); }
  NoInternetManager* noInternetManager() const { return _noInternetManager.Get(); }
  RateManager* rateManager() const { return _rateManager.Get(); }
  FBManager* fbManager() const { return _fbManager.Get(); }

  /// Where the services read the current time; the system clock unless replaced (tests).
  void SetClock(Clock clock) { _clock = std::move(clock); }
  std::chrono::system_clock::time_point Now() const { return _clock ? _clock() : std::chrono::system_clock::now(); }
  /// Today's UTC day.
  std::chrono::sys_days Today() const { return std::chrono::floor<std::chrono::days>(Now()); }
  bool developerBuild() const { return _developerBuild; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  void LinkToSharedBases();
  void FindManagers();
  void CountLaunch();
  void SwitchOffDebugLogsOutsideDevelopment();
  /// Sends `eventName` to the attribution managers once they report started.
  void SendWhenAttributionStarts(std::string eventName);
  static std::string RetentionKey(int day);

  bool _developerBuild;
  bool _hasGameStarted = false;
  Clock _clock;
  engine::Ref<OVDataManager> _dataManager;
  engine::Ref<ABTestingManager> _abTestingManager;
  engine::Ref<MmpManager> _mmpManager;
  engine::Ref<AdsManager> _adsManager;
  engine::Ref<AnalyticsManager> _analyticsManager;
  engine::Ref<SettingManager> _settingManager;
  engine::Ref<GdprManager> _gdprManager;
  engine::Ref<NoInternetManager> _noInternetManager;
  engine::Ref<RateManager> _rateManager;
  engine::Ref<FBManager> _fbManager;
};

}  // namespace Orvane::GameUtils
