/*
 * Takes the rating popup through the launches of one device: when it may show, what its buttons do
 * and what it journals. The fixture keeps a single engine, whose preferences outlive each
 * RatePrompt, so Launch() acts as a restart of the game. The clock, the journal and the browser
 * are replaced by the members `now`, `journal` and `opened`. A test launches, asks for the popup,
 * presses a button by name, then checks these members or launches again at a later time.
 */
#include "sdk/rating/rate_prompt.h"

#include <gtest/gtest.h>

#include <limits>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/web/url_opener.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// Stands in for the system browser: it keeps the address and reports success, so no page opens
// during a test.
class Recorder final : public engine::BrowserLauncher {
 public:
  explicit Recorder(std::vector<std::string>& opened) : opened_(opened) {}
  bool Show(std::string_view url) override {
    opened_.emplace_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

// One device: launches are new RatePrompt instances on the same preference store.
class RatingPrompt : public ::testing::Test {
 protected:
  RatingPrompt() {
    Orvane::GameUtils::RegisterServicesComponents(engine.components());
    engine.urlOpener() = engine::UrlOpener(std::make_unique<Recorder>(opened));
  }

  RatePrompt& Launch() {
    // The old prompt is destroyed before the new one is built. Assigning directly would build the
    // new one first and leave two alive on the same preferences for a moment.
    prompt.reset();
    platform.Step();
    // Both callbacks read the fixture when called, so a change to `now` also reaches a prompt that
    // already exists. A journal entry becomes the operation, a space and its arguments as JSON.
    prompt = std::make_unique<RatePrompt>(
        engine, RatePromptSettings{},
        [this](std::string_view op, nlohmann::json args) { journal.push_back(std::string(op) + " " + args.dump()); },
        [this] { return now; });
    prompt->SetStoreIds("1234567890", "com.orvane.splashrider");
    return *prompt;
  }
  void Press(const char* button) {
    engine::GameObject* popup = engine.scene().Find("RatePopup");
    // A failed ASSERT leaves only Press, not the test that called it; the checks after the call
    // still run.
    ASSERT_NE(popup, nullptr);
    popup->transform().Find(std::string("Panel/") + button)->gameObject().GetComponent<engine::Button>()->Press();
    // The tests look for the closed popup only after this step.
    platform.Step();
  }

  engine::Engine engine{engine::testing::WithTestBackends({})};
  platform::HeadlessPlatform platform{engine};
  // A fixed midnight, so the waiting times do not depend on the machine's clock.
  Clock::time_point now = Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1).time_since_epoch());
  std::vector<std::string> opened;
  std::vector<std::string> journal;
  // Declared last and so destroyed first, while the engine and the members used by its callbacks
  // still exist.
  std::unique_ptr<RatePrompt> prompt;
};

TEST_F(RatingPrompt, WaitsForTheThirdLaunch) {
  EXPECT_FALSE(Launch().ShowPopup());
  EXPECT_FALSE(Launch().ShowPopup());
  // Two launches fall short of the default minimum of three; the third may show the popup.
  EXPECT_EQ(prompt->RefusalReason(), "launch 2 of 3");
  EXPECT_FALSE(prompt->IsPopupShown());
  EXPECT_TRUE(Launch().ShowPopup());
  EXPECT_TRUE(prompt->IsPopupShown());
  EXPECT_NE(engine.scene().Find("RatePopup"), nullptr);
  // Asked again while on screen: still one popup.
  EXPECT_FALSE(prompt->ShowPopup());
  int popups = 0;
  // Counts the roots by name, because Find gives one object and would not reveal a second popup.
  for (const auto& root : engine.scene().roots()) popups += root->name() == "RatePopup" ? 1 : 0;
  EXPECT_EQ(popups, 1);
}

TEST_F(RatingPrompt, TheLaunchCountStopsAtTheIntLimitAndANegativeCountStartsAgain) {
  // Adding one to the largest int would overflow, so the count has to stay where it is.
  engine.prefs().SetInt(RatePrompt::LAUNCHES_KEY, std::numeric_limits<int>::max());
  EXPECT_EQ(Launch().launchCount(), std::numeric_limits<int>::max());
  // Changed under a living prompt, which reads it as 0. The next launch then counts 1, not -8.
  engine.prefs().SetInt(RatePrompt::LAUNCHES_KEY, -9);
  EXPECT_EQ(prompt->launchCount(), 0);
  EXPECT_EQ(Launch().launchCount(), 1);
}

TEST_F(RatingPrompt, LaterHoldsThePopupBackForAWeek) {
  for (int i = 0; i < 3; ++i) Launch();
  ASSERT_TRUE(prompt->ShowPopup());
  Press("Later");
  EXPECT_FALSE(prompt->IsPopupShown());
  EXPECT_EQ(engine.scene().Find("RatePopup"), nullptr);
  EXPECT_TRUE(opened.empty());
  struct Step {
    std::chrono::seconds after;
    bool shows;
  };
  const Clock::time_point later = now;
  // The times are measured from `later`, not added up. Six days and 23 hours is still too early;
  // exactly seven days is enough. Each step is a new launch, so the answer must have been kept in
  // the preferences.
  for (const Step s : {Step{0s, false}, Step{std::chrono::days(6) + 23h, false}, Step{std::chrono::days(7), true}}) {
    now = later + s.after;
    EXPECT_EQ(Launch().ShowPopup(), s.shows) << s.after.count();
  }
}

TEST_F(RatingPrompt, RateOpensTheStorePageAndNeverAsksAgain) {
  for (int i = 0; i < 3; ++i) Launch();
  ASSERT_TRUE(prompt->ShowPopup());
  Press("Rate");
  EXPECT_FALSE(prompt->IsPopupShown());
  // The address is built from the Android package id, not the iOS app id also given in Launch().
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orvane.splashrider"});
  // Far beyond the seven days of "Later": having rated does not expire.
  now += std::chrono::days(400);
  EXPECT_FALSE(Launch().ShowPopup());
  EXPECT_EQ(prompt->RefusalReason(), "already rated");
}

TEST_F(RatingPrompt, ForceBypassesEveryCondition) {
  // A first launch would normally be refused, and after "Rate" so would any later one; forcing
  // passes both conditions.
  Launch().ForceShowPopup();
  EXPECT_TRUE(prompt->IsPopupShown());
  Press("Rate");
  Launch().ForceShowPopup();
  EXPECT_TRUE(prompt->IsPopupShown());
}

TEST_F(RatingPrompt, JournalsEveryCallAndAnswer) {
  Launch();
  Launch();
  Launch().ShowPopup();
  Press("Later");
  // Only the last five entries are compared, since the first two launches journal their own.
  // Argument names appear in alphabetical order because the JSON object sorts its keys.
  const std::vector<std::string> expected = {
      R"(init {"launch":3})",
      R"(set_store_ids {"android_package_id":"com.orvane.splashrider","ios_app_id":"1234567890"})",
      R"(show_popup {"reason":"","shown":true})",
      R"(popup_displayed {"forced":false})",
      "later {}",
  };
  // Keeps the subtraction below from reaching back before the start of the journal.
  ASSERT_GE(journal.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(journal.end() - static_cast<long>(expected.size()), journal.end()), expected);
}

TEST(RatePromptSettings, ReadsItsSectionAndKeepsDefaultsForBadMembers) {
  // A bad member costs only itself: `laterDays` falls back to 7 while `minLaunches` is still read
  // as 5.
  const auto s = RatePromptSettings::FromJson(nlohmann::json::parse(R"({"minLaunches": 5, "laterDays": "x"})"), "sdk");
  EXPECT_EQ(s.minLaunches, 5);
  EXPECT_EQ(s.laterDays, 7);
}

}  // namespace
}  // namespace sdk
