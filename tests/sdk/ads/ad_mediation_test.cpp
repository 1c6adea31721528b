#include <gtest/gtest.h>
#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "sdk/ads/banner_ad_view.h"
#include "sdk/ads/fullscreen_ad_view.h"
#include "sdk/ads/mediation_debugger_view.h"
#include "tests/sdk/ads/ad_mediation_fixture.h"
#include "tests/support/test_backends.h"

namespace sdk::testing {
namespace {

// Counts what one full-screen format reports.
struct FullscreenLog {
  // The counters tell how often an event came, while order tells in which sequence; a test needs
  // the second to notice, say, revenue reported before displayed.
  int loaded = 0, loadFailed = 0, displayed = 0, displayFailed = 0, clicked = 0, revenue = 0, hidden = 0, rewards = 0;
  std::vector<std::string> order;
  // Load and display failures share this list, so the last element is the latest failure of either
  // kind.
  std::vector<AdErrorInfo> errors;
  std::vector<AdInfo> paid;

  // The handlers hold a pointer to this log, so it must stay alive, and at the same address, for
  // as long as the events can still fire.
  void Listen(AdMediation::FullscreenEvents& events) {
    events.loaded.Add([this](std::string, AdInfo) { ++loaded, order.push_back("loaded"); });
    events.loadFailed.Add([this](std::string, AdErrorInfo e) { ++loadFailed, errors.push_back(e), order.push_back("loadFailed"); });
    events.displayed.Add([this](std::string, AdInfo) { ++displayed, order.push_back("displayed"); });
    events.displayFailed.Add([this](std::string, AdErrorInfo e, AdInfo) {
      ++displayFailed, errors.push_back(e), order.push_back("displayFailed");
    });
    events.clicked.Add([this](std::string, AdInfo) { ++clicked, order.push_back("clicked"); });
    events.revenuePaid.Add([this](std::string, AdInfo ad) { ++revenue, paid.push_back(ad), order.push_back("revenue"); });
    events.hidden.Add([this](std::string, AdInfo) { ++hidden, order.push_back("hidden"); });
    events.rewardReceived.Add([this](std::string, AdInfo) { ++rewards, order.push_back("reward"); });
  }
};

TEST_F(AdMediationFixture, InitialisesAfterItsLatencyWithTheConfiguredRecord) {
  AdMediationSettings s = SureSettings();
  s.consentDialogState = ConsentDialogState::Applies;
  s.countryCode = "DE";
  std::vector<SdkConfiguration> delivered;
  ads->onSdkInitialized.Add([&](SdkConfiguration c) { delivered.push_back(c); });
  ads->Configure(s);
  ads->SetSdkKey(kSdkKey);
  ads->InitializeSdk();
  ads->InitializeSdk();  // a second start changes nothing

  // SureSettings has an initLatency of 0.5 s: at 0.45 s nothing may have happened, and at 0.55 s
  // the start must be complete.
  platform.RunFor(0.45);
  EXPECT_FALSE(ads->IsInitialized());
  EXPECT_TRUE(delivered.empty());
  platform.RunFor(0.1);
  ASSERT_TRUE(ads->IsInitialized());
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].consentDialogState, ConsentDialogState::Applies);
  EXPECT_EQ(delivered[0].countryCode, "DE");
  EXPECT_EQ(ads->GetSdkConfiguration().countryCode, "DE");
  // Two more seconds leave room for a second delivery, which the repeated InitializeSdk call would
  // cause if it queued another start.
  platform.RunFor(2);
  EXPECT_EQ(delivered.size(), 1u);
  const std::vector<JournalEntry> journal = Journal();
  ASSERT_FALSE(journal.empty());
  // Configure was called first but the journal opens with SetSdkKey, so configuring leaves no
  // entry. The key itself is replaced by a marker.
  EXPECT_EQ(journal.front().operation, "SetSdkKey");
  EXPECT_EQ(journal.front().sdk, "ads");
  EXPECT_EQ(journal.front().arguments, (nlohmann::json{{"key", "<set>"}}));
  EXPECT_EQ(journal.back().operation, "sdk.initialized");
  EXPECT_GE(journal.back().time, 0.5) << "stamped with game time";
  // The journal records calls as well as results: both InitializeSdk calls are there, but only one
  // of them led to an initialisation.
  EXPECT_EQ(JournalCount("InitializeSdk"), 2);
  EXPECT_EQ(JournalCount("sdk.initialized"), 1);
}

TEST_F(AdMediationFixture, WithoutAKeyTheSdkNeverStartsAndLoadsFail) {
  engine::LogCapture logs;
  FullscreenLog interstitial;
  interstitial.Listen(ads->interstitialEvents);
  ads->Configure(SureSettings());
  ads->InitializeSdk();
  ads->LoadInterstitial(kInterstitialId);
  // Ten times the 0.5 s start latency, so a start that was merely late would be seen.
  platform.RunFor(5);
  EXPECT_FALSE(ads->IsInitialized());
  EXPECT_EQ(logs.Count("[AdMediation] no SDK key set"), 1);
  // The load is not dropped or kept waiting: the caller gets a single failure whose code tells it
  // that the SDK was not started.
  ASSERT_EQ(interstitial.loadFailed, 1);
  EXPECT_EQ(interstitial.errors[0].code, AdErrorCode::NotInitialised);
}

TEST_F(AdMediationFixture, LoadsAnswerAfterTheLatencyWithTheConfiguredFill) {
  struct Case {
    float fillRate;
    int loaded, loadFailed;
    AdUnitState state;
  };
  // Fill rates of 1 and 0 take chance out of the draw, so each case has one possible outcome. Each
  // case also builds its own engine and SDK, apart from the fixture's, to start with no loaded
  // unit.
  for (const Case& c : {Case{1, 1, 0, AdUnitState::Ready}, Case{0, 0, 1, AdUnitState::NoFill}}) {
    SCOPED_TRACE(c.fillRate);
    engine::Engine e{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 3})};
    platform::HeadlessPlatform p{e};
    auto* sdk = e.scene().CreateGameObject("Sdk")->AddComponent<AdMediation>();
    AdMediationSettings s = SureSettings();
    s.interstitial.fillRate = c.fillRate;
    s.interstitial.loadLatency = 1.5f;
    sdk->Configure(s);
    sdk->SetSdkKey(kSdkKey);
    sdk->InitializeSdk();
    // Past the 0.5 s start latency, so the load below is accepted.
    p.RunFor(0.6);
    FullscreenLog log;
    log.Listen(sdk->interstitialEvents);
    sdk->LoadInterstitial(kInterstitialId);
    sdk->LoadInterstitial(kInterstitialId);  // already loading: one answer
    EXPECT_EQ(sdk->UnitState(AdFormat::Interstitial, kInterstitialId), AdUnitState::Loading);
    // Brackets the 1.5 s load latency: at 1.45 s there is no answer of either kind, at 1.55 s
    // exactly one.
    p.RunFor(1.45);
    EXPECT_EQ(log.loaded + log.loadFailed, 0);
    EXPECT_FALSE(sdk->IsInterstitialReady(kInterstitialId));
    p.RunFor(0.1);
    EXPECT_EQ(log.loaded, c.loaded);
    EXPECT_EQ(log.loadFailed, c.loadFailed);
    EXPECT_EQ(sdk->UnitState(AdFormat::Interstitial, kInterstitialId), c.state);
    EXPECT_EQ(sdk->IsInterstitialReady(kInterstitialId), c.loaded == 1);
  }
}

// The handlers below form a loop that runs by itself once the first load is made. A failed load
// asks again; a filled one is shown, closed as soon as it is displayed, and then asked for again.
// Each round is thus one new draw against the fill rate of 0.3.
TEST_F(AdMediationFixture, FillRateHoldsOverManyLoads) {
  AdMediationSettings s = SureSettings();
  s.rewarded.fillRate = 0.3f;
  Start(s);
  int filled = 0;
  ads->rewardedEvents.loaded.Add([&](std::string, AdInfo) { ++filled; });
  ads->rewardedEvents.loadFailed.Add([&](std::string, AdErrorInfo) { ads->LoadRewardedAd(kRewardedId); });
  ads->rewardedEvents.loaded.Add([&](std::string, AdInfo) {
    // Spend the ad so that the next load is a new draw.
    ads->ShowRewardedAd(kRewardedId);
  });
  ads->rewardedEvents.displayed.Add([&](std::string, AdInfo) {
    // Possible at once because SureSettings sets closableAfter to 0 for rewarded ads; with a delay
    // the loop would stall on the first ad.
    ads->visibleAd()->closeButton()->Press();
    ads->LoadRewardedAd(kRewardedId);
  });
  ads->LoadRewardedAd(kRewardedId);
  platform.RunFor(400);  // about 400 / 1 s loads
  const int loads = JournalCount("LoadRewardedAd");
  // Makes sure the loop kept turning, as a ratio over a handful of loads would say little.
  ASSERT_GT(loads, 150);
  // Over 400 draws at 0.3 the standard deviation is about 0.023, so 0.08 leaves more than three of
  // them on either side. The settings also fix the SDK's seed at 11.
  EXPECT_NEAR(static_cast<double>(filled) / loads, 0.3, 0.08);
}

TEST_F(AdMediationFixture, InterstitialPlaysInRealTimeWhileTheGameIsFrozen) {
  Start(SureSettings());
  FullscreenLog log;
  log.Listen(ads->interstitialEvents);
  ads->LoadInterstitial(kInterstitialId);
  platform.RunFor(1.05);
  ASSERT_TRUE(ads->IsInterstitialReady(kInterstitialId));
  // From here game time stands still, so everything that still moves in the ad must run on
  // unscaled time.
  engine.time().SetTimeScale(0);
  const double gameTime = engine.time().time();

  ads->ShowInterstitial(kInterstitialId);
  // The view exists as soon as the show call returns, though its displayed event waits for a
  // frame.
  FullscreenAdView* view = ads->visibleAd();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(log.displayed, 0) << "displayed is reported on the next frame";
  // Showing uses the ad up straight away, not when it is closed.
  EXPECT_FALSE(ads->IsInterstitialReady(kInterstitialId));
  platform.Step();
  EXPECT_EQ(log.displayed, 1);
  ASSERT_EQ(log.revenue, 1);
  // The bounds are the revenueMin and revenueMax that SureSettings gives the interstitial.
  EXPECT_GE(log.paid[0].revenue, 0.004);
  EXPECT_LE(log.paid[0].revenue, 0.03);
  EXPECT_EQ(log.paid[0].adUnitId, kInterstitialId);
  EXPECT_FALSE(log.paid[0].networkName.empty());
  EXPECT_FALSE(log.paid[0].creativeId.empty());
  EXPECT_FALSE(view->closeButton()->gameObject().activeSelf()) << "not closable before 2 s";
  // One frame into a 4 s ad a little under 4 s is left, and the text still says 4.
  EXPECT_EQ(view->countdownText(), "Ad ends in 4 s");

  Press(view->creativeButton());
  EXPECT_EQ(log.clicked, 1);
  // Together with the frames already run this passes the 2 s closableAfter, so the close button
  // must now be active.
  platform.RunFor(2);
  ASSERT_TRUE(view->closeButton()->gameObject().activeSelf());
  Press(view->closeButton());
  EXPECT_EQ(log.hidden, 1);
  // The hidden event comes with the click, but the view is checked for removal only after another
  // frame.
  platform.Step();
  EXPECT_EQ(ads->visibleAd(), nullptr);
  EXPECT_EQ(ads->UnitState(AdFormat::Interstitial, kInterstitialId), AdUnitState::Hidden);
  EXPECT_FALSE(ads->IsInterstitialReady(kInterstitialId)) << "an ad is shown once";
  EXPECT_EQ(log.order, (std::vector<std::string>{"loaded", "displayed", "revenue", "clicked", "hidden"}));
  // Exact equality is intended: with a time scale of 0 each frame adds nothing at all to game
  // time.
  EXPECT_EQ(engine.time().time(), gameTime) << "the ad ran while game time stood still";
}

TEST_F(AdMediationFixture, RewardedVideoGrantsOnlyWhenPlayedToItsEnd) {
  struct Case {
    double watchSeconds;
    int rewards;
  };
  // The video lasts 10 s. Leaving after 3.5 s earns nothing and leaves about 6.5 s, shown as 7;
  // 10.1 s takes it past the end.
  for (const Case& c : {Case{3.5, 0}, Case{10.1, 1}}) {
    SCOPED_TRACE(c.watchSeconds);
    FullscreenLog log;
    log.Listen(ads->rewardedEvents);
    // Only the first pass starts the SDK. The second goes on with the same one, which also shows
    // that a unit can be loaded and shown again after it was closed.
    if (!ads->IsInitialized()) Start(SureSettings());
    ads->LoadRewardedAd(kRewardedId);
    platform.RunFor(1.05);
    ads->ShowRewardedAd(kRewardedId);
    FullscreenAdView* view = ads->visibleAd();
    ASSERT_NE(view, nullptr);
    platform.RunFor(c.watchSeconds);
    EXPECT_EQ(view->countdownText(), c.rewards ? "Reward earned" : "Reward in 7 s");
    // The ad stays on screen after its end until it is closed, so the button is there to press in
    // both cases.
    Press(view->closeButton());
    EXPECT_EQ(log.rewards, c.rewards);
    EXPECT_EQ(log.hidden, 1);
    // The handlers point into this pass's log, which dies at the closing brace. Every event that
    // Listen subscribed to has to be emptied, or the next pass would write into a destroyed
    // object.
    ads->rewardedEvents.displayed.RemoveAll();
    ads->rewardedEvents.hidden.RemoveAll();
    ads->rewardedEvents.rewardReceived.RemoveAll();
    ads->rewardedEvents.loaded.RemoveAll();
    ads->rewardedEvents.revenuePaid.RemoveAll();
    ads->rewardedEvents.clicked.RemoveAll();
    ads->rewardedEvents.loadFailed.RemoveAll();
    ads->rewardedEvents.displayFailed.RemoveAll();
  }
}

// Closed on the very frame the video would have reached its end: the close wins.
TEST(AdMediationRewardTest, ClosingOnTheLastFrameGrantsNothing) {
  engine::Engine e{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 2})};
  // 0.25 is an exact binary fraction, so counting down from 10 s builds up no rounding error and
  // the equality check on 0.5 below can hold.
  platform::HeadlessPlatform p{e, {.frameSeconds = 0.25}};  // exact frame times
  auto* sdk = e.scene().CreateGameObject("Sdk")->AddComponent<AdMediation>();
  AdMediationSettings s = AdMediationFixture::SureSettings();
  s.rewarded.duration = 10;
  sdk->Configure(s);
  sdk->SetSdkKey(kSdkKey);
  sdk->InitializeSdk();
  p.RunFor(1);
  sdk->LoadRewardedAd(kRewardedId);
  p.RunFor(1.5);
  int rewards = 0, hidden = 0;
  sdk->rewardedEvents.rewardReceived.Add([&](std::string, AdInfo) { ++rewards; });
  sdk->rewardedEvents.hidden.Add([&](std::string, AdInfo) { ++hidden; });
  sdk->ShowRewardedAd(kRewardedId);
  FullscreenAdView* view = sdk->visibleAd();
  ASSERT_NE(view, nullptr);
  while (view->remaining() > 0.5f) p.Step();
  // 38 steps of 0.25 s bring 10 s down to 0.5 s, which is two frames before the end. The tap needs
  // exactly those two, so any other value would make the test miss the frame it is about.
  ASSERT_EQ(view->remaining(), 0.5f);
  // Down, then Up (the click) on the frame whose step would complete the video.
  const engine::Vec2 c = view->closeButton()->gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
  // Down leaves 0.25 s; Up falls on the frame that would bring it to zero, where closing and
  // finishing compete.
  p.Tap(c.x, c.y);
  EXPECT_EQ(hidden, 1);
  // Gives a reward that was only delayed the time to arrive before the count is checked.
  p.RunFor(1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdMediationFixture, FailedDisplaysReportOnceAndShowNothing) {
  enum class Setup { FailureRate, NotLoaded, AnotherOnScreen };
  struct Case {
    Setup setup;
    AdErrorCode code;
  };
  // The first case has a loaded ad whose display is bound to fail, the second has no ad at all,
  // and the third has a ready ad while a rewarded one holds the screen. The third shares its code
  // with the first, not with the second.
  for (const Case& c : {Case{Setup::FailureRate, AdErrorCode::DisplayFailed}, Case{Setup::NotLoaded, AdErrorCode::NotReady},
                        Case{Setup::AnotherOnScreen, AdErrorCode::DisplayFailed}}) {
    SCOPED_TRACE(static_cast<int>(c.setup));
    engine::Engine e{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 9})};
    platform::HeadlessPlatform p{e};
    auto* sdk = e.scene().CreateGameObject("Sdk")->AddComponent<AdMediation>();
    AdMediationSettings s = SureSettings();
    if (c.setup == Setup::FailureRate) s.interstitial.displayFailureRate = 1;
    sdk->Configure(s);
    sdk->SetSdkKey(kSdkKey);
    sdk->InitializeSdk();
    p.RunFor(0.6);
    FullscreenLog log;
    log.Listen(sdk->interstitialEvents);
    if (c.setup != Setup::NotLoaded) sdk->LoadInterstitial(kInterstitialId);
    if (c.setup == Setup::AnotherOnScreen) sdk->LoadRewardedAd(kRewardedId);
    p.RunFor(1.05);
    if (c.setup == Setup::AnotherOnScreen) sdk->ShowRewardedAd(kRewardedId);
    // Null in the first two cases and the rewarded ad's view in the third; the closing check that
    // it is unchanged therefore covers both an empty and an occupied screen.
    FullscreenAdView* before = sdk->visibleAd();

    sdk->ShowInterstitial(kInterstitialId);
    EXPECT_EQ(log.displayFailed, 0) << "reported on the next frame";
    // Long enough to catch a repeated report, yet short of the rewarded ad's 10 s, so that ad is
    // still playing at the final check.
    p.RunFor(3);
    EXPECT_EQ(log.displayFailed, 1);
    EXPECT_EQ(log.displayed, 0);
    EXPECT_EQ(log.hidden, 0);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_EQ(log.errors.back().code, c.code);
    EXPECT_EQ(sdk->visibleAd(), before);
  }
}

TEST_F(AdMediationFixture, BannerSitsAtTheBottomCentreRefreshesAndPaysPerShownAd) {
  Start(SureSettings());
  int loaded = 0, paid = 0, clicked = 0;
  ads->bannerEvents.loaded.Add([&](std::string, AdInfo) { ++loaded; });
  ads->bannerEvents.revenuePaid.Add([&](std::string, AdInfo ad) {
    ++paid;
    // SureSettings leaves the banner's revenue range at its defaults, so the bounds are read back
    // from the settings and not written out here.
    EXPECT_GE(ad.revenue, ads->settings().banner.revenueMin);
    EXPECT_LE(ad.revenue, ads->settings().banner.revenueMax);
  });
  ads->bannerEvents.clicked.Add([&](std::string, AdInfo) { ++clicked; });
  ads->CreateBanner(kBannerId, BannerPosition::BottomCenter);
  BannerAdView* view = ads->bannerView(kBannerId);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->gameObject().activeInHierarchy()) << "created hidden";
  // No load call is made for a banner: creating it starts the load, which the 1 s latency then
  // answers.
  platform.RunFor(1.05);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(paid, 0) << "a hidden banner earns nothing";

  ads->ShowBanner(kBannerId);
  // Paid within the call itself, with no frame run in between, unlike the full-screen formats,
  // whose revenue comes on a later frame.
  EXPECT_EQ(paid, 1);
  ads->ShowBanner(kBannerId);
  EXPECT_EQ(paid, 1) << "one payment per ad";
  const engine::Rect r = view->button()->gameObject().GetComponent<engine::RectTransform>()->worldRect();
  EXPECT_NEAR(r.center().x, platform.screenWidth() / 2.0f, 0.5f);
  // World y grows upwards from the bottom edge of the screen, so 0 means that the banner touches
  // that edge.
  EXPECT_NEAR(r.y, 0, 0.5f);
  // The banner's height is given in canvas units and scales with the screen: on a screen half the
  // reference height it takes half as many pixels.
  EXPECT_NEAR(r.height, BannerAdView::kHeight * platform.screenHeight() / engine::Canvas::kReferenceHeight, 0.5f);
  Press(view->button());
  EXPECT_EQ(clicked, 1);

  // Passes the 30 s refresh interval once, so one new ad is loaded; since the banner is on show,
  // that ad is paid for without another ShowBanner call.
  platform.RunFor(31);
  EXPECT_EQ(loaded, 2) << "reloaded after the refresh interval";
  EXPECT_EQ(paid, 2);
  ads->HideBanner(kBannerId);
  EXPECT_FALSE(view->gameObject().activeInHierarchy());
}

TEST_F(AdMediationFixture, MediationDebuggerListsUnitsAndStates) {
  Start(SureSettings());
  ads->LoadInterstitial(kInterstitialId);
  ads->LoadRewardedAd(kRewardedId);
  ads->SetHasUserConsent(false);
  ads->ShowMediationDebugger();
  MediationDebuggerView* panel = ads->mediationDebugger();
  ASSERT_NE(panel, nullptr);
  // The key is built from 43 + 16 + 27 characters, which makes 86: the panel gives its length in
  // place of its text.
  EXPECT_NE(panel->text().find("SDK key: set (86 characters)"), std::string::npos);
  EXPECT_NE(panel->text().find("User consent: refused"), std::string::npos);
  // Units are listed by the last four characters of their id, enough to tell them apart without
  // printing the whole.
  EXPECT_NE(panel->text().find("interstitial …a0d3"), std::string::npos) << panel->text();
  EXPECT_NE(panel->text().find("rewarded …0c7f: loading"), std::string::npos) << panel->text();
  // The panel stays open while the 1 s load completes, so its text must change without being
  // opened again.
  platform.RunFor(1.1);
  EXPECT_NE(panel->text().find("rewarded …0c7f: ready"), std::string::npos) << "kept up to date";
  EXPECT_EQ(panel->text().find(kSdkKey), std::string::npos);
  EXPECT_EQ(panel->text().find(kInterstitialId), std::string::npos);
  Press(panel->closeButton());
  platform.Step();
  EXPECT_EQ(ads->mediationDebugger(), nullptr);
}

TEST_F(AdMediationFixture, JournalAndVerboseLogNeverCarryTheKeyOrTheIds) {
  engine::LogCapture logs;
  // Set before Start so that the calls which handle the key are made with verbose logging on; this
  // also fixes the first two journal entries expected below.
  ads->SetVerboseLogging(true);
  ads->SetUserId("device-7f3e9a51-2bd4");
  Start(SureSettings());
  ads->LoadInterstitial(kInterstitialId);
  ads->LoadRewardedAd(kRewardedId);
  ads->CreateBanner(kBannerId, BannerPosition::BottomCenter);
  platform.RunFor(1.1);
  ads->ShowBanner(kBannerId);
  ads->ShowInterstitial(kInterstitialId);
  // Just past the interstitial's 2 s closableAfter, as the next line needs a close button that can
  // be pressed.
  platform.RunFor(2.1);
  Press(ads->visibleAd()->closeButton());
  ads->ShowMediationDebugger();
  platform.Step();

  const std::string journalText = JournalText();
  const std::string logText = logs.Joined();
  // Without this the searches below would pass on an empty log and prove nothing.
  EXPECT_GT(logs.Count("[AdMediation]"), 3);
  for (const std::string& secret : {kSdkKey, kInterstitialId, kRewardedId, kBannerId, std::string("device-7f3e9a51-2bd4")}) {
    EXPECT_EQ(journalText.find(secret), std::string::npos) << secret;
    EXPECT_EQ(logText.find(secret), std::string::npos) << secret;
  }
  // Every call and every event is in the journal, in order.
  std::vector<std::string> ops;
  for (const auto& entry : Journal()) ops.push_back(entry.operation);
  const std::vector<std::string> expected{"SetVerboseLogging", "SetUserId", "SetSdkKey", "InitializeSdk",
                                          "sdk.initialized", "LoadInterstitial", "LoadRewardedAd", "CreateBanner"};
  // Stops the test before ops.begin() + 8 could run past the end of a shorter list.
  ASSERT_GE(ops.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 8), expected);
  // The later entries are only counted, not placed. Each must appear exactly once, so an event
  // reported twice would fail here as well.
  for (const char* op : {"interstitial.loaded", "rewarded.loaded", "banner.loaded", "ShowBanner", "banner.revenuePaid",
                         "ShowInterstitial", "interstitial.displayed", "interstitial.revenuePaid", "interstitial.hidden",
                         "ShowMediationDebugger"})
    EXPECT_EQ(JournalCount(op), 1) << op;
}

TEST(AdMediationSettingsTest, ReadsSectionsOverDefaultsAndRefusesMistakes) {
  struct Case {
    const char* json;
    const char* error;  // "" when it reads
  };
  const Case cases[] = {
      {R"({})", ""},
      {R"({"countryCode": "IT", "interstitial": {"fillRate": 0.5}, "consentDialogState": "Applies"})", ""},
      {R"({"interstitial": {"filRate": 0.5}})", "interstitial: unknown field \"filRate\""},
      {R"({"initLatency": "fast"})", "initLatency: expected a number"},
      {R"({"rewarded": {"fillRate": 1.5}})", "rewarded: fillRate: must be in 0..1"},
      {R"({"banner": {"revenueMin": 0.5, "revenueMax": 0.1}})", "banner: revenue range"},
      {R"({"networks": []})", "networks: name at least one"},
      {R"([1, 2])", "expected an object"},
  };
  // The expected text need only occur somewhere in the message, so the wording around it may
  // change freely.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AdMediationSettings s;
    std::string error;
    const bool ok = AdMediationSettings::Read(nlohmann::json::parse(c.json), s, error);
    EXPECT_EQ(ok, std::string(c.error).empty());
    if (!ok) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      // FR is the value a default-constructed record holds.
      EXPECT_EQ(s.countryCode, "FR") << "left unchanged";
    }
  }
  AdMediationSettings s;
  std::string error;
  // Picks the second case by its position, so a case put in before it would break the checks that
  // follow.
  ASSERT_TRUE(AdMediationSettings::Read(nlohmann::json::parse(cases[1].json), s, error));
  EXPECT_EQ(s.countryCode, "IT");
  EXPECT_EQ(s.interstitial.fillRate, 0.5f);
  // The section names only fillRate, so its neighbour must keep the default and not be reset to
  // zero.
  EXPECT_EQ(s.interstitial.loadLatency, AdMediationSettings{}.interstitial.loadLatency);
  EXPECT_EQ(s.consentDialogState, ConsentDialogState::Applies);

  // The seed: null (as shipped) leaves it to the engine; a whole number is the SDK's own.
  ASSERT_TRUE(AdMediationSettings::Read(nlohmann::json::parse(R"({"seed": null})"), s, error)) << error;
  EXPECT_FALSE(s.seed.has_value());
  ASSERT_TRUE(AdMediationSettings::Read(nlohmann::json::parse(R"({"seed": 7})"), s, error)) << error;
  EXPECT_EQ(s.seed, 7u);
  // A seed of the wrong type is refused and not taken as absent, which only null expresses here.
  EXPECT_FALSE(AdMediationSettings::Read(nlohmann::json::parse(R"({"seed": "seven"})"), s, error));
}

TEST(AdMediationSettingsTest, TheShippedSectionReads) {
  std::ifstream file(std::string(SR_SOURCE_DIR "/assets/sdk/settings.json"));
  ASSERT_TRUE(file.good());
  const nlohmann::json document = nlohmann::json::parse(file);
  AdMediationSettings s;
  std::string error;
  // Reads the real settings file from the source tree, so an edit there that Read would refuse
  // fails here. A document without an ads section makes at() throw, which gtest also counts as a
  // failure.
  EXPECT_TRUE(AdMediationSettings::Read(document.at("ads"), s, error)) << error;
}

}  // namespace
}  // namespace sdk::testing
