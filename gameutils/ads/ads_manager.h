#pragma once
// AdsManager: drives the banner, interstitials and rewarded videos through the ad mediation
// SDK (sdk::AdMediation, on a child object it creates), on the services' root.
//
// Start: with at least one ad unit id configured it hands the SDK its key, the user id and
// the verbose switch, and starts it; otherwise it writes "[Ads] not init" once and every
// request falls through to its continuation. Once the SDK is initialised it starts the
// attribution SDKs, passes the stored consent, and sets up the banner, the interstitials and
// the rewarded videos, keeping one ad of each full-screen format loaded (a failed load is
// retried 2 s of game time later, a failed display reloads at once).
//
// Pacing: the first interstitial request of a run only enables interstitials; afterwards one
// shows when the interval (InterstitialInterval, 20 s) has run out since the SDK started or
// since the last interstitial closed, ads are enabled, the rating prompt is not on screen and
// the SDK has one ready. The interval counts down in scaled game time.
//
// Continuations: ShowInterstitial's and ShowRewarded's continuations are called exactly once
// on every path: at once when nothing is shown, when the ad closes, or, when the SDK fails to
// display an ad it had accepted, at that failure (false for a rewarded video), so no button of
// the game waits forever. A request made while another full-screen ad is requested or on
// screen continues at once (false for a rewarded video) instead of replacing the first one's
// continuation.
//
// While a full-screen ad is on screen game time is held (engine::TimeHold::FullScreenAd): the
// time scale is 0, and when the ad closes it is the game's pace again, as the game last set it
// (the clock derives it; nothing is saved here). The music (the root's sound manager) pauses from the request to the close
// (or failure).
//
// The SDK key and the ad unit ids come from the configuration and never appear in a log line.

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "gameutils/analytics/full_screen_ad_state.h"
#include "gameutils/ads/ad_collaborators.h"
#include "gameutils/root/base_manager.h"
#include "sdk/ads/ad_records.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace sdk {
class AdMediation;
struct AdMediationSettings;
}  // namespace sdk

namespace Orvane::GameUtils {

class OVConfig;
class OVDataManager;

class AdsManager : public BaseManager, public FullScreenAdState {
 public:
  using InterstitialAction = std::function<void()>;
  using RewardedAction = std::function<void(bool)>;

  /// Seconds of game time before a failed load is tried again.
  static constexpr float LOAD_RETRY_DELAY = 2.0f;
  /// Degrees per second of game time the loader spinner turns (clockwise).
  static constexpr float LOADER_SPEED = -270.0f;

  // Scene references (prefab fields).
  /// Full-screen loader shown while an interstitial with a delay is pending.
  engine::Ref<engine::GameObject> iInterstitial;
  /// The spinner inside iInterstitial.
  engine::Ref<engine::GameObject> iLoader;
  /// Strip shown behind the banner while the banner is displayed.
  engine::Ref<engine::GameObject> iBanner;

  /// A rewarded video / an interstitial is on screen (displayed until hidden).
  bool rewardedVisible = false;
  bool interstitialVisible = false;

  ManagerSlot managerSlot() const override { return ManagerSlot::Ads; }
  /// Base step, hides the loader and the strip, starts the SDK (see the header comment).
  void Awake() override;
  /// Turns the spinner and counts the interstitial interval down (scaled time).
  void Update() override;

  /// Shows an interstitial when one may be shown (true) and calls `action` once it closes;
  /// otherwise enables interstitials, calls `action` at once and returns false. `delai` >= 0
  /// shows the loader; > 0 also waits that many seconds of game time before the ad.
  bool ShowInterstitial(InterstitialAction action, float delai = -1, bool force = false);
  /// Shows a rewarded video when one is ready (true) and calls `action` once it closes, with
  /// true only if the reward was earned; otherwise calls `action(false)` at once.
  bool ShowRewarded(RewardedAction action);
  /// A full-screen ad is on screen.
  bool IsInterstitialOrRewardedVisible() const { return rewardedVisible || interstitialVisible; }
  /// The same, for the analytics session's frame counts.
  bool IsFullScreenAdVisible() const override { return IsInterstitialOrRewardedVisible(); }
  /// An interstitial may be shown now (pacing above; `force` skips the interval).
  bool IsInterstitial(bool force);
  /// A rewarded video may be shown now.
  bool IsRewardBasedVideo();
  /// The configured interval between interstitials, seconds.
  float GetInterstitialDelay() const;
  /// Seconds left before the next interstitial may show.
  float delayInterstitial() const { return _delayInterstitial; }
  /// Hides (true) or shows (false) the banner and its strip.
  void HideBanner(bool hide);
  /// The banner was last asked to hide (true until it is first shown).
  bool bannerHidden() const { return _bannerHide; }
  /// Ads are enabled (the data store's ADSSHOW).
  bool IsAdsShow() const;
  /// Opens the consent screen when consent rules apply to the user, else the privacy page.
  void DisplayGDPR();
  /// Passes the stored advertising consent to the SDK and declares the user not age-restricted.
  void InitConsent();
  /// The platform's app-tracking status: none on this platform ("").
  std::string GetAppTrackingStatus() const { return ""; }
  /// The analytics record of one revenue report.
  AdRevenueRecord OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& report) const;
  /// Ask the SDK for the next ad of the format.
  void LoadInterstitial();
  void LoadRewardedAd();
  /// Opens the SDK's mediation debugger (the settings panel's hidden gesture).
  void ShowMediationDebugger();

  /// Ad unit ids from the configuration; empty disables the format.
  std::string GetInterstitialKey() const;
  std::string GetRewardedKey() const;
  std::string GetBannerKey() const;

  /// The SDK, or null when no ad unit id is configured.
  sdk::AdMediation* mediation() const { return _sdk.Get(); }
  /// The SDK reported that consent rules apply to this user.
  bool hasDataPrivacy() const { return _hasDataPrivacy; }
  /// Interstitials are enabled (from the first interstitial request of the run on).
  bool canDisplayInterstitial() const { return _canDisplayInterstitial; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  const OVConfig* Config() const;
  OVDataManager* Data() const;
  engine::GameObject* RootObject() const;
  /// First component implementing `Port` on the root's object or below, or null.
  template <class Port>
  Port* FindOnRoot() const;
  sdk::AdMediationSettings ReadSdkSettings() const;
  void StartSdk();
  void OnSdkInitializedEvent(const sdk::SdkConfiguration& configuration);
  void SetUpBanner();
  void SetUpInterstitials();
  void SetUpRewarded();

  void OnInterstitialDisplayed();
  void OnInterstitialDisplayFailed();
  void OnInterstitialHidden();
  void OnRewardedDisplayed();
  void OnRewardedDisplayFailed();
  void OnRewardedHidden();
  void ShowInterstitialNow();
  void FreezeGame();
  void UnfreezeGame();
  void PauseMusic();
  void UnPauseMusic();
  void Count(const std::string& eventName);
  void RecordRevenue(AdRevenueKind kind, const std::string& adUnitId, const sdk::AdInfo& report);
  void RetryLater(std::function<void()> load);
  void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  bool FullscreenRequested() const { return _interstitialRequested || _rewardedRequested; }

  engine::Ref<sdk::AdMediation> _sdk;
  RewardedAction aRewarded;
  InterstitialAction aInterstitial;
  bool _interstitialRequested = false;
  bool _rewardedRequested = false;
  bool _finishRewarded = false;
  float _delayInterstitial = 0;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _bannerHide = true;
  bool _hasDataPrivacy = false;
  bool _canDisplayInterstitial = false;
};

}  // namespace Orvane::GameUtils
