/*
 * Runs the ads manager inside the whole services root on a simulated clock and checks when a
 * request's continuation is called. A request that returns false has already continued; one that
 * returns true keeps its continuation until the ad closes or fails to display. Preferences and
 * settings that set-up must see are written before Build, then StartAndLoad brings the SDK up.
 * Many tests next make a throwaway request and run 20 s of game time, which uses up the interval
 * between interstitials. An ad on screen freezes game time, so waits across one use frames or
 * platform time, not RunGameTime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bases/ov_game_object_extensions.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/backends/desktop/process_launcher.h"
#include "engine/web/url_opener.h"
#include "tests/gameutils/ads/ads_fixture.h"
#include "tests/support/recording_launcher.h"

namespace Orvane::GameUtils::testing {
namespace {

// Empty ids leave mediation() null, and attribution, which waits for the SDK, has not started
// after 5 s. Force does not help: the forced request also continues at once, and the rewarded one
// reports false.
TEST_F(AdsFixture, WithoutAdUnitIdsEveryRequestContinuesAtOnce) {
  engine::LogCapture logs;
  OVConfig config = Config();
  config.AndroidInterstitial = config.AndroidRewarded = config.AndroidBanner = "";
  Build(config);
  platform.RunFor(5);
  EXPECT_EQ(logs.Count("[GameUtils][CONFIG][Ads] not init"), 1);
  EXPECT_EQ(ads->mediation(), nullptr);
  EXPECT_FALSE(OVManager::instance->mmpManager()->started()) << "attribution waits for the ad SDK";

  Calls interstitial, rewarded;
  EXPECT_FALSE(ads->ShowInterstitial(interstitial.Interstitial(), -1, false));
  EXPECT_FALSE(ads->ShowInterstitial(interstitial.Interstitial(), -1, true));
  EXPECT_FALSE(ads->ShowRewarded(rewarded.Rewarded()));
  EXPECT_EQ(interstitial.count, 2);
  EXPECT_EQ(rewarded.results, std::vector<bool>{false});
  ads->HideBanner(false);
  ads->HideBanner(true);
  // The set-up line counted above ends in the same words, so 3 is that line plus the two
  // HideBanner calls.
  EXPECT_EQ(logs.Count("[Ads] not init"), 3) << "every banner call without a banner says so";
}

TEST_F(AdsFixture, InterstitialsArePacedByTheIntervalOnTheGameClock) {
  Build();
  platform.RunFor(0.3);
  Calls early;
  EXPECT_FALSE(ads->ShowInterstitial(early.Interstitial(), -1, false)) << "before the SDK has started";
  EXPECT_EQ(early.count, 1);
  StartAndLoad();
  EXPECT_TRUE(OVManager::instance->mmpManager()->started()) << "attribution starts once the ad SDK has";
  // 1.8 s have run, 0.4 s of them before the SDK started, so about 18.6 s remain. An interval
  // counted from Build would read 18.2 and miss the tolerance.
  EXPECT_NEAR(ads->delayInterstitial(), 20 - 1.5, 0.2);

  Calls tooSoon;
  EXPECT_FALSE(ads->ShowInterstitial(tooSoon.Interstitial(), -1, false));
  EXPECT_EQ(tooSoon.count, 1);
  EXPECT_TRUE(ads->IsInterstitial(true)) << "force skips the interval";

  RunGameTime(ads->delayInterstitial());
  engine.time().SetTimeScale(0.5f);  // slow motion in the game: restored after the ad
  Calls shown;
  ASSERT_TRUE(ads->ShowInterstitial(shown.Interstitial(), -1, false));
  EXPECT_EQ(shown.count, 0);
  EXPECT_TRUE(MusicPaused());
  EXPECT_FALSE(ads->iInterstitial->activeSelf()) << "no loader with delai -1";
  // Acceptance pauses the music at once, but the visible flag, the frozen clock and the
  // interstitial count are checked one frame later, when the ad is displayed.
  platform.Step();
  EXPECT_TRUE(ads->interstitialVisible);
  EXPECT_TRUE(ads->IsInterstitialOrRewardedVisible());
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_EQ(Data().GetInterstitialsNb(), 1);
  const float frozenDelay = ads->delayInterstitial();
  CloseAd();
  EXPECT_EQ(ads->delayInterstitial(), 20) << "the interval restarts when the ad closes";
  EXPECT_LE(frozenDelay, 0) << "and stood still while the ad was up";
  EXPECT_EQ(shown.count, 1);
  EXPECT_FALSE(ads->interstitialVisible);
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_FALSE(MusicPaused());

  // A break 10 s later: no ad, the game goes on at once.
  RunGameTime(10);
  Calls second;
  EXPECT_FALSE(ads->ShowInterstitial(second.Interstitial(), -1, false));
  EXPECT_EQ(second.count, 1);
  // The interval runs at the game's pace: 10 more seconds of game time are 20 s of real time.
  platform.RunFor(19);
  // 19 s at half speed are 9.5 s of game time, 19.5 with the 10 before; 1.2 s more add 0.6 and
  // pass the 20.
  EXPECT_FALSE(ads->IsInterstitial(false));
  platform.RunFor(1.2);
  EXPECT_TRUE(ads->IsInterstitial(false));
  platform.RunFor(60);
  EXPECT_EQ(shown.count, 1) << "called exactly once";
}

TEST_F(AdsFixture, NoFillContinuesAtOnceAndRetriesOnTheScaledClock) {
  nlohmann::json sdk = SureAds();
  sdk["interstitial"]["fillRate"] = 0.0;
  Build(Config(), sdk);
  StartAndLoad();
  Calls enable;
  ads->ShowInterstitial(enable.Interstitial(), -1, false);
  RunGameTime(20);
  const int loadsBefore = JournalCount("LoadInterstitial");
  Calls c;
  const float delay = ads->delayInterstitial();
  EXPECT_FALSE(ads->ShowInterstitial(c.Interstitial(), -1, false));
  EXPECT_EQ(c.count, 1);
  EXPECT_EQ(ads->delayInterstitial(), delay) << "a request without an ad leaves the interval";
  // Each retry waits 2 s of game time after a 1 s load: about 3 s per attempt.
  RunGameTime(9.1);
  EXPECT_EQ(JournalCount("LoadInterstitial") - loadsBefore, 3);
  engine.time().SetTimeScale(0);
  platform.RunFor(30);
  // Thirty more seconds at normal speed would add about ten loads; the bound leaves room for a
  // single one around the freeze.
  EXPECT_LE(JournalCount("LoadInterstitial") - loadsBefore, 4) << "a frozen game retries nothing";
}

// The request is accepted and the display fails a frame later, so what acceptance did must be
// undone: loader hidden, music resumed, continuation called. Nothing was displayed, so the
// interstitial count stays 0.
TEST_F(AdsFixture, ADisplayFailureAfterAcceptedRequestsContinuesAndResumesTheMusic) {
  nlohmann::json sdk = SureAds();
  sdk["interstitial"]["displayFailureRate"] = 1.0;
  sdk["rewarded"]["displayFailureRate"] = 1.0;
  Build(Config(), sdk);
  StartAndLoad();
  Calls enable;
  ads->ShowInterstitial(enable.Interstitial(), -1, false);
  RunGameTime(20);

  Calls interstitial;
  // A delay of 0 shows the loader, unlike -1, but does not hold the ad back.
  ASSERT_TRUE(ads->ShowInterstitial(interstitial.Interstitial(), 0, false));
  EXPECT_TRUE(ads->iInterstitial->activeSelf());
  EXPECT_TRUE(MusicPaused());
  EXPECT_EQ(interstitial.count, 0);
  platform.Step();
  EXPECT_EQ(interstitial.count, 1);
  EXPECT_FALSE(MusicPaused());
  EXPECT_FALSE(ads->iInterstitial->activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(Data().GetInterstitialsNb(), 0);

  Calls rewarded;
  platform.RunFor(1.1);  // the rewarded video is ready again after its reload
  ASSERT_TRUE(ads->ShowRewarded(rewarded.Rewarded()));
  platform.Step();
  EXPECT_EQ(rewarded.results, std::vector<bool>{false});
  EXPECT_FALSE(MusicPaused());
  platform.RunFor(10);
  EXPECT_EQ(interstitial.count, 1);
  EXPECT_EQ(rewarded.count, 1);
  EXPECT_EQ(JournalCount("LoadRewardedAd"), 2) << "loaded at set-up, then again at once after the failure";
}

// The video lasts 10 s and may be closed from the start, so 4 s earns nothing and 10.2 s earns the
// reward. The display count rises in both cases, since it does not depend on the grant. Platform
// time drives the wait, as game time stands still.
TEST_F(AdsFixture, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
  struct Case {
    double watch;
    bool granted;
  };
  Build();
  StartAndLoad();
  int displayed = 0;
  for (const Case& c : {Case{4, false}, Case{10.2, true}}) {
    SCOPED_TRACE(c.watch);
    platform.RunFor(1.1);
    engine.time().SetTimeScale(0.1f);  // the finale's slow motion
    Calls calls;
    ASSERT_TRUE(ads->ShowRewarded(calls.Rewarded()));
    platform.RunFor(c.watch);
    EXPECT_TRUE(ads->rewardedVisible);
    EXPECT_EQ(engine.time().timeScale(), 0);
    Press(VisibleAd()->closeButton());
    EXPECT_EQ(calls.results, std::vector<bool>{c.granted});
    EXPECT_FALSE(ads->rewardedVisible);
    EXPECT_EQ(engine.time().timeScale(), 0.1f);
    EXPECT_EQ(Data().GetRewardedsNb(), ++displayed);
    platform.RunFor(2);
    EXPECT_EQ(calls.count, 1);
    engine.time().SetTimeScale(1);
  }
}

TEST_F(AdsFixture, RewardedVideosIgnoreThePacingAndTheAdsSwitch) {
  // Written before Build so that the root starts with ads switched off.
  engine.prefs().SetInt(std::string(OVDataManager::ADSSHOW) + "1", 0);
  Build();
  StartAndLoad();
  EXPECT_FALSE(Sdk().IsBannerShown(kBannerId)) << "ads off: no banner";
  EXPECT_FALSE(ads->iBanner->activeSelf());
  ads->HideBanner(false);
  EXPECT_FALSE(Sdk().IsBannerShown(kBannerId));
  EXPECT_TRUE(ads->bannerHidden()) << "the wish is kept for when ads are on";
  Calls enable, interstitial, rewarded;
  ads->ShowInterstitial(enable.Interstitial(), -1, false);
  RunGameTime(20);
  // Force skips the interval but not the ads switch; the rewarded video below is held back by
  // neither.
  EXPECT_FALSE(ads->ShowInterstitial(interstitial.Interstitial(), -1, true));
  EXPECT_EQ(interstitial.count, 1);
  EXPECT_TRUE(ads->ShowRewarded(rewarded.Rewarded()));
}

// The loader appears with the request and the ad after 1.5 s: at 1.4 s there is none, at 1.52 s it
// is up. The loader is hidden only once the ad closes.
TEST_F(AdsFixture, ADelayedInterstitialShowsTheLoaderAndItsSpinner) {
  Build();
  StartAndLoad();
  Calls enable;
  ads->ShowInterstitial(enable.Interstitial(), -1, false);
  RunGameTime(20);
  Calls calls;
  ASSERT_TRUE(ads->ShowInterstitial(calls.Interstitial(), 1.5f, false));
  EXPECT_TRUE(ads->iInterstitial->activeInHierarchy());
  platform.RunFor(1.4);
  EXPECT_EQ(VisibleAd(), nullptr) << "the ad waits 1.5 s of game time";
  const engine::Vec3 turned = ads->iLoader->transform().localEulerAngles();
  EXPECT_GT(std::fabs(turned.z), 1.0f) << "the spinner turns";
  platform.RunFor(0.12);
  ASSERT_NE(VisibleAd(), nullptr);
  platform.Step();
  EXPECT_TRUE(ads->interstitialVisible);
  EXPECT_TRUE(ads->iInterstitial->activeSelf()) << "the loader stays behind the ad";
  CloseAd();
  EXPECT_FALSE(ads->iInterstitial->activeSelf());
  EXPECT_EQ(calls.count, 1);
}

TEST_F(AdsFixture, TheLoaderAndTheStripSpeakThePlayersLanguage) {
  engine.prefs().SetString(std::string(OVDataManager::LANGUAGE) + "1", "FR");
  Build();
  const auto label = [](const engine::GameObject& holder, const char* name) {
    engine::GameObject* found = OvGameObjectExtensions::GetChildGameObjectByNameRec(holder, name, true);
    return found ? found->GetComponent<engine::Text>() : nullptr;
  };
  // Both start hidden; their labels are translated when they first show.
  StartAndLoad();
  Calls enable, shown;
  ads->ShowInterstitial(enable.Interstitial(), -1, false);
  RunGameTime(20);
  ASSERT_TRUE(ads->ShowInterstitial(shown.Interstitial(), 0, false));
  const engine::Text* loading = label(*ads->iInterstitial, "Label");
  const engine::Text* tag = label(*ads->iBanner, "Tag");
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(loading->text(), "Chargement de la publicité...");
  EXPECT_EQ(tag->text(), "Pub");
}

// One request holds the full-screen slot from acceptance on, even while its 1 s delay runs. Later
// ones, forced or rewarded, are turned away with their own continuation called, and must not
// replace the first one's.
TEST_F(AdsFixture, ARequestWhileAnotherIsPendingContinuesAtOnce) {
  Build();
  StartAndLoad();
  Calls enable;
  ads->ShowInterstitial(enable.Interstitial(), -1, false);
  RunGameTime(20);
  Calls first, second, rewarded;
  ASSERT_TRUE(ads->ShowInterstitial(first.Interstitial(), 1.0f, false));
  EXPECT_FALSE(ads->ShowInterstitial(second.Interstitial(), 1.0f, true));
  EXPECT_FALSE(ads->ShowRewarded(rewarded.Rewarded()));
  EXPECT_EQ(second.count, 1);
  EXPECT_EQ(rewarded.results, std::vector<bool>{false});
  platform.RunFor(1.1);
  CloseAd();
  EXPECT_EQ(first.count, 1) << "the first request's continuation was kept";
}

// Nothing here asks for the banner: it comes up by itself after the SDK starts. The SDK's banner
// and the strip are separate, so hiding has to take down both.
TEST_F(AdsFixture, BannerShowsOnInitWithItsStripAndHides) {
  Build();
  StartAndLoad();
  ASSERT_TRUE(Sdk().IsBannerShown(kBannerId));
  EXPECT_FALSE(ads->bannerHidden());
  EXPECT_TRUE(ads->iBanner->activeSelf());
  ads->HideBanner(true);
  EXPECT_FALSE(Sdk().IsBannerShown(kBannerId));
  EXPECT_FALSE(ads->iBanner->activeSelf());
  ads->HideBanner(false);
  EXPECT_TRUE(Sdk().IsBannerShown(kBannerId));
}


TEST_F(AdsFixture, DataPrivacyOpensThePrivacyPageWhenConsentRulesDoNotApply) {
  std::vector<std::vector<std::string>> runs;
  // The opener records command lines instead of starting a browser; the page address is the last
  // argument.
  engine.urlOpener() = engine::testing::RecordingUrlOpener(runs);
  OVConfig config = Config();
  config.DATA_PRIVACY_URL = "https://www.example.com/privacy?game=splash";
  Build(config);
  StartAndLoad();
  ASSERT_FALSE(ads->hasDataPrivacy());
  ads->DisplayGDPR();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].back(), "https://www.example.com/privacy?game=splash");
  EXPECT_TRUE(Sdk().IsBannerShown(kBannerId)) << "the banner stays";
}

// The dialog state from the SDK's settings decides whether consent rules apply; the stored choice
// decides what the SDK is told. Set-up passes the stored 0 on, and after the choice changes
// InitConsent passes the 1.
TEST_F(AdsFixture, ConsentRulesFromTheSdkAndTheStoredConsentReachIt) {
  nlohmann::json sdk = SureAds();
  sdk["consentDialogState"] = "Applies";
  engine.prefs().SetInt(std::string(OVDataManager::GDPR_ADS) + "1", 0);
  Build(Config(), sdk);
  StartAndLoad();
  EXPECT_TRUE(ads->hasDataPrivacy());
  EXPECT_EQ(Sdk().hasUserConsent(), 0);
  EXPECT_EQ(Sdk().isAgeRestrictedUser(), 0);
  Data().SetGdprAds(true);
  ads->InitConsent();
  EXPECT_EQ(Sdk().hasUserConsent(), 1);
}

TEST_F(AdsFixture, RevenueReportsBecomeAnalyticsRecords) {
  Build();
  StartAndLoad();
  sdk::AdInfo report{.adUnitId = kRewardedId, .networkName = "Reef Media", .networkPlacement = "np-1",
                     .placement = "", .creativeId = "cr-9", .revenue = 0.0375};
  // Called directly, so no ad has to be shown. The record holds the revenue as a float, hence
  // 0.0375f, and an empty placement stays empty.
  const AdRevenueRecord d = ads->OnAdRevenuePaidEvent(kRewardedId, report);
  EXPECT_EQ(d.revenue, 0.0375f);
  EXPECT_EQ(d.country_code, "FR") << "from the SDK's configuration";
  EXPECT_EQ(d.network_name, "Reef Media");
  EXPECT_EQ(d.ad_unit_id, kRewardedId);
  EXPECT_EQ(d.network_placement, "np-1");
  EXPECT_EQ(d.placement, "");
  EXPECT_EQ(d.creative_id, "cr-9");
}

// Turns the verbose log on, then takes an interstitial and a rewarded video from load to close and
// opens the debugger, so that each of these steps has written its lines before the search.
TEST_F(AdsFixture, TheKeyAndTheAdUnitIdsNeverReachTheLogOrTheJournal) {
  engine::LogCapture logs;
  OVConfig config = Config();
  config.activeLogs = OVLogCategories::ApplovinMax;  // the SDK's verbose lines on
  Build(config, SureAds(), /*developerBuild=*/true);
  StartAndLoad();
  Calls enable, shown, rewarded;
  ads->ShowInterstitial(enable.Interstitial(), -1, false);
  RunGameTime(20);
  ASSERT_TRUE(ads->ShowInterstitial(shown.Interstitial(), -1, false));
  platform.Step();
  CloseAd();
  ASSERT_TRUE(ads->ShowRewarded(rewarded.Rewarded()));
  platform.Step();
  CloseAd();
  ads->ShowMediationDebugger();
  platform.Step();

  // This count and the journal's below give the search its meaning: with no log lines or an empty
  // journal it would pass without proving anything.
  EXPECT_GT(logs.Count("[AdMediation]"), 5);
  const std::string journal = JournalText();
  EXPECT_GT(JournalCount("interstitial.hidden"), 0);
  const std::string deviceKey = OVManager::instance->deviceKey();
  // An empty key would be found at position 0 of any journal, so this stops first with the real
  // cause.
  ASSERT_FALSE(deviceKey.empty());
  EXPECT_EQ(Sdk().DebuggerLines()[2], "User id: set");
  for (const std::string& secret : {kSdkKey, kInterstitialId, kRewardedId, kBannerId, deviceKey}) {
    EXPECT_FALSE(logs.Contains(secret)) << secret;
    EXPECT_EQ(journal.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace Orvane::GameUtils::testing
