// The cross-promotion box in the shipped game: the services' prefab and the game scene, headless,
// against a local stand-in for the publisher's web service that answers with an ad and serves
// its video. The box comes into sight on Home with the promoted game's name and its video
// playing, covers none of the home screen's controls, steps aside for the shop and leaves when
// a run starts; each showing is reported once.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/economy/menu_shop.h"
#include "game/ui/menu_home.h"
#include "gameutils/ads/cross_promo_ads.h"
#include "gameutils/root/ov_manager.h"
#include "tests/game/scene/scene_world.h"
#include "tests/support/service_server.h"
#include "tests/support/test_backends.h"

namespace Orvane::test {
namespace {

using GameUtils::Ads;
using GameUtils::testing::ServiceServer;

std::string ClipBytes() {
  std::ifstream in(std::string(SR_SOURCE_DIR "/tests/gameutils/crosspromo/clips/clip.mp4"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class CrossPromoInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.SetFile("clip.mp4", ClipBytes());
    server_.SetAnswer("request", {200, R"({"data":{"game_key":"reef","game_id":7,"video_id":3,"device_id":11,)"
                                       R"("link":"https://example.com/reef","video":")" +
                                           server_.Url("/files/clip.mp4") + R"(","name":"Reef Racer"}})"});
  }

  Ads& ads() const { return *world_.services->template crossPromo<Ads>(); }
  MenuHome& home() const { return static_cast<MenuHome&>(*world_.game().menuHome); }
  const engine::RectTransform& box() const { return *ads().button->gameObject().GetComponent<engine::RectTransform>(); }
  bool BoxInSight() const { return box().anchoredPosition().x == 0; }
  std::size_t Displays() const { return server_.ReceivedAt("/v6/ads/display").size(); }
  // The picture the box shows, as the version of the video's texture (0 for none).
  std::uint64_t ShownPicture() const {
    const engine::Sprite* sprite = ads().view->sprite().get();
    const auto& texture = ads().videoPlayer->texture();
    return sprite && texture && sprite->texture == texture ? texture->version() : 0;
  }

  // Frames of 1/60 s, each letting the service's answers and the decoder catch up, until `done`.
  bool StepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 1200; ++frame) {
      if (done()) return true;
      world_.platform.Step();
      world_.engine.WaitForOutsideWork(0.05);
    }
    return done();
  }
  void StepFor(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      world_.platform.Step();
      world_.engine.WaitForOutsideWork(0.05);
    }
  }

  ServiceServer server_;
  RealGame world_{RealAssetsRoot(), "", R"({"URL_PROD": ")" + server_.Url("/v") + R"("})"};
};

TEST_F(CrossPromoInGame, ShowsOnHomeWithItsVideoClearOfTheControlsAndLeavesForTheShopAndTheRun) {
  SR_SKIP_WITHOUT(curl);
  SR_SKIP_WITHOUT(ffmpeg);
  ASSERT_NE(world_.services->template crossPromo<Ads>(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return BoxInSight(); })) << "the box never came into sight on Home";
  EXPECT_EQ(world_.game().state(), Game::States::Home);
  EXPECT_EQ(ads().nameGame->text(), "Reef Racer");
  // The video plays in the box: its pictures reach the view and keep changing.
  ASSERT_TRUE(StepUntil([&] { return ShownPicture() != 0; })) << "no picture of the video reached the box";
  const std::uint64_t first = ShownPicture();
  ASSERT_TRUE(StepUntil([&] { return ShownPicture() > first; })) << "the box's picture stood still";
  ASSERT_TRUE(StepUntil([&] { return Displays() == 1; }));
  EXPECT_NE(server_.ReceivedAt("/v6/ads/display")[0].query.find("&ads_game_key=reef&ads_game_id=7"), std::string::npos);
  StepFor(1);
  EXPECT_EQ(Displays(), 1u) << "one showing, one display report";

  const engine::Rect boxRect = box().worldRect();
  for (engine::GameObject* control : {&home().bPlay->gameObject(), &home().bShop->gameObject(),
                                      &home().bSetting->gameObject(), home().levelBanner.Get(), home().balance.Get(),
                                      &home().transform().Find("Hint")->gameObject()}) {
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(Overlap(boxRect, control->GetComponent<engine::RectTransform>()->worldRect())) << control->name();
  }

  // The open shop's sheet would lie under the box: it steps aside and comes back on closing.
  home().bShop->Press();
  EXPECT_FALSE(BoxInSight());
  auto& shop = static_cast<MenuShop&>(*world_.game().menuShop);
  ASSERT_TRUE(StepUntil([&] { return shop.isOpen(); }));
  StepFor(0.5);
  EXPECT_FALSE(BoxInSight());
  shop.bClose->Press();
  ASSERT_TRUE(StepUntil([&] { return BoxInSight(); })) << "the box did not come back when the shop closed";
  StepFor(1);
  EXPECT_EQ(Displays(), 2u);

  home().bPlay->Press();
  ASSERT_TRUE(StepUntil([&] { return world_.game().state() == Game::States::Playing; }));
  EXPECT_FALSE(BoxInSight());
  StepFor(1);
  EXPECT_FALSE(BoxInSight());
  EXPECT_EQ(Displays(), 2u);
}

}  // namespace
}  // namespace Orvane::test
