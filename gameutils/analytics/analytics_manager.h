#pragma once
// AnalyticsManager: one analytics session per stretch of foreground use, on the services'
// root. The session counts games (won, lost, left unfinished), keeps a record of every game
// started, counts named events (the ad SDK's shows and clicks, custom events), collects the
// revenue reports of displayed ads, and at its end takes the play time, load time and frame
// rates. When the application goes to the background or quits, the application record with
// the session inside is posted as one JSON document (analytics_data.h) to
// "analytics/session" of the web service, without waiting for an answer; the session is then
// closed and its data dropped, and the next write or the return to the foreground opens a
// new one with a new key. While the player refuses analytics (the consent screen's answer,
// OVManager::HasAnalyticsConsent) a session ends the same way but is not posted.
//
// Clocks: play times are game-clock milliseconds (frozen while a full-screen ad sets the time
// scale to 0); frame durations are real time (FrameTimings).
//
// At quit the requests in flight (this session's post, or the one made when the application
// last went to the background) are given a short grace period (QUIT_FLUSH_SECONDS) to leave
// the machine, since no frame will poll the web layer afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/device_id.h"
#include "gameutils/ads/ad_collaborators.h"
#include "gameutils/analytics/analytics_data.h"
#include "gameutils/analytics/frame_timings.h"
#include "gameutils/root/base_manager.h"
#include "gameutils/root/game_report_receiver.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class RequestManager;

class AnalyticsManager : public BaseManager, public GameReportReceiver, public AdAnalytics {
 public:
  static constexpr int TIME_LOAD_NB = FrameTimings::LOAD_FRAMES;
  static constexpr const char* MEDIATION = "APPLOVIN";
  static constexpr int MAX_CUSTOM_EVENT = 15;
  static constexpr double QUIT_FLUSH_SECONDS = 2.0;

  /// Writes "DebugSession " + the session's JSON after every change (a data field).
  bool SHOW_DEBUG = false;

  ManagerSlot managerSlot() const override { return ManagerSlot::Analytics; }
  /// Builds the application record and opens the first session.
  void Start() override;
  /// Counts the frame into the frame timings.
  void Update() override;
  /// Background ends the session, foreground opens the next (once started).
  void OnApplicationPause(bool paused) override;
  /// Ends the session and lets its post leave before the process goes.
  void OnApplicationQuit() override;

  /// Opens a game record at `level` (closing the time of a record still open).
  void OnGameStarted(int level) override;
  /// Closes the open game record as a win or a loss; nothing without one.
  void OnGameFinished(bool win, float score) override;

  /// Event counters of the ad SDK's reports (each adds 1 to its event).
  void InterstitialShow() { AddEvent("interstitial_show", 1); }
  void InterstitialClick() { AddEvent("interstitial_click", 1); }
  void RewardedShow() { AddEvent("rewarded_show", 1); }
  void RewardedClick() { AddEvent("rewarded_click", 1); }
  void BannerShow() { AddEvent("banner_show", 1); }
  void BannerClick() { AddEvent("banner_click", 1); }
  /// Adds `amount` to the session's count of `key`.
  void AddEvent(const std::string& key, int amount);
  /// The ad manager's counts ("interstitial_show", ...) as events of 1.
  void CountAdEvent(const std::string& eventName) override { AddEvent(eventName, 1); }
  /// Appends the ad manager's revenue report to the session's list of its kind.
  void AddAdRevenue(AdRevenueKind kind, const AdRevenueRecord& record) override;
  /// "custom_event_<key>" for a key of 0 to 15; other keys are ignored.
  void AddCustomEvent(int key, int amount);

  /// The open session, opening one (new key, game-clock start) when there is none. The
  /// reference is valid until the session ends.
  SessionData& GetSession();
  /// Opens a session unless one is open.
  void SessionStart();
  /// Completes, posts and closes the open session; nothing when none is open.
  void SessionEnd();
  /// A session is open.
  bool HasSession() const { return _appData.session.has_value(); }

  /// JSON of the application record / of the open session ("null" when none is open).
  std::string GetAppJson() const;
  std::string GetSessionJson() const;
  /// The web service address of analytics/`action`.
  std::string GetUrlEmpty(std::string_view action) const;
  /// "ADJUST", "TENJIN" or "" after the configuration's attribution switches.
  std::string GetMMP() const;
  /// Frames per second of the run, overall / without / with a full-screen ad (FrameTimings).
  float GetFps() const { return static_cast<float>(_timings.Fps()); }
  float GetFpsNoAds() const { return static_cast<float>(_timings.FpsNoAds()); }
  float GetFpsAds() const { return static_cast<float>(_timings.FpsAds()); }
  /// Milliseconds of game clock since `gameClockSeconds`, truncated.
  int GetPlaytime(double gameClockSeconds) const;
  /// A new random version-4 UUID, lower case.
  std::string CreateGUIDV4();
  /// "DebugSession " + the session's JSON, when SHOW_DEBUG is on.
  void DebugSession() const;

  /// Whether an interstitial or rewarded video is on screen, asked once per frame. Without
  /// one set here, the ad manager in the root's Ads slot is asked when it implements
  /// FullScreenAdState (full_screen_ad_state.h); without either, no frame is an ad frame.
  void SetFullScreenAdQuery(std::function<bool()> query) { _fullScreenAdVisible = std::move(query); }
  /// The second attribution SDK's record, shared with its manager; the session copies it
  /// whenever it is reached. Without one the session carries an empty record.
  void SetTenjinData(std::shared_ptr<const TenjinData> data) { _tenjinData = std::move(data); }
  /// Replaces the source of session keys (tests); the operating system's entropy otherwise.
  void SetRandomBits(engine::RandomBits bits) { _randomBits = std::move(bits); }

  /// The application record (with the open session) and the run's frame timings, to read.
  const AppData& appData() const { return _appData; }
  const FrameTimings& timings() const { return _timings; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  RequestManager* Requests();
  double GameClock() const;
  void FillApplicationRecord();
  void CompleteSession(SessionData& session);
  /// The player has not refused analytics (true without a root).
  bool ConsentsToAnalytics() const;
  void AskTheAdManagerAboutFullScreenAds();

  bool _onStart = false;
  AppData _appData;
  std::optional<std::size_t> _openGame;
  double _gamePlaytime = 0;
  double _sessionPlaytime = 0;
  FrameTimings _timings;
  std::function<bool()> _fullScreenAdVisible;
  std::shared_ptr<const TenjinData> _tenjinData;
  engine::RandomBits _randomBits;
};

}  // namespace Orvane::GameUtils
