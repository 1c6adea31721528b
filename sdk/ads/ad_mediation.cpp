/*
 * Plays the part of an ad mediation SDK locally: fills, failures, networks and revenue are random
 * draws shaped by the settings, and latencies are entries in the _pending queue that Update runs.
 * Each ad unit, identified by format and id, carries a state that the load, show and close steps
 * move along and that decides which calls are accepted. Fullscreen ads go from Loading through
 * Ready, Showing and Shown to Hidden and need a new load each time, while banners reload
 * themselves. Calls and outcomes are written to the journal, and outcomes also reach listeners as
 * events.
 */
#include "sdk/ads/ad_mediation.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "sdk/ads/banner_ad_view.h"
#include "sdk/ads/fullscreen_ad_view.h"
#include "sdk/ads/mediation_debugger_view.h"
#include "sdk/core/sdk_journal.h"

namespace sdk {

using Json = nlohmann::json;

namespace {
std::string_view PositionName(BannerPosition position) {
  return position == BannerPosition::BottomCenter ? "bottom_center" : "top_center";
}
std::string_view ConsentRulesText(ConsentDialogState state) {
  switch (state) {
    case ConsentDialogState::Applies: return "apply";
    case ConsentDialogState::DoesNotApply: return "do not apply";
    case ConsentDialogState::Unknown: break;
  }
  return "unknown";
}
// Three values in one int: negative is not set, 0 is no, anything else is yes.
std::string_view TriState(int value, std::string_view yes, std::string_view no) {
  return value < 0 ? "not set" : value ? yes : no;
}
std::string Dollars(double revenue) {
  char text[32];
  // Four decimals keep small amounts visible: 0.01234 becomes $0.0123.
  std::snprintf(text, sizeof text, "$%.4f", revenue);
  return text;
}
}  // namespace

// ---- plumbing ------------------------------------------------------------------------------

AdMediation::AdMediation() = default;
AdMediation::~AdMediation() = default;

void AdMediation::Awake() {
  // Until this has run with an engine present there is no journal, and Journal drops what it is
  // given.
  if (engine::Engine* e = engine()) _journal = std::make_unique<SdkJournal>(*e);
}

void AdMediation::Configure(AdMediationSettings settings) {
  _settings = std::move(settings);
  // The next random draw seeds the generator afresh, so configuring the same fixed seed again
  // replays the same sequence.
  _seeded = false;
}

void AdMediation::Journal(std::string_view operation, Json arguments) const {
  if (_journal) _journal->Write(JOURNAL_SDK, operation, arguments);
}

void AdMediation::Verbose(const std::string& line) const {
  if (_verbose) engine::log::Info("[AdMediation] " + line);
}

// Queues an action for a later Update. The current frame is stored along with the due time, so
// even a delay of 0 waits for the next frame and the action never runs inside the call that queued
// it. Negative delays count as 0.
void AdMediation::After(float delay, std::function<void()> action) {
  const engine::Engine* e = engine();
  const double now = e ? e->time().unscaledTime() : 0;
  const std::int64_t frame = e ? e->time().frameCount() : 0;
  _pending.push_back(Pending{now + std::max(0.0f, delay), frame, _nextOrder++, std::move(action)});
}

void AdMediation::Update() {
  const engine::Engine* e = engine();
  if (!e || _pending.empty()) {
    // An open debugger is refreshed even when nothing is queued.
    if (_debugger) _debugger->SetLines(DebuggerLines());
    return;
  }
  const double now = e->time().unscaledTime();
  const std::int64_t frame = e->time().frameCount();
  std::vector<Pending> due;
  // An action is ready once its time has come and a later frame than its own has begun. Those
  // still waiting move to the front and keep their order.
  auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                     [&](const Pending& p) { return !(p.due <= now && p.afterFrame < frame); });
  std::move(split, _pending.end(), std::back_inserter(due));
  // Ready actions leave the queue before they run, because running them may call After, which
  // appends to _pending. What they add waits for a later frame.
  _pending.erase(split, _pending.end());
  // Due time decides, not queueing order: of two actions queued together with delays 0.5 and 0.2,
  // the second runs first if both are ready. Equal times fall back to the order of the After
  // calls.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Pending& p : due) p.run();
  if (_debugger) _debugger->SetLines(DebuggerLines());
}

// Seeds on first use rather than at construction: from the configured seed if there is one, else
// from the engine's generator, else with 0 when there is no engine.
std::mt19937_64& AdMediation::Random() {
  if (!_seeded) {
    engine::Engine* e = engine();
    _random.seed(_settings.seed ? *_settings.seed : e ? e->random().Bits() : 0);
    _seeded = true;
  }
  return _random;
}

bool AdMediation::Chance(float probability) {
  // Rates of 0 or less and of 1 or more are decided without a draw, so they do not advance the
  // random sequence.
  if (probability <= 0) return false;
  if (probability >= 1) return true;
  // The draw lies from 0 up to but not including 1, so a probability of 0.25 succeeds for draws
  // below 0.25.
  return std::uniform_real_distribution<double>(0.0, 1.0)(Random()) < probability;
}

const AdFormatSettings& AdMediation::FormatSettings(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return _settings.interstitial;
    case AdFormat::Rewarded: return _settings.rewarded;
    case AdFormat::Banner: break;
  }
  return _settings.banner;
}

// Makes up the details of a filled ad. The draws come from one shared generator, so their order is
// part of what a fixed seed reproduces: adding or moving one changes every later result.
AdInfo AdMediation::DrawAd(const Unit& unit) {
  const AdFormatSettings& f = FormatSettings(unit.format);
  std::mt19937_64& random = Random();
  AdInfo ad;
  ad.adUnitId = unit.id;
  // The list must hold at least one network, since the range ends at its size minus one.
  const size_t network = std::uniform_int_distribution<size_t>(0, _settings.networks.size() - 1)(random);
  ad.networkName = _settings.networks[network];
  ad.networkPlacement = "np-" + std::to_string(std::uniform_int_distribution<int>(100000, 999999)(random));
  ad.placement = "";
  char creative[24];
  // The random part stays below 4096 and the counter's step is 7919, so consecutive ads cannot
  // share an id. With the counter at 1 the ids run from cr-001eef to cr-002eee.
  std::snprintf(creative, sizeof creative, "cr-%06llx", static_cast<unsigned long long>(++_creativeCounter * 7919 + random() % 4096));
  ad.creativeId = creative;
  ad.revenue = std::uniform_real_distribution<double>(f.revenueMin, f.revenueMax)(random);
  return ad;
}

// Finds the unit or creates it on first use. Delayed actions carry the format and id and look the
// unit up again here instead of holding a reference across frames.
AdMediation::Unit& AdMediation::UnitFor(AdFormat format, const std::string& adUnitId) {
  for (Unit& u : _units)
    if (u.format == format && u.id == adUnitId) return u;
  Unit unit;
  unit.id = adUnitId;
  unit.format = format;
  _units.push_back(std::move(unit));
  return _units.back();
}

// Unlike UnitFor this never adds a unit, so const queries leave the list as it is.
const AdMediation::Unit* AdMediation::FindUnit(AdFormat format, const std::string& adUnitId) const {
  for (const Unit& u : _units)
    if (u.format == format && u.id == adUnitId) return &u;
  return nullptr;
}

AdUnitState AdMediation::UnitState(AdFormat format, const std::string& adUnitId) const {
  const Unit* u = FindUnit(format, adUnitId);
  // An id nobody has used yet reads as Created.
  return u ? u->state : AdUnitState::Created;
}

std::string AdMediation::EventName(AdFormat format, std::string_view event) const {
  return std::string(FormatName(format)) + "." + std::string(event);
}

Json AdMediation::AdJson(const AdInfo& ad) {
  // The ad unit id goes into the journal masked; listeners get the full one.
  return Json{{"adUnitId", MaskedId(ad.adUnitId)}, {"networkName", ad.networkName},
              {"networkPlacement", ad.networkPlacement}, {"placement", ad.placement},
              {"creativeId", ad.creativeId}, {"revenue", ad.revenue}};
}

Json AdMediation::ErrorJson(const AdErrorInfo& error) {
  return Json{{"code", static_cast<int>(error.code)}, {"message", error.message}};
}

// ---- initialisation and privacy ----------------------------------------------------------

void AdMediation::SetSdkKey(const std::string& key) {
  _sdkKey = key;
  // The journal sees only the masked key.
  Journal("SetSdkKey", {{"key", SdkJournal::Mask(key)}});
}

void AdMediation::SetUserId(const std::string& userId) {
  _userId = userId;
  Journal("SetUserId", {{"userId", SdkJournal::Mask(userId)}});
}

void AdMediation::SetVerboseLogging(bool on) {
  _verbose = on;
  Journal("SetVerboseLogging", {{"on", on}});
}

void AdMediation::InitializeSdk() {
  Journal("InitializeSdk");
  // One start is enough: calls made while initialising or afterwards are journaled and otherwise
  // ignored.
  if (_initState != InitState::NotStarted) {
    Verbose("InitializeSdk called again; ignored");
    return;
  }
  if (_sdkKey.empty()) {
    engine::log::Error("[AdMediation] no SDK key set; the SDK does not start");
    Journal("sdk.initFailed", {{"reason", "no SDK key"}});
    // The state stays NotStarted, so a call after SetSdkKey can still succeed.
    return;
  }
  _initState = InitState::Initialising;
  After(_settings.initLatency, [this] { CompleteInitialisation(); });
}

void AdMediation::CompleteInitialisation() {
  // State and configuration are in place before the event fires, so a listener can start loading
  // ads straight away.
  _initState = InitState::Initialised;
  _configuration.consentDialogState = _settings.consentDialogState;
  _configuration.countryCode = _settings.countryCode;
  Journal("sdk.initialized", {{"consentDialogState", static_cast<int>(_configuration.consentDialogState)},
                              {"countryCode", _configuration.countryCode}});
  Verbose("initialised (country " + _configuration.countryCode + ")");
  onSdkInitialized.Invoke(_configuration);
}

void AdMediation::SetHasUserConsent(bool consent) {
  // Stored as 1 or 0, leaving negative values to mean that no choice was made.
  _consent = consent ? 1 : 0;
  Journal("SetHasUserConsent", {{"consent", consent}});
}

void AdMediation::SetIsAgeRestrictedUser(bool restricted) {
  _ageRestricted = restricted ? 1 : 0;
  Journal("SetIsAgeRestrictedUser", {{"restricted", restricted}});
}

// ---- interstitials and rewarded videos ----------------------------------------------------

void AdMediation::LoadInterstitial(const std::string& adUnitId) { LoadFullscreen(AdFormat::Interstitial, adUnitId); }
bool AdMediation::IsInterstitialReady(const std::string& adUnitId) {
  return IsFullscreenReady(AdFormat::Interstitial, adUnitId);
}
void AdMediation::ShowInterstitial(const std::string& adUnitId) { ShowFullscreen(AdFormat::Interstitial, adUnitId); }
void AdMediation::LoadRewardedAd(const std::string& adUnitId) { LoadFullscreen(AdFormat::Rewarded, adUnitId); }
bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) { return IsFullscreenReady(AdFormat::Rewarded, adUnitId); }
void AdMediation::ShowRewardedAd(const std::string& adUnitId) { ShowFullscreen(AdFormat::Rewarded, adUnitId); }

// Starts a load for an interstitial or rewarded unit. The result arrives through the loaded or
// loadFailed event in a later Update, never during this call.
void AdMediation::LoadFullscreen(AdFormat format, const std::string& adUnitId) {
  const std::string call = format == AdFormat::Rewarded ? "LoadRewardedAd" : "LoadInterstitial";
  Journal(call, {{"adUnitId", MaskedId(adUnitId)}});
  if (!IsInitialized()) {
    // The failure waits a frame too, so a listener that retries at once does so from Update
    // instead of recursing into this function.
    After(0, [this, format, adUnitId] {
      const AdErrorInfo error{AdErrorCode::NotInitialised, "the SDK is not initialised"};
      Journal(EventName(format, "loadFailed"), {{"adUnitId", MaskedId(adUnitId)}, {"error", ErrorJson(error)}});
      EventsOf(format).loadFailed.Invoke(adUnitId, error);
    });
    return;
  }
  Unit& unit = UnitFor(format, adUnitId);
  // A unit holds one ad at a time, so a load is refused while one is on its way, waiting or on
  // screen. After NoFill or Hidden a new load is accepted.
  if (unit.state == AdUnitState::Loading || unit.state == AdUnitState::Ready || unit.state == AdUnitState::Showing ||
      unit.state == AdUnitState::Shown) {
    Verbose(std::string(FormatName(format)) + " " + MaskedId(adUnitId) + ": load ignored while " +
            std::string(StateName(unit.state)));
    return;
  }
  unit.state = AdUnitState::Loading;
  After(FormatSettings(format).loadLatency, [this, format, adUnitId] { FinishFullscreenLoad(format, adUnitId); });
}

// Ends a load with one draw against the fill rate: either NoFill and loadFailed, or a fresh ad,
// Ready and loaded.
void AdMediation::FinishFullscreenLoad(AdFormat format, const std::string& adUnitId) {
  Unit& unit = UnitFor(format, adUnitId);
  if (!Chance(FormatSettings(format).fillRate)) {
    unit.state = AdUnitState::NoFill;
    unit.hasAd = false;
    const AdErrorInfo error{AdErrorCode::NoFill, "no fill"};
    Journal(EventName(format, "loadFailed"), {{"adUnitId", MaskedId(adUnitId)}, {"error", ErrorJson(error)}});
    Verbose(std::string(FormatName(format)) + " " + MaskedId(adUnitId) + ": no fill");
    EventsOf(format).loadFailed.Invoke(adUnitId, error);
    return;
  }
  unit.ad = DrawAd(unit);
  unit.hasAd = true;
  unit.state = AdUnitState::Ready;
  // Listeners get a copy, since they may call back and change the unit while the event runs. The
  // unit is already Ready, so they may show the ad at once.
  const AdInfo ad = unit.ad;
  Journal(EventName(format, "loaded"), {{"ad", AdJson(ad)}});
  Verbose(std::string(FormatName(format)) + " " + MaskedId(adUnitId) + ": loaded from " + ad.networkName);
  EventsOf(format).loaded.Invoke(adUnitId, ad);
}

// Games tend to poll this, so for a known unit only a changed answer is journaled: answers of
// false, false, true, true add at most two entries. An id without a unit has nowhere to remember
// the last answer, so each such query is written.
bool AdMediation::IsFullscreenReady(AdFormat format, const std::string& adUnitId) {
  const Unit* found = FindUnit(format, adUnitId);
  const bool ready = IsInitialized() && found && found->state == AdUnitState::Ready;
  if (found) {
    Unit& unit = UnitFor(format, adUnitId);
    if (unit.journaledReady == static_cast<int>(ready)) return ready;
    unit.journaledReady = ready;
  }
  Journal(format == AdFormat::Rewarded ? "IsRewardedAdReady" : "IsInterstitialReady",
          {{"adUnitId", MaskedId(adUnitId)}, {"ready", ready}});
  return ready;
}

// Checks in turn that the SDK is initialised, that the unit is ready and that the screen is free,
// then draws against the display failure rate. Each refusal goes through FailDisplay and so
// reaches listeners a frame later or more.
void AdMediation::ShowFullscreen(AdFormat format, const std::string& adUnitId) {
  Journal(format == AdFormat::Rewarded ? "ShowRewardedAd" : "ShowInterstitial", {{"adUnitId", MaskedId(adUnitId)}});
  const Unit* found = FindUnit(format, adUnitId);
  if (!IsInitialized()) return FailDisplay(format, adUnitId, {AdErrorCode::NotInitialised, "the SDK is not initialised"}, {});
  // The event carries the unit's most recent ad if there is a unit, and an empty one otherwise.
  if (!found || found->state != AdUnitState::Ready)
    return FailDisplay(format, adUnitId, {AdErrorCode::NotReady, "no ad is ready"}, found ? found->ad : AdInfo{});
  // The refused unit stays Ready, so its ad can be shown once the other one has closed.
  if (_visibleView) return FailDisplay(format, adUnitId, {AdErrorCode::DisplayFailed, "another ad is on screen"}, found->ad);
  Unit& unit = UnitFor(format, adUnitId);
  // Matches neither true nor false, so the next readiness query is journaled whatever its answer.
  unit.journaledReady = -1;
  if (Chance(FormatSettings(format).displayFailureRate)) {
    // The ad is spent: the next show needs a new load.
    unit.state = AdUnitState::Created;
    // Only the flag is cleared: the ad's details remain for the event.
    unit.hasAd = false;
    return FailDisplay(format, adUnitId, {AdErrorCode::DisplayFailed, "the ad could not be displayed"}, unit.ad);
  }
  unit.state = AdUnitState::Showing;
  engine::GameObject* object = scene()->CreateGameObject("FullscreenAd", &transform());
  auto* view = object->AddComponent<FullscreenAdView>();
  const AdFormatSettings& f = FormatSettings(format);
  // The view may outlive this component (it is a child object): its calls check first.
  const engine::Ref<AdMediation> self(this);
  view->Build({.format = format, .ad = unit.ad, .duration = f.duration, .closableAfter = f.closableAfter},
              {.clicked = [self, format, adUnitId] { if (self) self->ReportClicked(format, adUnitId); },
               .completed =
                   [self, format, adUnitId] {
                     if (!self) return;
                     // The reward is granted only in the Shown state, so an ad that completes
                     // before its displayed report must make that report first.
                     self->ReportDisplayed(format, adUnitId);
                     if (format == AdFormat::Rewarded) self->ReportRewardEarned(adUnitId);
                   },
               .closed = [self, format, adUnitId] { if (self) self->CloseFullscreen(format, adUnitId); }});
  _visibleView = view;
  Verbose(std::string(FormatName(format)) + " " + MaskedId(adUnitId) + ": showing " + unit.ad.networkName);
  // Normally this makes the displayed report. If a click, completion or close got there first, the
  // state is no longer Showing and the call does nothing.
  After(0, [this, format, adUnitId] { ReportDisplayed(format, adUnitId); });
}

void AdMediation::FailDisplay(AdFormat format, const std::string& adUnitId, AdErrorInfo error, AdInfo ad) {
  // Everything is captured by value because the action runs after the caller's arguments are gone.
  After(0, [this, format, adUnitId, error, ad] {
    Journal(EventName(format, "displayFailed"), {{"adUnitId", MaskedId(adUnitId)}, {"error", ErrorJson(error)}});
    Verbose(std::string(FormatName(format)) + " " + MaskedId(adUnitId) + ": display failed (" + error.message + ")");
    EventsOf(format).displayFailed.Invoke(adUnitId, error, ad);
  });
}

// Reported once per show: on the frame after the show, or earlier when the ad is closed or
// completes first, so listeners always see displayed before hidden.
void AdMediation::ReportDisplayed(AdFormat format, const std::string& adUnitId) {
  Unit& unit = UnitFor(format, adUnitId);
  if (unit.state != AdUnitState::Showing) return;
  // Leaving Showing before the events fire keeps a listener that re-enters from causing a second
  // displayed or revenuePaid.
  unit.state = AdUnitState::Shown;
  const AdInfo ad = unit.ad;
  Journal(EventName(format, "displayed"), {{"ad", AdJson(ad)}});
  EventsOf(format).displayed.Invoke(adUnitId, ad);
  Journal(EventName(format, "revenuePaid"), {{"ad", AdJson(ad)}});
  EventsOf(format).revenuePaid.Invoke(adUnitId, ad);
}

void AdMediation::ReportClicked(AdFormat format, const std::string& adUnitId) {
  // A click on the very first frame would otherwise reach listeners ahead of displayed.
  ReportDisplayed(format, adUnitId);
  const AdInfo ad = UnitFor(format, adUnitId).ad;
  Journal(EventName(format, "clicked"), {{"ad", AdJson(ad)}});
  EventsOf(format).clicked.Invoke(adUnitId, ad);
}

void AdMediation::ReportRewardEarned(const std::string& adUnitId) {
  const Unit& unit = UnitFor(AdFormat::Rewarded, adUnitId);
  // A completion that comes after the ad was closed finds the unit Hidden and earns nothing.
  if (unit.state != AdUnitState::Shown) return;
  const AdInfo ad = unit.ad;
  Journal(EventName(AdFormat::Rewarded, "rewardReceived"), {{"ad", AdJson(ad)}});
  Verbose("rewarded " + MaskedId(adUnitId) + ": reward earned");
  rewardedEvents.rewardReceived.Invoke(adUnitId, ad);
}

// Takes the ad off screen and reports hidden last. By then the view is released and the unit is
// Hidden, so a listener can load this unit again or show another ready one straight away.
void AdMediation::CloseFullscreen(AdFormat format, const std::string& adUnitId) {
  ReportDisplayed(format, adUnitId);
  if (FullscreenAdView* view = _visibleView.Get()) scene()->Destroy(&view->gameObject());
  _visibleView.Reset();
  Unit& unit = UnitFor(format, adUnitId);
  unit.state = AdUnitState::Hidden;
  unit.hasAd = false;
  const AdInfo ad = unit.ad;
  Journal(EventName(format, "hidden"), {{"ad", AdJson(ad)}});
  Verbose(std::string(FormatName(format)) + " " + MaskedId(adUnitId) + ": hidden");
  EventsOf(format).hidden.Invoke(adUnitId, ad);
}

// ---- banner -------------------------------------------------------------------------------

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Journal("CreateBanner", {{"adUnitId", MaskedId(adUnitId)}, {"position", PositionName(position)}});
  Unit& unit = UnitFor(AdFormat::Banner, adUnitId);
  // A unit keeps one banner view, so creating it again changes nothing, its position included.
  if (unit.view) return;
  engine::GameObject* object = scene()->CreateGameObject("Banner", &transform());
  auto* view = object->AddComponent<BannerAdView>();
  // The click handler looks the unit up when it is pressed, so it reports the ad showing then, and
  // it stays silent before the first fill or once this component is gone.
  view->Build(position, [self = engine::Ref<AdMediation>(this), adUnitId] {
    const Unit* u = self ? self->FindUnit(AdFormat::Banner, adUnitId) : nullptr;
    if (!u || !u->hasAd) return;
    const AdInfo ad = u->ad;
    self->Journal(self->EventName(AdFormat::Banner, "clicked"), {{"ad", AdJson(ad)}});
    self->bannerEvents.clicked.Invoke(adUnitId, ad);
  });
  // The banner stays invisible until ShowBanner, though loading starts right away.
  object->SetActive(false);
  unit.view = view;
  LoadBanner(adUnitId);
}

void AdMediation::LoadBanner(const std::string& adUnitId) {
  if (!IsInitialized()) {
    // Before initialisation the banner simply asks again after each refresh interval, so it may be
    // created ahead of InitializeSdk.
    After(_settings.banner.refreshInterval, [this, adUnitId] { LoadBanner(adUnitId); });
    return;
  }
  UnitFor(AdFormat::Banner, adUnitId).state = AdUnitState::Loading;
  After(_settings.banner.loadLatency, [this, adUnitId] { FinishBannerLoad(adUnitId); });
}

void AdMediation::FinishBannerLoad(const std::string& adUnitId) {
  Unit& unit = UnitFor(AdFormat::Banner, adUnitId);
  // Banners retry and refresh on their own, forever.
  After(_settings.banner.refreshInterval, [this, adUnitId] { LoadBanner(adUnitId); });
  if (!Chance(_settings.banner.fillRate)) {
    // hasAd is left alone, so an ad from an earlier load stays in the view and can still be
    // clicked.
    unit.state = AdUnitState::NoFill;
    const AdErrorInfo error{AdErrorCode::NoFill, "no fill"};
    Journal(EventName(AdFormat::Banner, "loadFailed"), {{"adUnitId", MaskedId(adUnitId)}, {"error", ErrorJson(error)}});
    bannerEvents.loadFailed.Invoke(adUnitId, error);
    return;
  }
  unit.ad = DrawAd(unit);
  unit.hasAd = true;
  // Each new ad may pay once, even if the banner has been on screen all along.
  unit.paid = false;
  unit.state = AdUnitState::Ready;
  if (unit.view) unit.view->ShowAd(unit.ad);
  const AdInfo ad = unit.ad;
  Journal(EventName(AdFormat::Banner, "loaded"), {{"ad", AdJson(ad)}});
  bannerEvents.loaded.Invoke(adUnitId, ad);
  // The unit is looked up again because loaded listeners have run in between. If one of them
  // showed the banner, the ad is already paid and this does nothing.
  PayBannerIfShown(UnitFor(AdFormat::Banner, adUnitId));
}

// Revenue needs both a loaded ad and a visible banner, and either can come first. Loading and
// showing therefore both end here, and the later of the two pays; the paid flag keeps repeated
// hiding and showing from paying again.
void AdMediation::PayBannerIfShown(Unit& unit) {
  if (!unit.shown || !unit.hasAd || unit.paid) return;
  unit.paid = true;
  unit.state = AdUnitState::Shown;
  const AdInfo ad = unit.ad;
  // The id is copied along with the ad so that the event does not depend on the unit while
  // listeners run.
  const std::string id = unit.id;
  Journal(EventName(AdFormat::Banner, "revenuePaid"), {{"ad", AdJson(ad)}});
  bannerEvents.revenuePaid.Invoke(id, ad);
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
  Journal("ShowBanner", {{"adUnitId", MaskedId(adUnitId)}});
  Unit& unit = UnitFor(AdFormat::Banner, adUnitId);
  if (!unit.view) {
    Verbose("banner " + MaskedId(adUnitId) + ": ShowBanner before CreateBanner; ignored");
    return;
  }
  unit.shown = true;
  unit.view->gameObject().SetActive(true);
  // Pays for an ad that loaded while the banner was hidden.
  PayBannerIfShown(unit);
}

void AdMediation::HideBanner(const std::string& adUnitId) {
  Journal("HideBanner", {{"adUnitId", MaskedId(adUnitId)}});
  Unit& unit = UnitFor(AdFormat::Banner, adUnitId);
  // Only visibility changes: the refresh cycle goes on, and an ad that loads meanwhile pays when
  // the banner is next shown.
  unit.shown = false;
  if (unit.view) unit.view->gameObject().SetActive(false);
}

bool AdMediation::IsBannerShown(const std::string& adUnitId) const {
  const Unit* u = FindUnit(AdFormat::Banner, adUnitId);
  // The flag alone is not enough: the view must still exist too.
  return u && u->shown && u->view;
}

BannerAdView* AdMediation::bannerView(const std::string& adUnitId) const {
  const Unit* u = FindUnit(AdFormat::Banner, adUnitId);
  return u ? u->view.Get() : nullptr;
}

// ---- mediation debugger -------------------------------------------------------------------

void AdMediation::ShowMediationDebugger() {
  Journal("ShowMediationDebugger");
  // One debugger at a time; while it is open, Update replaces its lines each frame.
  if (_debugger) return;
  engine::GameObject* object = scene()->CreateGameObject("MediationDebugger", &transform());
  auto* view = object->AddComponent<MediationDebuggerView>();
  view->Build();
  view->SetLines(DebuggerLines());
  _debugger = view;
}

// Describes the current state as text, one line per setting and then one per ad unit. The key
// appears only as its length, the user id only as set or not, and ad unit ids masked, so the
// screen does not reveal them in full.
std::vector<std::string> AdMediation::DebuggerLines() const {
  std::vector<std::string> lines;
  const char* init = _initState == InitState::Initialised   ? "initialised"
                     : _initState == InitState::Initialising ? "initialising"
                                                             : "not started";
  lines.push_back(std::string("SDK: ") + init);
  lines.push_back(_sdkKey.empty() ? "SDK key: missing" : "SDK key: set (" + std::to_string(_sdkKey.size()) + " characters)");
  lines.push_back(std::string("User id: ") + (_userId.empty() ? "not set" : "set"));
  lines.push_back("Country: " + (_configuration.countryCode.empty() ? std::string("-") : _configuration.countryCode));
  lines.push_back("Consent rules: " + std::string(ConsentRulesText(_configuration.consentDialogState)));
  lines.push_back("User consent: " + std::string(TriState(_consent, "granted", "refused")));
  lines.push_back("Age restricted: " + std::string(TriState(_ageRestricted, "yes", "no")));
  lines.push_back(std::string("Verbose logging: ") + (_verbose ? "on" : "off"));
  lines.push_back("Ad units: " + std::to_string(_units.size()));
  for (const Unit& u : _units) {
    std::string line = "  " + std::string(FormatName(u.format)) + " " + MaskedId(u.id) + ": " +
                       std::string(StateName(u.state));
    // Network and revenue are listed only while the unit holds an ad, since the details of a spent
    // one stay in the unit.
    if (u.hasAd) line += " (" + u.ad.networkName + ", " + Dollars(u.ad.revenue) + ")";
    if (u.format == AdFormat::Banner) line += u.shown ? ", shown" : ", hidden";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace sdk
