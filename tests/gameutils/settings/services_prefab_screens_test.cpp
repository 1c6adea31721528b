// The services' prefab carries the screens and the rating bridge below "Settings" and the
// attribution and social wiring below "Attribution", and the root finds each of them. Every
// label of the screens can be read against what is drawn behind it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameutils/analytics/analytics_manager.h"
#include "gameutils/attribution/adjust_manager.h"
#include "gameutils/attribution/fb_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/attribution/placeholder_managers.h"
#include "gameutils/attribution/tenjin_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/settings/gdpr_manager.h"
#include "gameutils/settings/no_internet_manager.h"
#include "gameutils/settings/rate_manager.h"
#include "gameutils/settings/setting_manager.h"
#include "sdk/attribution/adjust_sdk.h"
#include "sdk/attribution/tenjin_sdk.h"
#include "sdk/social/social_sdk.h"
#include "tests/gameutils/settings/services_root_fixture.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

TEST(ServicesPrefabScreens, TheRootFindsTheScreensAndTheAttributionWiring) {
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 3}));
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  const auto prefab = engine.resources().Load<engine::Prefab>("Prefabs/Services");
  ASSERT_NE(prefab, nullptr) << log.Joined();
  engine::GameObject* object = prefab->Instantiate(engine);
  ASSERT_NE(object, nullptr) << log.Joined();
  OVManager& root = *object->GetComponent<OVManager>();

  ASSERT_NE(root.settingManager(), nullptr);
  EXPECT_FALSE(root.settingManager()->gameObject().activeSelf()) << "the panel waits for Show";
  ASSERT_NE(root.gdprManager(), nullptr);
  EXPECT_EQ(root.gdprManager()->partnerButtonCount(), 15);
  EXPECT_FALSE(root.gdprManager()->IsShown());
  ASSERT_NE(root.noInternetManager(), nullptr);
  EXPECT_FALSE(root.noInternetManager()->IsShown());
  ASSERT_NE(root.rateManager(), nullptr);
  EXPECT_FALSE(root.rateManager()->IsShow());
  ASSERT_NE(root.fbManager(), nullptr);
  EXPECT_TRUE(root.fbManager()->sdk()->IsInitialized()) << "the game's configuration has a social app id";
  EXPECT_NE(root.pushNotificationManager(), nullptr);

  MmpManager& mmp = *root.mmpManager();
  EXPECT_EQ(mmp.mmpCount(), 2) << "both attribution SDKs are active in the game's configuration";
  mmp.Init();
  ASSERT_NE(mmp.adjustManager->sdk(), nullptr);
  EXPECT_TRUE(mmp.adjustManager->sdk()->started());
  ASSERT_NE(mmp.tenjinManager->sdk(), nullptr);
  EXPECT_TRUE(mmp.tenjinManager->sdk()->connected()) << "the configured key has the SDK's form";
  EXPECT_TRUE(mmp.tenjinManager->tenjinData->is_init);
  // The analytics session carries the second SDK's answer.
  ASSERT_NE(root.analyticsManager(), nullptr);
  const TenjinData& carried = root.analyticsManager()->GetSession().tenjin;
  EXPECT_TRUE(carried.is_init);
  EXPECT_EQ(carried.campaign_name, mmp.tenjinManager->tenjinData->campaign_name);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

// WCAG's relative luminance and contrast ratio (1 for one colour on itself, 21 for black on white).
float Luminance(engine::Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Every label with text on the open screens, against the topmost mostly opaque image drawn
// before it under its centre: at least 3:1, the least that large text needs to be read.
void ExpectEveryLabelReadable(engine::Engine& engine, const std::string& screen) {
  engine::CanvasRegistry& canvases = engine.eventSystem().canvases();
  canvases.Refresh();
  int labels = 0;
  const auto items = canvases.drawList();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto* text = dynamic_cast<const engine::Text*>(items[i].graphic);
    if (!text || text->text().empty()) continue;
    const engine::Vec2 centre = items[i].screenRect.center();
    const engine::Image* behind = nullptr;
    for (size_t j = i; j-- > 0 && !behind;) {
      const auto* image = dynamic_cast<const engine::Image*>(items[j].graphic);
      if (image && image->drawColor().a >= 0.5f && items[j].screenRect.Contains(centre)) behind = image;
    }
    if (!behind) continue;  // drawn over the game: nothing of the screen's own behind it
    ++labels;
    EXPECT_GE(Contrast(text->drawColor(), behind->drawColor()), 3.0f)
        << screen << ": \"" << text->text() << "\" (" << text->gameObject().name() << ") on "
        << behind->gameObject().name();
  }
  EXPECT_GT(labels, 0) << screen;
}

TEST(ServicesPrefabScreens, EveryLabelStandsOutFromWhatIsDrawnBehindIt) {
  testing::ServicesRun run;
  OVManager* root = run.Start(testing::FullConfig(), {"Prefabs/Services/SettingsPanel", "Prefabs/Services/ConsentScreen",
                                                       "Prefabs/Services/NoInternetScreen"});
  root->settingManager()->Show();
  run.platform.Step();
  ExpectEveryLabelReadable(run.engine, "settings panel");
  root->settingManager()->gameObject().SetActive(false);

  root->gdprManager()->Show([] {});
  for (const char* step : {"Step1", "Step2", "Step3"}) {
    root->gdprManager()->ShowStep(run.Find(std::string("ConsentScreen/Canvas/") + step));
    run.platform.Step();
    ExpectEveryLabelReadable(run.engine, std::string("consent ") + step);
  }
  root->gdprManager()->HideAllSteps();

  run.Find("NoInternetScreen/Canvas")->SetActive(true);
  run.platform.Step();
  ExpectEveryLabelReadable(run.engine, "no-internet screen");
}

}  // namespace
}  // namespace Orvane::GameUtils
