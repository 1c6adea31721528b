/*
 * Runs the game's banner, interstitial and rewarded ads on top of the mediation SDK. Awake starts
 * the SDK when at least one ad key is configured, and its initialisation event then passes on the
 * consent and sets up each ad kind that has a key. A show request pauses the music and stores the
 * caller's continuation; the SDK's hidden or display-failed event later restores the music, loads
 * the next ad and runs that continuation. The game itself is frozen only between the displayed and
 * hidden events.
 */
#include "gameutils/ads/ads_manager.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/ads/ad_mediation_settings.h"
#include "sdk/core/sdk_settings.h"

namespace Orvane::GameUtils {

namespace {
constexpr const char* kNotInit = "[Ads] not init";
}  // namespace

// ---- configuration and neighbours ---------------------------------------------------------

const OVConfig* AdsManager::Config() const {
  OVManager* root = ovManager();
  return root ? root->ovConfig.get() : nullptr;
}

OVDataManager* AdsManager::Data() const {
  OVManager* root = ovManager();
  return root ? root->dataManager() : nullptr;
}

// Without a root the search starts at this component's own object, so neighbours placed below it
// are still found.
engine::GameObject* AdsManager::RootObject() const {
  OVManager* root = ovManager();
  return root ? &root->gameObject() : &gameObject();
}

// Searches afresh on each call and keeps no pointer, so callers must accept null: Count and
// RecordRevenue then drop the event, IsInterstitial ignores the rating prompt, and DisplayGDPR
// opens the privacy page instead.
template <class Port>
Port* AdsManager::FindOnRoot() const {
  engine::GameObject* root = RootObject();
  return root ? root->GetComponentInChildren<Port>(true) : nullptr;
}

std::string AdsManager::GetInterstitialKey() const {
  const OVConfig* c = Config();
  return c ? c->AndroidInterstitial : std::string();
}
std::string AdsManager::GetRewardedKey() const {
  const OVConfig* c = Config();
  return c ? c->AndroidRewarded : std::string();
}
std::string AdsManager::GetBannerKey() const {
  const OVConfig* c = Config();
  return c ? c->AndroidBanner : std::string();
}

float AdsManager::GetInterstitialDelay() const {
  const OVConfig* c = Config();
  // The fallback reads the member default of a fresh OVConfig, which keeps that number in one
  // place.
  return c ? c->InterstitialInterval : OVConfig{}.InterstitialInterval;
}

bool AdsManager::IsAdsShow() const {
  const OVDataManager* data = Data();
  return data ? data->GetAdsShow() : true;
}

// ---- start-up -----------------------------------------------------------------------------

void AdsManager::Awake() {
  BaseManager::Awake();
  SetActive(iBanner, false);
  SetActive(iInterstitial, false);
  // One key is enough to start, since each SetUp method checks its own. With none, _sdk is never
  // assigned and show requests are refused, running their continuation at once.
  if (GetInterstitialKey().empty() && GetRewardedKey().empty() && GetBannerKey().empty()) {
    OVConfig::LogWarning(kNotInit);
    return;
  }
  StartSdk();
}

// Without an engine or a settings asset the default settings come back silently; only a section
// that fails to read is logged.
sdk::AdMediationSettings AdsManager::ReadSdkSettings() const {
  sdk::AdMediationSettings settings;
  engine::Engine* e = engine();
  if (!e) return settings;
  const std::shared_ptr<sdk::SdkSettings> all = sdk::SdkSettings::Load(e->resources());
  std::string error;
  if (all && !sdk::AdMediationSettings::Read(all->Section(sdk::AdMediation::JOURNAL_SDK), settings, error))
    engine::log::Error("[Ads] " + std::string(sdk::SdkSettings::ASSET_PATH) + ": " + error + "; default ad settings used");
  return settings;
}

// Settings, the initialised handler, key and user id are all in place before InitializeSdk, so the
// handler cannot miss the event, even if it is raised during that call.
void AdsManager::StartSdk() {
  engine::GameObject* holder = scene()->CreateGameObject("AdMediation", &transform());
  sdk::AdMediation* ads = holder->AddComponent<sdk::AdMediation>();
  _sdk = ads;
  ads->Configure(ReadSdkSettings());
  ads->onSdkInitialized.Add(engine::Ref<engine::Object>(this),
                            [this](sdk::SdkConfiguration configuration) { OnSdkInitializedEvent(configuration); });
  const OVConfig* config = Config();
  ads->SetSdkKey(config ? config->SDK_KEY : std::string());
  if (OVManager* root = ovManager()) ads->SetUserId(root->deviceKey());
  ads->SetVerboseLogging(config && config->activeLogs == OVLogCategories::ApplovinMax);
  ads->InitializeSdk();
}

// Consent goes to the SDK before the SetUp methods, because those create the banner and request
// the first ads straight away.
void AdsManager::OnSdkInitializedEvent(const sdk::SdkConfiguration& configuration) {
  if (OVManager* root = ovManager()) root->OnAdsSdkInitialized();
  // Remembered for DisplayGDPR, which offers the consent screen only when this is set.
  if (configuration.consentDialogState == sdk::ConsentDialogState::Applies) _hasDataPrivacy = true;
  InitConsent();
  SetUpBanner();
  SetUpInterstitials();
  SetUpRewarded();
}

// Runs at initialisation and again after the player answers the consent screen, so the SDK
// receives the new choice without a restart.
void AdsManager::InitConsent() {
  sdk::AdMediation* ads = _sdk.Get();
  if (!ads) return;
  const OVDataManager* data = Data();
  ads->SetHasUserConsent(data ? data->GetGdprAds() : true);
  ads->SetIsAgeRestrictedUser(false);
}

void AdsManager::SetUpBanner() {
  const std::string id = GetBannerKey();
  if (id.empty()) return;
  // Must be set before the HideBanner call below, which otherwise only logs a warning and returns.
  _isEnableBanner = true;
  sdk::AdMediation& ads = *_sdk;
  const engine::Ref<engine::Object> self(this);
  // A banner counts as shown each time one loads, not when HideBanner(false) reveals it.
  ads.bannerEvents.loaded.Add(self, [this](std::string, sdk::AdInfo) { Count("banner_show"); });
  ads.bannerEvents.clicked.Add(self, [this](std::string, sdk::AdInfo) { Count("banner_click"); });
  ads.bannerEvents.revenuePaid.Add(self, [this](std::string unit, sdk::AdInfo report) {
    RecordRevenue(AdRevenueKind::Banner, unit, report);
  });
  ads.CreateBanner(id, sdk::BannerPosition::BottomCenter);
  const OVConfig* config = Config();
  if (config && config->BannerDisplayOnInit) HideBanner(false);
}

void AdsManager::SetUpInterstitials() {
  if (GetInterstitialKey().empty()) return;
  _isEnableInterstitial = true;
  // No interstitial during the first interval after the SDK has started.
  _delayInterstitial = GetInterstitialDelay();
  sdk::AdMediation::FullscreenEvents& events = _sdk->interstitialEvents;
  const engine::Ref<engine::Object> self(this);
  // A retry that fails raises this event again, so loading is attempted repeatedly,
  // LOAD_RETRY_DELAY apart, until one succeeds.
  events.loadFailed.Add(self, [this](std::string, sdk::AdErrorInfo) { RetryLater([this] { LoadInterstitial(); }); });
  events.displayFailed.Add(self, [this](std::string, sdk::AdErrorInfo, sdk::AdInfo) { OnInterstitialDisplayFailed(); });
  events.displayed.Add(self, [this](std::string, sdk::AdInfo) { OnInterstitialDisplayed(); });
  events.clicked.Add(self, [this](std::string, sdk::AdInfo) { Count("interstitial_click"); });
  events.revenuePaid.Add(self, [this](std::string unit, sdk::AdInfo report) {
    RecordRevenue(AdRevenueKind::Interstitial, unit, report);
  });
  events.hidden.Add(self, [this](std::string, sdk::AdInfo) { OnInterstitialHidden(); });
  // Comes last, so that the handlers above are subscribed before the first load can report
  // anything.
  LoadInterstitial();
}

void AdsManager::SetUpRewarded() {
  if (GetRewardedKey().empty()) return;
  _isEnableRewarded = true;
  sdk::AdMediation::FullscreenEvents& events = _sdk->rewardedEvents;
  const engine::Ref<engine::Object> self(this);
  // Only notes the reward; the caller hears of it when the video closes, in OnRewardedHidden.
  events.rewardReceived.Add(self, [this](std::string, sdk::AdInfo) { _finishRewarded = true; });
  events.loadFailed.Add(self, [this](std::string, sdk::AdErrorInfo) { RetryLater([this] { LoadRewardedAd(); }); });
  events.displayFailed.Add(self, [this](std::string, sdk::AdErrorInfo, sdk::AdInfo) { OnRewardedDisplayFailed(); });
  events.displayed.Add(self, [this](std::string, sdk::AdInfo) { OnRewardedDisplayed(); });
  events.clicked.Add(self, [this](std::string, sdk::AdInfo) { Count("rewarded_click"); });
  events.revenuePaid.Add(self, [this](std::string unit, sdk::AdInfo report) {
    RecordRevenue(AdRevenueKind::Rewarded, unit, report);
  });
  events.hidden.Add(self, [this](std::string, sdk::AdInfo) { OnRewardedHidden(); });
  LoadRewardedAd();
}

void AdsManager::LoadInterstitial() {
  // The SDK is checked again here because a delayed retry may run after it has gone.
  if (sdk::AdMediation* ads = _sdk.Get(); ads && _isEnableInterstitial) ads->LoadInterstitial(GetInterstitialKey());
}

void AdsManager::LoadRewardedAd() {
  if (sdk::AdMediation* ads = _sdk.Get(); ads && _isEnableRewarded) ads->LoadRewardedAd(GetRewardedKey());
}

// A delayed call on the scaled clock, owned by this component.
void AdsManager::RetryLater(std::function<void()> load) {
  if (engine::Engine* e = engine(); e && isActiveAndEnabled()) e->routines().Delay(*this, LOAD_RETRY_DELAY, std::move(load));
}

// ---- frame --------------------------------------------------------------------------------

void AdsManager::Update() {
  const engine::Engine* e = engine();
  if (!e) return;
  const float dt = e->time().deltaTime();
  // The spinner keeps still while no game time passes; scaling the turn by dt keeps its speed
  // independent of the frame rate.
  if (engine::GameObject* loader = iLoader.Get(); loader && loader->activeInHierarchy() && dt > 0) {
    engine::Transform& t = loader->transform();
    t.SetLocalRotation(t.localRotation() * engine::Quat::Euler(0, 0, LOADER_SPEED * dt));
  }
  // May end just below zero: 0.01 left and a dt of 0.016 give -0.006, after which counting stops.
  // Readers therefore test for greater than zero, not equality.
  if (_delayInterstitial > 0) _delayInterstitial -= dt;
}

// ---- interstitials ------------------------------------------------------------------------

bool AdsManager::IsInterstitial(bool force) {
  if (!_canDisplayInterstitial || !IsAdsShow() || !_isEnableInterstitial) return false;
  // `force` lifts only this interval. The ads setting, a pending full-screen request, the rating
  // popup and the ad's readiness still apply.
  if (_delayInterstitial > 0 && !force) return false;
  if (FullscreenRequested()) return false;
  if (const AdRatePrompt* rate = FindOnRoot<AdRatePrompt>(); rate && rate->IsShow()) return false;
  sdk::AdMediation* ads = _sdk.Get();
  return ads && ads->IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::ShowInterstitial(InterstitialAction action, float delai, bool force) {
  if (!IsInterstitial(force)) {
    // A refusal sets the flag again, so a cleared _canDisplayInterstitial suppresses a single
    // request. The continuation runs at once, and callers can rely on it whether or not an ad
    // appears.
    _canDisplayInterstitial = true;
    if (action) action();
    return false;
  }
  // The sign of `delai` matters: 2 shows the waiting object and delays the ad by 2, 0 shows it
  // with the ad requested at once, and a negative value keeps it hidden, also without delay.
  SetActive(iInterstitial, delai >= 0);
  PauseMusic();
  // Stored before the SDK is asked to show, so that a failure reported during that call already
  // finds the continuation and the request flag.
  aInterstitial = std::move(action);
  _interstitialRequested = true;
  if (delai > 0 && engine() && isActiveAndEnabled())
    engine()->routines().Delay(*this, delai, [this] { ShowInterstitialNow(); });
  else
    ShowInterstitialNow();
  return true;
}

void AdsManager::ShowInterstitialNow() {
  if (sdk::AdMediation* ads = _sdk.Get()) ads->ShowInterstitial(GetInterstitialKey());
}

void AdsManager::OnInterstitialDisplayed() {
  interstitialVisible = true;
  FreezeGame();
  Count("interstitial_show");
  if (OVDataManager* data = Data()) data->IncrementInterstitialsNb();
}

// The game was not frozen for this request, as that happens only on display, so just the music and
// the waiting object are restored. The interval is not restarted either: a failed show costs the
// player no waiting time.
void AdsManager::OnInterstitialDisplayFailed() {
  LoadInterstitial();
  if (!_interstitialRequested) return;
  _interstitialRequested = false;
  UnPauseMusic();
  SetActive(iInterstitial, false);
  // The member is emptied before the call, so the continuation runs once and may itself request
  // another ad without its new action being overwritten.
  if (InterstitialAction action = std::exchange(aInterstitial, nullptr)) action();
}

// All state is restored before the continuation runs, so game code resumes with time released,
// music back and the next ad already loading.
void AdsManager::OnInterstitialHidden() {
  interstitialVisible = false;
  UnfreezeGame();
  LoadInterstitial();
  _interstitialRequested = false;
  UnPauseMusic();
  SetActive(iInterstitial, false);
  InterstitialAction action = std::exchange(aInterstitial, nullptr);
  // The interval restarts before the continuation runs, so a request it makes is paced.
  _delayInterstitial = GetInterstitialDelay();
  if (action) action();
}

// ---- rewarded videos ----------------------------------------------------------------------

bool AdsManager::IsRewardBasedVideo() {
  sdk::AdMediation* ads = _sdk.Get();
  return _isEnableRewarded && ads && ads->IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::ShowRewarded(RewardedAction action) {
  // Refused requests answer false immediately, so the caller needs no separate path for a missing
  // video.
  if (FullscreenRequested() || !IsRewardBasedVideo()) {
    if (action) action(false);
    return false;
  }
  aRewarded = std::move(action);
  _rewardedRequested = true;
  PauseMusic();
  // Cleared before the show, so that a reward noted for an earlier video cannot pay for this one.
  _finishRewarded = false;
  // _sdk needs no check here, since IsRewardBasedVideo has just found it present.
  _sdk->ShowRewardedAd(GetRewardedKey());
  return true;
}

void AdsManager::OnRewardedDisplayed() {
  rewardedVisible = true;
  FreezeGame();
  Count("rewarded_show");
  if (OVDataManager* data = Data()) data->IncrementRewardedsNb();
}

void AdsManager::OnRewardedDisplayFailed() {
  LoadRewardedAd();
  // A failure with no request pending has no music to resume and no caller to answer.
  if (!_rewardedRequested) return;
  _rewardedRequested = false;
  UnPauseMusic();
  if (RewardedAction action = std::exchange(aRewarded, nullptr)) action(false);
}

void AdsManager::OnRewardedHidden() {
  rewardedVisible = false;
  UnfreezeGame();
  LoadRewardedAd();
  _rewardedRequested = false;
  UnPauseMusic();
  // Read and reset in one step. It is true only if rewardReceived came before this event; a video
  // closed early therefore answers false.
  const bool granted = std::exchange(_finishRewarded, false);
  if (RewardedAction action = std::exchange(aRewarded, nullptr)) action(granted);
}

// ---- game freeze and music ----------------------------------------------------------------

void AdsManager::FreezeGame() {
  // Both full-screen ad kinds share this one hold, which the matching hidden event releases.
  if (engine::Engine* e = engine()) e->time().Hold(engine::TimeHold::FullScreenAd);
}

void AdsManager::UnfreezeGame() {
  if (engine::Engine* e = engine()) e->time().Release(engine::TimeHold::FullScreenAd);
}

void AdsManager::PauseMusic() {
  OVManager* root = ovManager();
  // Called when an ad is requested, not when it appears, so the music is already silent during an
  // interstitial's delay.
  if (SoundManager* sound = root ? root->soundManager() : nullptr) sound->PauseMusic();
}

void AdsManager::UnPauseMusic() {
  OVManager* root = ovManager();
  if (SoundManager* sound = root ? root->soundManager() : nullptr) sound->UnPauseMusic();
}

// ---- analytics ----------------------------------------------------------------------------

void AdsManager::Count(const std::string& eventName) {
  if (AdAnalytics* analytics = FindOnRoot<AdAnalytics>()) analytics->CountAdEvent(eventName);
}

void AdsManager::RecordRevenue(AdRevenueKind kind, const std::string& adUnitId, const sdk::AdInfo& report) {
  if (AdAnalytics* analytics = FindOnRoot<AdAnalytics>()) analytics->AddAdRevenue(kind, OnAdRevenuePaidEvent(adUnitId, report));
}

AdRevenueRecord AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& report) const {
  AdRevenueRecord data;
  data.revenue = static_cast<float>(report.revenue);
  const sdk::AdMediation* ads = _sdk.Get();
  // The country comes from the SDK's configuration, not from the report, and is empty when the SDK
  // object has gone.
  data.country_code = ads ? ads->GetSdkConfiguration().countryCode : std::string();
  data.network_name = report.networkName;
  data.ad_unit_id = adUnitId;
  data.network_placement = report.networkPlacement;
  data.placement = report.placement;
  data.creative_id = report.creativeId;
  return data;
}

// ---- banner and privacy -------------------------------------------------------------------

void AdsManager::HideBanner(bool hide) {
  sdk::AdMediation* ads = _sdk.Get();
  if (!_isEnableBanner || !ads) {
    OVConfig::LogWarning(kNotInit);
    return;
  }
  if (IsAdsShow()) {
    // DisplayGDPR reads this to decide whether the banner has to come back after the consent
    // screen.
    _bannerHide = hide;
    if (hide)
      ads->HideBanner(GetBannerKey());
    else
      ads->ShowBanner(GetBannerKey());
    SetActive(iBanner, !hide);
  } else {
    // With ads switched off the argument is ignored: even HideBanner(false) hides the banner, and
    // _bannerHide keeps its earlier value.
    ads->HideBanner(GetBannerKey());
    SetActive(iBanner, false);
  }
}

void AdsManager::DisplayGDPR() {
  AdConsentScreen* consent = _hasDataPrivacy ? FindOnRoot<AdConsentScreen>() : nullptr;
  if (!consent) {
    const OVConfig* config = Config();
    if (engine::Engine* e = engine(); e && config) e->urlOpener().Open(config->DATA_PRIVACY_URL);
    return;
  }
  // Taken before hiding, because HideBanner(true) changes _bannerHide; a banner the game had
  // already hidden stays hidden afterwards.
  const bool hideBannerForScreen = !_bannerHide;
  if (hideBannerForScreen) HideBanner(true);
  // The answer may arrive after this manager is destroyed, so the callback holds a Ref and checks
  // it rather than capturing a bare pointer.
  consent->Show([self = engine::Ref<AdsManager>(this), hideBannerForScreen] {
    AdsManager* ads = self.Get();
    if (!ads) return;
    ads->InitConsent();
    if (hideBannerForScreen) {
      ads->HideBanner(true);
      // HideBanner consults IsAdsShow again, so the banner stays away if ads were switched off
      // meanwhile.
      ads->HideBanner(false);
    }
  });
}

void AdsManager::ShowMediationDebugger() {
  if (sdk::AdMediation* ads = _sdk.Get()) ads->ShowMediationDebugger();
}

void AdsManager::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  // An unassigned or destroyed object is skipped, so each of these scene references is optional.
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void AdsManager::Register(engine::ComponentRegistry& registry) {
  // These strings are the names data uses for the fields, so renaming one breaks existing prefabs.
  registry.Register<AdsManager>("AdsManager")
      .Field("iInterstitial", &AdsManager::iInterstitial)
      .Field("iLoader", &AdsManager::iLoader)
      .Field("iBanner", &AdsManager::iBanner);
}

}  // namespace Orvane::GameUtils
