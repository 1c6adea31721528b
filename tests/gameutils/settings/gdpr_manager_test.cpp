/*
 * Drives the consent screen by pressing its buttons and setting its toggles, then checks which
 * steps are visible, which answers reach the data manager and how often the callback runs. The
 * fixture starts a services root with the screen's prefab, and its helpers look objects up by path
 * below ConsentScreen/Canvas. Tests that need a data folder or a language in place before the
 * start build their own ServicesRun instead. Reading partner records is tested apart from the
 * screen, on JSON written in the test.
 */
#include "gameutils/settings/gdpr_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/gameutils/settings/services_root_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"
#include "tests/support/test_product.h"

namespace Orvane::GameUtils {
namespace {

using testing::ServicesRun;

constexpr const char* kStep1 = "ConsentScreen/Canvas/Step1";
constexpr const char* kStep2 = "ConsentScreen/Canvas/Step2";
constexpr const char* kStep3 = "ConsentScreen/Canvas/Step3";

class ConsentScreen : public ::testing::Test {
 protected:
  ConsentScreen() { root = run.Start(testing::FullConfig(), {"Prefabs/Services/ConsentScreen"}); }
  GdprManager& gdpr() { return *root->gdprManager(); }
  OVDataManager& data() { return *root->dataManager(); }
  // The callback counts into the fixture, so the count adds up over several Shows; a test that
  // loops has to reset `answers` itself.
  void ShowCounting() {
    gdpr().Show([this] { ++answers; });
  }
  // Lists the active steps in order, so comparing with a one-element list proves both that this
  // step is open and that the other two are closed.
  std::vector<std::string> ShownSteps() {
    std::vector<std::string> shown;
    for (const char* step : {kStep1, kStep2, kStep3})
      if (run.IsActive(step)) shown.push_back(step);
    return shown;
  }
  // `name` is a child of step 3 that carries a toggle. The lookup also works while step 3 is
  // hidden: TogglesOpenOnTheStoredAnswers reads the toggles with step 1 open.
  engine::Toggle& Toggle(const char* name) {
    return *run.Find(std::string(kStep3) + "/" + name)->GetComponent<engine::Toggle>();
  }

  ServicesRun run;
  OVManager* root = nullptr;
  int answers = 0;
};

TEST_F(ConsentScreen, IsHiddenUntilShownAndOpensOnStepOne) {
  ASSERT_NE(root->gdprManager(), nullptr);
  EXPECT_FALSE(gdpr().IsShown());
  EXPECT_TRUE(ShownSteps().empty());
  ShowCounting();
  EXPECT_TRUE(gdpr().IsShown());
  EXPECT_EQ(ShownSteps(), std::vector<std::string>{kStep1});
}

// Each answer path: the buttons pressed, the consents stored, and the callback count.
TEST_F(ConsentScreen, EveryAnswerPathStoresItsConsentsAndCompletesOnce) {
  // The untick flags are input, used on the paths that reach step 3; `analytics` and `ads` are the
  // consents expected in the data manager afterwards.
  struct Case {
    const char* name;
    std::vector<std::string> presses;
    bool untickAnalytics, untickAds;
    bool analytics, ads;
  };
  const std::vector<Case> cases = {
      {"accept at step 1", {"Step1/Accept"}, false, false, true, true},
      {"no, then accept at step 2", {"Step1/No", "Step2/Accept"}, false, false, true, true},
      {"details, untick ads, save", {"Step1/No", "Step2/Next"}, false, true, true, false},
      {"details, untick analytics, save", {"Step1/No", "Step2/Next"}, true, false, false, true},
      {"details, untick both, save", {"Step1/No", "Step2/Next"}, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both consents go back to true because the toggles open on the stored answers. Without this,
    // the ads refusal stored by the third case would carry over to the fourth, which leaves the
    // ads toggle alone and expects true.
    data().SetGdprAnalytics(true);
    data().SetGdprAds(true);
    answers = 0;
    ShowCounting();
    for (const std::string& press : c.presses) ASSERT_TRUE(run.Press("ConsentScreen/Canvas/" + press));
    // Only a path ending on Step2/Next opens the toggles and still needs step 3's Accept. The two
    // others have already answered at their last press, with both consents granted.
    if (c.presses.back() == "Step2/Next") {
      EXPECT_EQ(ShownSteps(), std::vector<std::string>{kStep3});
      if (c.untickAnalytics) Toggle("Analytics").SetIsOn(false);
      if (c.untickAds) Toggle("Ads").SetIsOn(false);
      ASSERT_TRUE(run.Press("ConsentScreen/Canvas/Step3/Accept"));
    }
    EXPECT_EQ(data().GetGdprAnalytics(), c.analytics);
    EXPECT_EQ(data().GetGdprAds(), c.ads);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(gdpr().IsShown());
    // The hidden screen's buttons do nothing and the callback is not called again.
    run.Press("ConsentScreen/Canvas/Step1/Accept");
    // Called directly, Accept() does not pass through a button, so the manager itself has to
    // ignore an answer while the screen is hidden.
    gdpr().Accept();
    EXPECT_EQ(answers, 1);
  }
}

TEST_F(ConsentScreen, BackFromTheDetailsShowsStepTwoAndStoresNothing) {
  ShowCounting();
  run.Press("ConsentScreen/Canvas/Step1/No");
  run.Press("ConsentScreen/Canvas/Step2/Next");
  Toggle("Ads").SetIsOn(false);
  ASSERT_TRUE(run.Press("ConsentScreen/Canvas/Step3/Back"));
  EXPECT_EQ(ShownSteps(), std::vector<std::string>{kStep2});
  // HasKey tells an answer that was not written from a stored one; a getter would return a bool in
  // both cases.
  EXPECT_FALSE(data().HasKey(OVDataManager::GDPR_ADS));
  EXPECT_FALSE(data().HasKey(OVDataManager::GDPR_ANALYTICS));
  EXPECT_EQ(answers, 0);
}

TEST_F(ConsentScreen, TogglesOpenOnTheStoredAnswers) {
  // Two different values, so that swapped toggles, or toggles that ignore the stored answers and
  // open alike, fail.
  data().SetGdprAnalytics(false);
  data().SetGdprAds(true);
  ShowCounting();
  EXPECT_FALSE(Toggle("Analytics").isOn());
  EXPECT_TRUE(Toggle("Ads").isOn());
}

TEST_F(ConsentScreen, PartnerGridHasOneButtonPerDisplayedPartnerOpeningItsPage) {
  const std::vector<Privacy>& partners = gdpr().privacies;
  ASSERT_EQ(partners.size(), 18u);
  std::vector<const Privacy*> displayed;
  for (const Privacy& p : partners)
    if (p.display) displayed.push_back(&p);
  // Three of the 18 records are not displayed and must get no button.
  ASSERT_EQ(displayed.size(), 15u);

  engine::GameObject* grid = run.Find("ConsentScreen/Canvas/Step2/Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->transform().childCount(), 15);
  EXPECT_EQ(gdpr().partnerButtonCount(), 15);
  // Opens step 2 directly, since the buttons below are expected to be active in the hierarchy.
  gdpr().ShowStep2();
  for (int i = 0; i < 15; ++i) {
    engine::GameObject& button = *grid->transform().children()[static_cast<size_t>(i)];
    EXPECT_TRUE(button.activeInHierarchy());
    // Button i belongs to the i-th displayed partner, not the i-th record: hidden records are
    // skipped and the order of the others is kept.
    EXPECT_EQ(button.GetComponentInChildren<engine::Text>()->text(), displayed[static_cast<size_t>(i)]->label);
    button.GetComponent<engine::Button>()->Press();
  }
  std::vector<std::string> links;
  for (const Privacy* p : displayed) links.push_back(p->link);
  // Compared as whole lists: each press opens exactly one page, in button order.
  EXPECT_EQ(run.opened, links);
  // Laid out in rows of three: the fourth button starts the second row under the first.
  auto rectOf = [&](int i) {
    return grid->transform().children()[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>()->worldRect();
  };
  EXPECT_LT(rectOf(0).x, rectOf(1).x);
  EXPECT_FLOAT_EQ(rectOf(3).x, rectOf(0).x);
  // World y grows upwards, so the lower row has the smaller y.
  EXPECT_LT(rectOf(3).y, rectOf(0).y);
}

TEST_F(ConsentScreen, ProductNameReplacesEveryGamePlaceholder) {
  engine::Text* body = run.Find("ConsentScreen/Canvas/Step1/Body")->GetComponent<engine::Text>();
  // Set before Show, which fills in the name. Two placeholders, the first at the very start, catch
  // a replacement that stops after one match.
  body->SetText("[GAME] shares data. Thanks for playing [GAME]!");
  ShowCounting();
  const std::string name = engine::testing::TestProduct().productName;
  EXPECT_EQ(body->text(), name + " shares data. Thanks for playing " + name + "!");
}

TEST(ConsentPersistence, AnswersSurviveARestart) {
  SR_SKIP_WITHOUT(sqlite);
  engine::testing::TempFolder folder;
  {
    // The inner scope destroys the first run before the second opens the same folder, so the
    // answers can only come from what was saved there.
    ServicesRun run(folder.path());
    OVManager* root = run.Start(testing::FullConfig(), {"Prefabs/Services/ConsentScreen"});
    root->gdprManager()->Show([] {});
    run.Press(std::string(kStep1) + "/No");
    run.Press(std::string(kStep2) + "/Next");
    run.Find(std::string(kStep3) + "/Analytics")->GetComponent<engine::Toggle>()->SetIsOn(false);
    run.Press(std::string(kStep3) + "/Accept");
    run.platform.Step();
  }
  ServicesRun again(folder.path());
  OVManager* root = again.Start(testing::FullConfig(), {"Prefabs/Services/ConsentScreen"});
  EXPECT_FALSE(root->dataManager()->GetGdprAnalytics());
  // The ads toggle was left alone, so its consent is saved as granted beside the refused one.
  EXPECT_TRUE(root->dataManager()->GetGdprAds());
  root->gdprManager()->Show([] {});
  EXPECT_FALSE(again.Find(std::string(kStep3) + "/Analytics")->GetComponent<engine::Toggle>()->isOn());
}

TEST(PartnerRecords, BadRecordsAreSkippedWithOneLineEach) {
  engine::LogCapture log;
  const auto document = nlohmann::json::parse(R"({"partners": [
      {"label": "A", "link": "https://a.example/p"},
      {"label": 3, "link": "https://b.example/p"},
      {"label": "C", "link": "https://c.example/p", "display": "yes"},
      "D",
      {"label": "E", "link": "https://e.example/p", "display": false}]})");
  const std::vector<Privacy> privacies = ReadPrivacies(document, "Data/Partners");
  // Records 0 and 4 remain. Record 1 has a number as label, record 2 a string as display, and
  // record 3 is no object.
  ASSERT_EQ(privacies.size(), 2u);
  EXPECT_EQ(privacies[0].label, "A");
  // A record without "display" counts as displayed.
  EXPECT_TRUE(privacies[0].display);
  EXPECT_EQ(privacies[1].label, "E");
  EXPECT_FALSE(privacies[1].display);
  EXPECT_EQ(log.Problems(), 3);
  // Partners are numbered from 0 in the log: partner 1 is the second record, the one labelled 3.
  EXPECT_TRUE(log.Contains("Data/Partners: partner 1"));

  EXPECT_TRUE(ReadPrivacies(nlohmann::json::parse(R"({"partner": []})"), "x").empty());
  EXPECT_TRUE(ReadPrivacies(nlohmann::json::parse("[1]"), "x").empty());
  // The three bad records plus one line for each document without a usable "partners" list: 3 + 1
  // + 1 = 5.
  EXPECT_EQ(log.Problems(), 5);
}

}  // namespace
}  // namespace Orvane::GameUtils

namespace Orvane::GameUtils {
namespace {

TEST(ConsentTranslation, ATranslatedLabelShowsTheProductNameInThePlayersLanguage) {
  testing::ServicesRun run;
  // Stored before Start, so that the services come up with French already chosen.
  run.engine.prefs().SetString("LANGUAGE1", "FR");
  OVManager* root = run.Start(testing::FullConfig(), {"Prefabs/Services/ConsentScreen"});
  root->gdprManager()->Show([] {});
  run.Press("ConsentScreen/Canvas/Step1/No");
  for (const char* step : {"Step1", "Step2"}) {
    const std::string body =
        run.Find(std::string("ConsentScreen/Canvas/") + step + "/Body")->GetComponent<engine::Text>()->text();
    EXPECT_EQ(body.find("[GAME]"), std::string::npos) << body;
    // rfind with position 0 matches only at the start of the text, so the label must begin with
    // the product name.
    EXPECT_EQ(body.rfind(engine::testing::TestProduct().productName, 0), 0u) << body;
    // The absence of these English fragments shows that the label was translated, and not merely
    // had its placeholder filled in.
    EXPECT_EQ(body.find(" and its partners"), std::string::npos) << "shown in French: " << body;
    EXPECT_EQ(body.find(" is free thanks"), std::string::npos) << "shown in French: " << body;
  }
}

}  // namespace
}  // namespace Orvane::GameUtils
