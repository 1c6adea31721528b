/*
 * Collects a session's events, games and ad revenue inside the application record and posts the
 * whole record as JSON when the app pauses or quits. Start fills the device and build members and
 * opens the first session; a resume opens the next. Recording calls reach the session through
 * GetSession, which creates it on demand, so an event that comes before Start is kept. SessionEnd
 * fills in the totals, posts, then discards the session together with the index of the running
 * game.
 */
#include "gameutils/analytics/analytics_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/analytics/full_screen_ad_state.h"
#include "gameutils/analytics/request_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

RequestManager* AnalyticsManager::Requests() {
  OVManager* root = ovManager();
  return root ? root->requestManager() : nullptr;
}

double AnalyticsManager::GameClock() const {
  const engine::Engine* e = engine();
  return e ? e->time().time() : 0.0;
}

void AnalyticsManager::Start() {
  if (!_fullScreenAdVisible) AskTheAdManagerAboutFullScreenAds();
  FillApplicationRecord();
  SessionStart();
  _onStart = true;
}

void AnalyticsManager::AskTheAdManagerAboutFullScreenAds() {
  OVManager* root = ovManager();
  BaseManager* ads = root ? root->ManagerIn(ManagerSlot::Ads) : nullptr;
  // The cast gives null for a missing root, an empty slot and a manager without the interface
  // alike, so one test covers all three; _fullScreenAdVisible then stays empty and Update reports
  // its frames as ad-free.
  const auto* state = dynamic_cast<const FullScreenAdState*>(ads);
  if (!state) return;
  // The handle tells whether the manager still lives; the interface pointer is its own.
  _fullScreenAdVisible = [manager = engine::Ref<BaseManager>(ads), state] {
    return manager && state->IsFullScreenAdVisible();
  };
}

void AnalyticsManager::AddAdRevenue(AdRevenueKind kind, const AdRevenueRecord& record) {
  SessionData& session = GetSession();
  std::vector<AdData>& list = kind == AdRevenueKind::Interstitial ? session.ads_interstitial
                              : kind == AdRevenueKind::Rewarded   ? session.ads_rewarded
                                                                  : session.ads_banner;
  // The values are matched to AdData by position, so this order must follow the struct's
  // declaration; its text members share one type, and two swapped ones would still compile.
  list.push_back({record.revenue, record.country_code, record.network_name, record.ad_unit_id,
                  record.network_placement, record.placement, record.creative_id});
}

void AnalyticsManager::FillApplicationRecord() {
  RequestManager* requests = Requests();
  if (!requests) {
    engine::log::Error("[GameUtils] AnalyticsManager : no RequestManager on the root; sessions are not posted");
    return;
  }
  const engine::DeviceInfo& device = requests->DeviceInfo();
  _appData.device_key = device.uniqueId;
  _appData.device_advertising_id = requests->GetAdvertisingId();
  _appData.device_model = device.model;
  _appData.device_os_version = device.operatingSystem;
  _appData.device_memory_size = device.memoryMb;
  _appData.device_processor_count = device.processorCount;
  _appData.device_processor_frequency = device.processorMhz;
  _appData.device_processor_type = device.processorName;
  _appData.device_platform = requests->GetDevicePlatform();
  _appData.game_key = requests->GetGameKey();
  _appData.game_version = requests->GetGameVersion();
  _appData.game_ab_testing = requests->GetGameAbTesting();
  _appData.sdk_version = OVConfig::VERSION;
}

void AnalyticsManager::Update() {
  const engine::Engine* e = engine();
  if (!e) return;
  // Unscaled time is needed because the time scale is 0 while a full-screen ad is up: scaled
  // frames would add nothing to the ad time.
  _timings.AddFrame(e->time().unscaledDeltaTime(), _fullScreenAdVisible && _fullScreenAdVisible());
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  // Before Start the application record is not filled yet, so an early pause or resume neither
  // posts nor opens a session.
  if (!_onStart) return;
  if (paused) {
    SessionEnd();
  } else {
    SessionStart();
  }
}

void AnalyticsManager::OnApplicationQuit() {
  BaseManager::OnApplicationQuit();
  SessionEnd();
  // This post, or one made at the last pause, would otherwise die with the process.
  if (RequestManager* requests = Requests()) requests->FlushInFlight(QUIT_FLUSH_SECONDS);
}

bool AnalyticsManager::ConsentsToAnalytics() const {
  const OVManager* root = ovManager();
  return !root || root->HasAnalyticsConsent();
}

SessionData& AnalyticsManager::GetSession() {
  if (!_appData.session) {
    SessionData& s = _appData.session.emplace();
    _sessionPlaytime = GameClock();
    s.key = CreateGUIDV4();
    if (engine::Engine* e = engine()) s.bundleID = e->device().packageId;
    s.mmp = GetMMP();
    s.mediation = MEDIATION;
    if (RequestManager* requests = Requests()) s.installerName = requests->installerName();
  }
  SessionData& session = *_appData.session;
  // Copied again on each call, not just at creation, so attribution details that arrive
  // mid-session reach the record; SessionEnd's own GetSession call picks up the latest ones before
  // the post.
  session.tenjin = _tenjinData ? *_tenjinData : TenjinData{};
  return session;
}

void AnalyticsManager::SessionStart() {
  if (_appData.session) return;
  GetSession();
  DebugSession();
}

void AnalyticsManager::CompleteSession(SessionData& s) {
  OVManager* root = ovManager();
  RequestManager* requests = Requests();
  // Read again here so that the post carries the id known at the session's end, not the one Start
  // found.
  if (requests) _appData.device_advertising_id = requests->GetAdvertisingId();
  s.is_first = root && root->IsFirstTimeAppLaunched();
  s.playtime = GetPlaytime(_sessionPlaytime);
  s.time_load = _timings.LoadSeconds();
  s.time_ads = _timings.AdsSeconds();
  s.time_no_ads = _timings.NoAdsSeconds();
  s.fps = _timings.Fps();
  s.fps_ads = _timings.FpsAds();
  s.fps_no_ads = _timings.FpsNoAds();
  if (root && root->ManagerIn(ManagerSlot::Ads)) s.app_tracking_status = "";
  // No push-notification service on this platform: its status is always empty.
  s.push_notif_status = "";
  // A game still running gets its time so far and keeps START: begun at 10 s on the game clock
  // with the session ending at 12.5 s, it reports 2500 ms.
  if (!s.games.empty() && s.games.back().playtime == 0) s.games.back().playtime = GetPlaytime(_gamePlaytime);
}

void AnalyticsManager::SessionEnd() {
  if (!_appData.session) return;
  CompleteSession(GetSession());
  RequestManager* requests = Requests();
  // Without consent the session is still completed and discarded, just not sent. The JSON has to
  // be built before the reset below, which empties the record's session.
  if (requests && ConsentsToAnalytics()) requests->SendPost(GetUrlEmpty("session"), GetAppJson(), {});
  DebugSession();
  _appData.session.reset();
  // The index refers to the games of the session just dropped; kept, it would point into the next
  // session's empty list.
  _openGame.reset();
}

void AnalyticsManager::OnGameStarted(int level) {
  SessionData& s = GetSession();
  // Closes the time of a game abandoned for a new one, and must come before _gamePlaytime is
  // overwritten below. The abandoned game keeps START and stays in nb_start: two starts and one
  // win leave nb_start at 1.
  if (_openGame) s.games[*_openGame].playtime = GetPlaytime(_gamePlaytime);
  GameData game;
  game.level = level;
  _gamePlaytime = GameClock();
  s.games.push_back(game);
  // An index stays valid when a later push_back moves the vector's elements; a pointer would not.
  _openGame = s.games.size() - 1;
  ++s.nb_start;
  DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, float score) {
  // A finish counts once, and only for a game started in the open session, so nb_start cannot drop
  // below 0. A game that was running when the session ended is no longer open, and its later
  // finish is ignored.
  if (!_openGame) return;
  SessionData& s = GetSession();
  GameData& game = s.games[*_openGame];
  game.score = score;
  game.playtime = GetPlaytime(_gamePlaytime);
  --s.nb_start;
  if (win) {
    game.status = GameData::WIN;
    ++s.nb_win;
  } else {
    game.status = GameData::LOSE;
    ++s.nb_lose;
  }
  _openGame.reset();
  DebugSession();
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) {
  GetSession().AddEvent(key, amount);
  DebugSession();
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
  // Both bounds are accepted; a key outside them is dropped without a log line.
  if (key < 0 || key > MAX_CUSTOM_EVENT) return;
  AddEvent("custom_event_" + std::to_string(key), amount);
}

std::string AnalyticsManager::GetAppJson() const { return ToJson(_appData); }

std::string AnalyticsManager::GetSessionJson() const {
  return _appData.session ? ToJson(*_appData.session) : std::string("null");
}

std::string AnalyticsManager::GetUrlEmpty(std::string_view action) const {
  return RequestManager::GetUrlEmptyStatic(ConfigOrDefaults(ovManager()), "analytics/" + std::string(action), false);
}

std::string AnalyticsManager::GetMMP() const {
  const OVConfig& config = ConfigOrDefaults(ovManager());
  // Adjust wins when both flags are set.
  if (config.MmpAdjust) return "ADJUST";
  if (config.MmpTenjin) return "TENJIN";
  return "";
}

int AnalyticsManager::GetPlaytime(double gameClockSeconds) const {
  const double ms = (GameClock() - gameClockSeconds) * 1000.0;
  // Part milliseconds are cut, not rounded: 1234.9 becomes 1234.
  return static_cast<int>(std::trunc(ms));
}

std::string AnalyticsManager::CreateGUIDV4() {
  if (!_randomBits) _randomBits = engine::SystemEntropy();
  // Drawn in its own statement because C++ leaves the evaluation order of function arguments open;
  // this way the first draw is always the high half.
  const std::uint64_t high = _randomBits();
  return engine::MakeDeviceId(high, _randomBits());
}

void AnalyticsManager::DebugSession() const {
  if (SHOW_DEBUG) engine::log::Info("DebugSession " + GetSessionJson());
}

void AnalyticsManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<AnalyticsManager>("AnalyticsManager").Field("SHOW_DEBUG", &AnalyticsManager::SHOW_DEBUG);
}

}  // namespace Orvane::GameUtils
