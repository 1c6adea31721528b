#pragma once
// AdMediation: the local stand-in for the ad mediation SDK. It offers the operations and
// events the publisher services use, and behaves like the real thing:
//
//   - InitializeSdk answers after `initLatency` with the configuration record (consent-dialog
//     state and country code from the settings). Without an SDK key it never starts.
//   - Interstitials and rewarded videos load after `loadLatency`; each load finds an ad with
//     the chance `fillRate`, or reports a load failure (no fill). A ready ad is shown once.
//   - Showing draws the ad with the engine's UI (FullscreenAdView) above everything, reports
//     displayed and then a revenue report on the next frame, clicked when the creative is
//     tapped, and hidden when the close control is used. A rewarded video grants its reward
//     (reward received) only when it has played to its end; closed before, it grants nothing.
//     With the chance `displayFailureRate` a show fails instead (display failed, no hidden);
//     showing an ad that is not ready, or while another is on screen, fails the same way.
//   - A banner (BannerAdView) at the bottom centre loads after its latency, reloads every
//     `refreshInterval` (each load reports loaded) and pays revenue for each ad it shows.
//   - The mediation debugger lists the SDK's state and every ad unit.
//
// Every answer is asynchronous: events fire from the component's frame step, never inside
// the call that caused them (a close or a creative tap reports at once, from the button).
// Times are real time of the engine's clock (ads run while the game is frozen) and every
// draw comes from the SDK's own random source, seeded from the settings or from the engine's
// random source, so a headless run is exactly reproducible.
//
// Journal: every call and every event is one line of the SDK journal (sdk-journal.jsonl in the
// engine's data folder, sdk "ads"), opened when the component wakes. Readiness queries are
// journaled when their answer changes, so polling does not flood the journal. The SDK key and
// the user id are journaled masked (SdkJournal::Mask) and ad unit ids shortened (MaskedId);
// verbose log lines follow the same rule.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/event.h"
#include "sdk/ads/ad_mediation_settings.h"
#include "sdk/ads/ad_records.h"

namespace sdk {

class SdkJournal;

class BannerAdView;
class FullscreenAdView;
class MediationDebuggerView;

class AdMediation final : public engine::Component {
 public:
  /// The journal's name for this SDK.
  static constexpr const char* JOURNAL_SDK = "ads";

  AdMediation();
  ~AdMediation() override;

  /// Events of one full-screen format; the first argument is always the ad unit id.
  struct FullscreenEvents {
    engine::Event<std::string, AdInfo> loaded;
    engine::Event<std::string, AdErrorInfo> loadFailed;
    engine::Event<std::string, AdErrorInfo, AdInfo> displayFailed;
    engine::Event<std::string, AdInfo> displayed;
    engine::Event<std::string, AdInfo> clicked;
    engine::Event<std::string, AdInfo> revenuePaid;
    engine::Event<std::string, AdInfo> hidden;
    /// Rewarded videos only: the video played to its end.
    engine::Event<std::string, AdInfo> rewardReceived;
  };
  struct BannerEvents {
    engine::Event<std::string, AdInfo> loaded;
    engine::Event<std::string, AdErrorInfo> loadFailed;
    engine::Event<std::string, AdInfo> clicked;
    engine::Event<std::string, AdInfo> revenuePaid;
  };

  FullscreenEvents interstitialEvents;
  FullscreenEvents rewardedEvents;
  BannerEvents bannerEvents;
  /// Raised once, when initialisation completes.
  engine::Event<SdkConfiguration> onSdkInitialized;

  /// Opens the journal.
  void Awake() override;
  /// Behaviour; call before InitializeSdk (copied).
  void Configure(AdMediationSettings settings);
  const AdMediationSettings& settings() const { return _settings; }

  /// The SDK key (kept in memory only, never written out).
  void SetSdkKey(const std::string& key);
  void SetUserId(const std::string& userId);
  /// Verbose lines "[AdMediation] ..." in the log.
  void SetVerboseLogging(bool on);
  /// Starts initialisation; onSdkInitialized fires after the init latency.
  void InitializeSdk();
  bool IsInitialized() const { return _initState == InitState::Initialised; }
  /// The record delivered at initialisation (Unknown and empty before).
  const SdkConfiguration& GetSdkConfiguration() const { return _configuration; }

  /// Whether the user consented to personalised advertising.
  void SetHasUserConsent(bool consent);
  /// Whether the user falls under the age-restricted rules.
  void SetIsAgeRestrictedUser(bool restricted);
  /// -1 not set, 0 false, 1 true.
  int hasUserConsent() const { return _consent; }
  int isAgeRestrictedUser() const { return _ageRestricted; }

  /// Creates the banner of `adUnitId` (hidden) and starts loading it.
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  /// Shows the banner; pays for its current ad if it has not been shown yet.
  void ShowBanner(const std::string& adUnitId);
  /// Hides the banner; it keeps loading and refreshing.
  void HideBanner(const std::string& adUnitId);
  bool IsBannerShown(const std::string& adUnitId) const;

  /// Starts loading an interstitial; ignored while one is loading, ready or on screen.
  void LoadInterstitial(const std::string& adUnitId);
  /// A loaded interstitial waits to be shown.
  bool IsInterstitialReady(const std::string& adUnitId);
  /// Shows the ready interstitial (see the header comment for what is reported).
  void ShowInterstitial(const std::string& adUnitId);
  /// The same three for rewarded videos.
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId);
  void ShowRewardedAd(const std::string& adUnitId);

  /// Opens the mediation debugger panel (once; a second call while it is open does nothing).
  void ShowMediationDebugger();
  /// The open panel, or null.
  MediationDebuggerView* mediationDebugger() const { return _debugger.Get(); }
  /// The lines the debugger shows.
  std::vector<std::string> DebuggerLines() const;

  /// State of a unit of `format` (Created when unknown).
  AdUnitState UnitState(AdFormat format, const std::string& adUnitId) const;
  /// The full-screen ad on screen, or null.
  FullscreenAdView* visibleAd() const { return _visibleView.Get(); }
  /// The banner view of `adUnitId`, or null.
  BannerAdView* bannerView(const std::string& adUnitId) const;

  /// Runs the answers that are due.
  void Update() override;

 private:
  enum class InitState { NotStarted, Initialising, Initialised };
  struct Unit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    AdUnitState state = AdUnitState::Created;
    AdInfo ad;
    bool hasAd = false;
    /// Last readiness answer journaled (-1: none yet).
    int journaledReady = -1;
    // Banners only.
    bool shown = false;
    bool paid = false;
    engine::Ref<BannerAdView> view;
  };
  struct Pending {
    double due = 0;
    std::int64_t afterFrame = 0;
    std::uint64_t order = 0;
    std::function<void()> run;
  };

  void Journal(std::string_view operation, nlohmann::json arguments = nlohmann::json::object()) const;
  void Verbose(const std::string& line) const;
  /// Runs `action` `delay` seconds of real time from now, never before the next frame.
  void After(float delay, std::function<void()> action);
  std::mt19937_64& Random();
  bool Chance(float probability);
  AdInfo DrawAd(const Unit& unit);
  const AdFormatSettings& FormatSettings(AdFormat format) const;
  FullscreenEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? rewardedEvents : interstitialEvents; }
  Unit& UnitFor(AdFormat format, const std::string& adUnitId);
  const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
  std::string EventName(AdFormat format, std::string_view event) const;

  void CompleteInitialisation();
  void LoadFullscreen(AdFormat format, const std::string& adUnitId);
  void FinishFullscreenLoad(AdFormat format, const std::string& adUnitId);
  bool IsFullscreenReady(AdFormat format, const std::string& adUnitId);
  void ShowFullscreen(AdFormat format, const std::string& adUnitId);
  void FailDisplay(AdFormat format, const std::string& adUnitId, AdErrorInfo error, AdInfo ad);
  void ReportDisplayed(AdFormat format, const std::string& adUnitId);
  void ReportClicked(AdFormat format, const std::string& adUnitId);
  void ReportRewardEarned(const std::string& adUnitId);
  void CloseFullscreen(AdFormat format, const std::string& adUnitId);
  void LoadBanner(const std::string& adUnitId);
  void FinishBannerLoad(const std::string& adUnitId);
  void PayBannerIfShown(Unit& unit);
  static nlohmann::json AdJson(const AdInfo& ad);
  static nlohmann::json ErrorJson(const AdErrorInfo& error);

  AdMediationSettings _settings;
  std::unique_ptr<SdkJournal> _journal;
  std::string _sdkKey;
  std::string _userId;
  bool _verbose = false;
  InitState _initState = InitState::NotStarted;
  SdkConfiguration _configuration;
  int _consent = -1;
  int _ageRestricted = -1;
  std::vector<Unit> _units;
  std::vector<Pending> _pending;
  std::uint64_t _nextOrder = 1;
  std::mt19937_64 _random;
  bool _seeded = false;
  std::uint64_t _creativeCounter = 0;
  engine::Ref<FullscreenAdView> _visibleView;
  engine::Ref<MediationDebuggerView> _debugger;
};

}  // namespace sdk
