/*
 * Runs the cross-promotion box against a local server that plays the ad service, from the first
 * fetch to the reports. An ad goes through a fixed course: it is requested, its video is
 * downloaded and prepared, Show() brings it in sight and reports "display", a press opens its link
 * and reports "click", and Hide() fetches the next one. The tests step the engine until the server
 * has counted the expected requests, then read the box and the log. A server answer has to be set
 * before whatever triggers the fetch, which is the building of the world, Hide() or a retry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "gameutils/ads/cross_promo_ads.h"
#include "gameutils/ads/cross_promo_utils_ads.h"
#include "gameutils/root/root_registration.h"
#include "tests/gameutils/analytics/service_client_world.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using testing::CannedAnswer;
using testing::ServiceServer;
using testing::ServiceClientWorld;

// Reads in binary mode so that the bytes of the video stay untouched; a file that cannot be opened
// gives an empty string and no error.
std::string ReadClip(const std::string& name) {
  std::ifstream in(std::string(SR_SOURCE_DIR "/tests/gameutils/crosspromo/clips/") + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}


// The services' root with the cross-promotion box below it: Ads (with its VideoPlayer) on
// "CrossPromo", the box "Box" (button), the picture "View" and the label "Name".
class CrossPromoTest : public ::testing::Test {
 protected:
  void SetUp() override { server_.SetFile("clip.mp4", ReadClip("clip.mp4")); }

  // Builds a world whose box sends its requests to this fixture's server. `configure` can change
  // the config first, as the tests without a game key or with an unreachable service do.
  std::unique_ptr<ServiceClientWorld> MakeWorld(const std::function<void(OVConfig&)>& configure = {}) {
    // The box is a root of its own, before the services' root, and is built inactive so that
    // Ads wakes with its references set.
    auto world = std::make_unique<ServiceClientWorld>(server_, configure, [](engine::GameObject& root, engine::Scene& scene) {
      auto* utils = root.AddComponent<UtilsAds>();
      engine::GameObject* box = scene.CreateGameObject("CrossPromo");
      box->SetActive(false);
      const auto child = [&](const char* name) {
        engine::GameObject* c = scene.CreateGameObject(name, &box->transform());
        c->AddComponent<engine::RectTransform>();
        return c;
      };
      engine::GameObject* button = child("Box");
      button->AddComponent<engine::Image>();
      auto* ads = box->AddComponent<Ads>();
      ads->button = button->AddComponent<engine::Button>();
      ads->view = child("View")->AddComponent<engine::Image>();
      ads->nameGame = child("Name")->AddComponent<engine::Text>();
      ads->videoPlayer = box->AddComponent<engine::VideoPlayer>();
      // Looping keeps the clip from ending, so the isPlaying() checks do not depend on how many
      // frames the waits before them took.
      ads->videoPlayer->SetLooping(true);
      ads->utilsAds = utils;
      box->SetActive(true);
    });
    // Links are recorded in launched_ and no browser opens. The list belongs to the fixture, so it
    // outlives the worlds that write to it.
    world->engine().urlOpener() = engine::testing::RecordingUrlOpener(launched_);
    return world;
  }
  static Ads& AdsOf(ServiceClientWorld& world) { return *world.engine().scene().FindFirst<Ads>(true); }
  // Showing and hiding move the button's object, not the "CrossPromo" object that carries Ads, so
  // the position is read there.
  static engine::RectTransform& BoxOf(ServiceClientWorld& world) {
    return *AdsOf(world).button->gameObject().GetComponent<engine::RectTransform>();
  }
  // Counts from the start of the server, across all worlds of a test; a test that builds several
  // has to compare with an earlier count.
  std::size_t Requests(const std::string& action) const { return server_.ReceivedAt("/v6/ads/" + action).size(); }
  // Steps until `done`, letting the network and the decoder progress between frames.
  static bool StepUntil(ServiceClientWorld& world, const std::function<bool()>& done) {
    // Before each look at `done` the decoder gets a short bounded wait, because stepping frames
    // alone could outrun it. The result is false when the condition was not met, which callers
    // assert.
    return world.StepUntil([&] {
      AdsOf(world).videoPlayer->WaitUntilBuffered(0.05);
      return done();
    });
  }
  // Sets the ad that later requests receive. The three ids differ, so a mix-up shows in the
  // reports, and the game key holds a space to exercise the escaping. `video` is pasted into the
  // JSON as it is and must not contain quotes or backslashes.
  void AnswerWithAd(const std::string& video) {
    server_.SetAnswer("request", {200, R"({"data":{"game_key":"other game","game_id":12,"video_id":34,)"
                                       R"("device_id":56,"link":"https://store.example.com/app?id=1",)"
                                       R"("video":")" + video + R"(","name":"Other Game"}})"});
  }

  // Declared first, the capture is in place before the server is built and is destroyed after it.
  engine::LogCapture log_;
  ServiceServer server_;
  // One entry for each launch, holding its arguments with the address last.
  std::vector<std::vector<std::string>> launched_;
};

TEST_F(CrossPromoTest, FetchesShowsReportsAndOpensTheAdOfTheService) {
  SR_SKIP_WITHOUT(curl);
  AnswerWithAd(server_.Url("/files/clip.mp4"));
  auto world = MakeWorld();
  Ads& ads = AdsOf(*world);
  EXPECT_EQ(BaseManager::CROSSPROMO.Get(), &ads);
  EXPECT_EQ(BoxOf(*world).anchoredPosition().x, Ads::OUT_OF_SIGHT_X);
  ASSERT_TRUE(StepUntil(*world, [&] { return ads.ad().has_value(); }));
  EXPECT_EQ(ads.nameGame->text(), "Other Game");
  // The first fetch knows no ad yet.
  const auto first = server_.ReceivedAt("/v6/ads/request");
  ASSERT_EQ(first.size(), 1u);
  // rfind() with position 0 matches at the beginning or not at all, so this is a test for the
  // prefix.
  EXPECT_EQ(first[0].query.rfind("&game_key=sr-test-key&game_version=1.0.0&game_ab_testing=1-control&", 0), 0u)
      << first[0].query;
  EXPECT_EQ(first[0].query.find("ads_"), std::string::npos);

  // Shown before the video is prepared: it plays as soon as it is.
  ads.Show();
  // Show() only notes the wish while the video is not prepared; the box stays out of sight rather
  // than appear empty.
  EXPECT_EQ(BoxOf(*world).anchoredPosition().x, Ads::OUT_OF_SIGHT_X);
  // The display report serves as the signal that the ad came in sight and plays, so the checks
  // below need no further waiting.
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("display") == 1; }));
  EXPECT_EQ(BoxOf(*world).anchoredPosition(), engine::Vec2(0, 0));
  EXPECT_FALSE(ads.willShow());
  // Playing uses up the pending show and marks the ad for replacement. That mark is what makes the
  // Hide() below fetch.
  EXPECT_TRUE(ads.needRequesting());
  EXPECT_TRUE(ads.videoPlayer->isPlaying());
  world->Step();
  ASSERT_NE(ads.view->sprite(), nullptr);
  EXPECT_EQ(ads.view->sprite()->texture, ads.videoPlayer->texture());
  EXPECT_EQ(ads.view->sprite()->texture->width(), 64);
  // The ids of the answer come back in the query, with "other game" escaped to "other%20game".
  EXPECT_NE(server_.ReceivedAt("/v6/ads/display")[0].query.find(
                "&ads_game_key=other%20game&ads_game_id=12&ads_device_id=56&ads_video_id=34"),
            std::string::npos);

  ads.button->Press();
  // The link is opened within Press() itself, so it is checked at once, while the click report has
  // to travel and needs the stepping below.
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0].back(), "https://store.example.com/app?id=1");
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("click") == 1; }));

  // Hidden after playing: the next ad is fetched.
  ads.Hide();
  EXPECT_EQ(BoxOf(*world).anchoredPosition().x, Ads::OUT_OF_SIGHT_X);
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("request") == 2; }));
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

// Hidden and shown again before the next ad's answer came (a shop opened and closed at once),
// the box replays the last ad; the next one then takes its place, playing, and is reported.
TEST_F(CrossPromoTest, AnAdArrivingWhileTheBoxIsInSightTakesItsPlace) {
  SR_SKIP_WITHOUT(curl);
  AnswerWithAd(server_.Url("/files/clip.mp4"));
  auto world = MakeWorld();
  Ads& ads = AdsOf(*world);
  ads.Show();
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("display") == 1; }));
  // The new answer must be in place before Hide(), which sends the request. Its last value, true,
  // makes the server hold it back until Release(), and that opens the gap in which the box is
  // shown again.
  server_.SetAnswer("request", {200, R"({"data":{"game_key":"second","game_id":2,"video_id":3,"device_id":56,)"
                                     R"("link":"https://store.example.com/app?id=2","video":")" +
                                         server_.Url("/files/clip.mp4") + R"(","name":"Second Game"}})",
                                true});
  ads.Hide();
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("request") == 2; }));
  ads.Show();
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("display") == 2; }));
  // The second display report belongs to the replayed ad, since its successor is still held by the
  // server.
  EXPECT_EQ(ads.nameGame->text(), "Other Game");

  server_.Release();
  // There is no further Show(): the third report comes from the arriving ad alone, which takes
  // over a box already in sight.
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("display") == 3; })) << "the new ad never played";
  EXPECT_EQ(ads.nameGame->text(), "Second Game");
  EXPECT_TRUE(ads.videoPlayer->isPlaying());
  EXPECT_EQ(BoxOf(*world).anchoredPosition(), engine::Vec2(0, 0));
  // Index 2 is the third report, the first one to carry the new ad's ids.
  EXPECT_NE(server_.ReceivedAt("/v6/ads/display")[2].query.find("&ads_game_key=second&ads_game_id=2"), std::string::npos);
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

TEST_F(CrossPromoTest, ShowWithAdsSwitchedOffAndHideOfAnInactiveBoxDoNothing) {
  SR_SKIP_WITHOUT(curl);
  AnswerWithAd(server_.Url("/files/clip.mp4"));
  auto world = MakeWorld();
  world->engine().prefs().SetInt("ADSSHOW1", 0);
  Ads& ads = AdsOf(*world);
  // Waiting for a prepared video rules out the other reason for not showing; what stops the Show()
  // below is the switch.
  ASSERT_TRUE(StepUntil(*world, [&] { return ads.ad().has_value() && ads.videoPlayer->isPrepared(); }));
  ads.Show();
  EXPECT_FALSE(ads.willShow());
  world->Step(4);
  EXPECT_EQ(Requests("display"), 0u);
  // The ad was never played, so hiding fetches nothing; nor does it with the box inactive.
  ads.Hide();
  ads.button->gameObject().SetActive(false);
  world->engine().prefs().SetInt("ADSSHOW1", 1);
  ads.Show();
  // The report proves that this ad has now been played, so the Hide() after it would fetch the
  // next one if the box were active.
  ASSERT_TRUE(StepUntil(*world, [&] { return Requests("display") == 1; }));
  ads.Hide();
  world->Step(8);
  // The single request is the one made at the start; neither Hide() added to it.
  EXPECT_EQ(Requests("request"), 1u);
}

TEST_F(CrossPromoTest, AnythingButAPlayableAdIsFetchedAgainFiveSecondsLater) {
  SR_SKIP_WITHOUT(curl);
  // Each case pairs an answer with a part of the one log line it must cause. They cover a failed
  // request, text that is not JSON, wrong types, missing parts, addresses other than http(s) and a
  // nesting of 70000 where 64 is the limit. The missing.mp4 case is a well-formed ad that fails
  // later, at its download.
  const struct {
    CannedAnswer answer;
    const char* line;
  } cases[] = {
      {{500, "oops"}, "HTTP 500"},
      {{200, "<html>not json</html>"}, "is not an ad (not JSON: parse error at line 1"},
      {{200, R"({"data":{"video":5}})"}, "is not an ad (video is not a string)"},
      {{200, R"({"data":{"game_id":1e40,"video":"x"}})"}, "is not an ad (game_id is not a whole number)"},
      {{200, R"({"data":{"name":"No video"}})"}, "is not an ad (no video)"},
      {{200, R"({"ads":[]})"}, "is not an ad (no \"data\" object)"},
      {{200, R"({"data":{"video":")" + server_.Url("/files/missing.mp4") + R"("}})"}, "/files/missing.mp4 failed: HTTP 404"},
      {{200, R"({"data":{"video":"ftp://example.com/v.mp4"}})"}, "is not an ad (video is not an http(s) address)"},
      {{200, R"({"data":{"video":"file:///etc/passwd"}})"}, "is not an ad (video is not an http(s) address)"},
      {{200, R"({"data":{"video":"/dev/tty"}})"}, "is not an ad (video is not an http(s) address)"},
      {{200, R"({"data":{"video":)" + std::string(70000, '[') + "}}"}, "is not an ad (not JSON: nested deeper than 64 levels)"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    server_.SetAnswer("request", c.answer);
    // The server's count runs on through the cases: the first goes from 0 to 2, its fetch and one
    // retry, and the next begins at 2 and waits for 4.
    const std::size_t before = Requests("request");
    auto world = MakeWorld();
    Ads& ads = AdsOf(*world);
    // started() is part of the condition so that a box which has not begun is not taken for one
    // that has failed.
    ASSERT_TRUE(StepUntil(*world, [&] { return ads.started() && ads.needRequesting(); })) << c.line;
    const double failedAt = world->engine().time().time();
    EXPECT_FALSE(ads.ad().has_value());
    EXPECT_EQ(log_.Count(c.line), 1) << log_.Joined();
    // Checked before the retry, which gets the same bad answer and would log its problem again.
    EXPECT_EQ(log_.Problems(), 1) << log_.Joined();
    ASSERT_TRUE(StepUntil(*world, [&] { return Requests("request") == before + 2; })) << c.line;
    const double waited = world->engine().time().time() - failedAt;
    // Measured on the engine's clock from the frame where the failure was seen. The half second on
    // top leaves room for the frames the retry needs.
    EXPECT_GE(waited, Ads::RETRY_SECONDS) << c.line;
    EXPECT_LT(waited, Ads::RETRY_SECONDS + 0.5) << c.line;
  }
}

// Runs start and end while the service cannot be reached: each Hide() fetches at once and
// drops the retry that the failure before it scheduled, so one retry waits at any time and
// the box never fetches more often than the game asks.
TEST_F(CrossPromoTest, HidesWhileTheServiceIsUnreachableLeaveOneRetryWaiting) {
  auto world = MakeWorld([](OVConfig& config) { config.URL_PROD = "http://127.0.0.1:1/v"; });
  Ads& ads = AdsOf(*world);
  const auto failed = [&] { return ads.started() && ads.needRequesting(); };
  // Uses the world's own stepping and not the fixture's, as no video ever reaches the decoder
  // here.
  ASSERT_TRUE(world->StepUntil(failed));
  // Taken while the first failure's retry is waiting. If Hide() left old retries in place, the
  // count would be higher after six runs.
  const int routines = world->engine().routines().count();
  for (int run = 0; run < 6; ++run) {
    ads.Hide();
    ASSERT_TRUE(world->StepUntil(failed));
  }
  // Had a retry come due during the loop, it would have added a fetch and spoilt the two counts
  // below.
  EXPECT_LT(world->engine().time().time(), Ads::RETRY_SECONDS) << "no retry came due";
  EXPECT_EQ(world->engine().routines().count(), routines);
  // One failure from the start and one for each of the six Hide() calls make 7.
  EXPECT_EQ(log_.Count("127.0.0.1:1"), 7) << log_.Joined();
}

TEST_F(CrossPromoTest, WithoutAGameKeyNothingIsFetched) {
  AnswerWithAd(server_.Url("/files/clip.mp4"));
  auto world = MakeWorld([](OVConfig& config) { config.gameOvId.clear(); });
  world->Step(60);
  EXPECT_TRUE(server_.Received().empty());
  EXPECT_FALSE(AdsOf(*world).ad().has_value());
  AdsOf(*world).button->Press();  // no ad: nothing to open
  EXPECT_TRUE(launched_.empty());
}

TEST_F(CrossPromoTest, LinksOtherThanWebAddressesAreNotOpened) {
  SR_SKIP_WITHOUT(curl);
  // The video is valid, so the ad is accepted. A bad link does not reject an ad as a bad video
  // address does; it is refused when the button is pressed.
  server_.SetAnswer("request", {200, R"({"data":{"link":"file:///etc/passwd","video":")" +
                                         server_.Url("/files/clip.mp4") + R"("}})"});
  auto world = MakeWorld();
  Ads& ads = AdsOf(*world);
  ASSERT_TRUE(StepUntil(*world, [&] { return ads.ad().has_value(); }));
  ads.button->Press();
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(log_.Count("file:"), 1) << log_.Joined();
}

}  // namespace
}  // namespace Orvane::GameUtils

namespace Orvane::GameUtils {
namespace {

// The authored box: loads with its references bound, starts out of sight and plays an ad.
TEST_F(CrossPromoTest, ThePrefabBoxPlaysAnAd) {
  SR_SKIP_WITHOUT(curl);
  AnswerWithAd(server_.Url("/files/clip.mp4"));
  ServiceClientWorld world(server_, {}, [](engine::GameObject&, engine::Scene& scene) {
    engine::Engine& e = *scene.engine();
    // The prefab names its components by type, so the types are registered before it is loaded and
    // instantiated.
    RegisterServicesComponents(e.components());
    auto prefab = e.resources().Load<engine::Prefab>("Prefabs/CrossPromo");
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->Instantiate(e), nullptr);
  });
  Ads& ads = AdsOf(world);
  ASSERT_NE(ads.button.Get(), nullptr);
  ASSERT_NE(ads.view.Get(), nullptr);
  EXPECT_EQ(ads.view->gameObject().name(), "View");
  EXPECT_EQ(BoxOf(world).anchoredPosition().x, Ads::OUT_OF_SIGHT_X);
  ads.Show();
  ASSERT_TRUE(StepUntil(world, [&] { return Requests("display") == 1; }));
  EXPECT_EQ(BoxOf(world).anchoredPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(ads.nameGame->text(), "Other Game");
  // The picture receives its sprite from the running player, so one more frame passes after the
  // report before it is checked.
  world.Step();
  ASSERT_NE(ads.view->sprite(), nullptr);
  EXPECT_EQ(log_.Problems(), 0) << log_.Joined();
}

}  // namespace
}  // namespace Orvane::GameUtils
