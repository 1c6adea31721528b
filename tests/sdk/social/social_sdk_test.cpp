/*
 * Checks the social wrapper's start-up contract: Init reports completion before it returns,
 * whether or not it succeeds, and activations count only after a successful Init. Visibility
 * changes are passed to the handler given to Init. The journal callback records the calls as text,
 * so their order can be compared.
 */
#include "sdk/social/social_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

TEST(SocialSdk, InitialisesWithAnIdCompletesOnceAndActivates) {
  std::vector<std::string> journal;
  SocialSdk social({}, [&](std::string_view op, nlohmann::json args) { journal.push_back(std::string(op) + " " + args.dump()); });
  // Too early: this call is journaled as ignored and leaves the count alone, which is why two
  // calls give a count of 1.
  social.ActivateApp();
  int completions = 0;
  std::vector<bool> shown;
  social.Init("471190023385512", [&] { ++completions; }, [&](bool s) { shown.push_back(s); });
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(completions, 1);
  social.ActivateApp();
  EXPECT_EQ(social.activationCount(), 1);
  social.SetApplicationShown(false);
  social.SetApplicationShown(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  // The journal shows a placeholder for the app id, not its value.
  const std::vector<std::string> expected = {
      R"(activate_app {"ignored":true})", R"(init {"app_id":"<set>","initialized":true})", R"(activate_app {"ignored":false})",
      R"(hide_app {"is_game_shown":false})", R"(hide_app {"is_game_shown":true})"};
  EXPECT_EQ(journal, expected);
}

TEST(SocialSdk, WithoutAnIdOrServiceItCompletesUninitialised) {
  // Each case breaks one condition: no id with a working service, then a good id with a failing
  // one.
  for (const auto& [id, succeeds] : {std::pair{std::string(), true}, std::pair{std::string("471190023385512"), false}}) {
    SocialSdk social(SocialSettings{.initSucceeds = succeeds}, {});
    int completions = 0;
    social.Init(id, [&] { ++completions; }, {});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(social.IsInitialized());
    social.ActivateApp();
    social.SetApplicationShown(false);  // no handler given: nothing to call
    EXPECT_EQ(social.activationCount(), 0);
  }
}

}  // namespace
}  // namespace sdk
