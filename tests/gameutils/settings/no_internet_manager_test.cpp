/*
 * Switches a fake network on and off and checks that the no-internet screen follows it, but stays
 * hidden for a player whose ads are off. Each test sets the network state and then calls
 * CheckInternet itself, so no frame has to run in between.
 */
#include "gameutils/settings/no_internet_manager.h"

#include <gtest/gtest.h>

#include "engine/backends/desktop/interface_reachability.h"
#include "tests/gameutils/settings/services_root_fixture.h"

namespace Orvane::GameUtils {
namespace {

class NoInternetScreen : public ::testing::Test {
 protected:
  NoInternetScreen() {
    auto owned = std::make_unique<engine::FixedReachability>(true);
    // The engine takes ownership in the next line; this plain pointer stays behind so that tests
    // can change the state. The fake is installed before Start, so the services come up with a
    // reachable network.
    network = owned.get();
    run.engine.SetReachability(std::move(owned));
    root = run.Start(testing::FullConfig(), {"Prefabs/Services/NoInternetScreen"});
  }
  bool Shown() { return run.IsActive("NoInternetScreen/Canvas"); }

  testing::ServicesRun run;
  engine::FixedReachability* network = nullptr;
  OVManager* root = nullptr;
};

TEST_F(NoInternetScreen, FollowsReachabilityWhileAdsAreOn) {
  ASSERT_NE(root->noInternetManager(), nullptr);
  EXPECT_FALSE(Shown());
  struct Frame {
    bool reachable;
    bool shown;
  };
  // Airplane mode on, stays on, then the first frame with a network hides it again.
  for (const Frame f : {Frame{true, false}, Frame{false, true}, Frame{false, true}, Frame{true, false}}) {
    network->Set(f.reachable);
    root->noInternetManager()->CheckInternet();
    EXPECT_EQ(Shown(), f.shown) << "reachable " << f.reachable;
    EXPECT_EQ(root->noInternetManager()->IsShown(), f.shown);
  }
}

TEST_F(NoInternetScreen, StaysHiddenOfflineWhenAdsAreOffForThePlayer) {
  // The ads switch is the only difference from the offline frames of the test above, which do show
  // the screen.
  root->dataManager()->SetBool(OVDataManager::ADSSHOW, false);
  network->Set(false);
  root->noInternetManager()->CheckInternet();
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace Orvane::GameUtils
