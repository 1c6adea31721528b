// The services' store: fresh-install defaults, the first-launch timestamp, switches and
// their toggles, stored key names, and the counters' attribution milestones.

#include "gameutils/data/ov_data_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "gameutils/attribution/mmp_manager.h"
#include "tests/gameutils/support/attribution_record.h"
#include "tests/gameutils/support/services_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using namespace std::chrono;
using testing::AddAttributionRecord;
using testing::SentEvents;
using testing::ServicesWorld;

// A store on a temporary folder, launched once before each test. A test calls Launch() again to
// play a later start of the game on the same folder; what was saved must then still be there.
class ServicesStore : public ::testing::Test {
 protected:
  // Managers are added between Restart() and Create(). The managers of the launch before are gone
  // afterwards, so `data` and `attribution` are set anew and a test must not keep copies of them
  // over a relaunch.
  void Launch() {
    world.Restart();
    data = world.AddManager<OVDataManager>("Data");
    attribution = AddAttributionRecord(world, world.AddManager<MmpManager>("Mmp"));
    world.Create();
    world.root().OnAdsSdkInitialized();  // the milestones below reach a started SDK
  }
  void SetUp() override { Launch(); }
  engine::Preferences& prefs() { return world.engine().prefs(); }

  engine::testing::TempFolder folder;
  engine::LogCapture log;
  // Built from the folder's path, so it has to stay declared after `folder`; it is also destroyed
  // first, while the folder still exists.
  ServicesWorld world{folder.path()};
  OVDataManager* data = nullptr;
  TenjinManager* attribution = nullptr;
};

TEST_F(ServicesStore, AFreshInstallReadsItsDefaults) {
  EXPECT_TRUE(data->GetVibration());
  EXPECT_TRUE(data->GetSoundEffect());
  EXPECT_TRUE(data->GetSoundMusic());
  EXPECT_TRUE(data->GetAdsShow());
  EXPECT_EQ(data->GetLanguage(), "EN");
  // "EN" above is a fallback given on reading. Nothing is stored yet, which lets a first launch be
  // told from a chosen English.
  EXPECT_FALSE(data->HasLanguage());
  EXPECT_TRUE(data->GetGdprAds());
  EXPECT_TRUE(data->GetGdprAnalytics());
  EXPECT_EQ(data->GetInterstitialsNb(), 0);
  EXPECT_EQ(data->GetRewardedsNb(), 0);
  EXPECT_EQ(data->GetLevelPlayed(), 0);
  EXPECT_EQ(data->GetAdvertisingId(), "");
  EXPECT_EQ(world.root().dataManager(), data);
}

TEST_F(ServicesStore, TheFirstLaunchTimestampIsWrittenOnce) {
  SR_SKIP_WITHOUT(sqlite);
  // The world's clock moves by SetNow(), so now() still gives the moment of the launch in SetUp().
  const int first = static_cast<int>(duration_cast<seconds>(world.now().time_since_epoch()).count());
  EXPECT_EQ(prefs().GetInt("TIMESTAMP1", 0), first);
  world.SetNow(world.now() + hours(30));
  // 30 hours are 108000 seconds, counted from the stored first launch to the current time.
  EXPECT_EQ(data->GetDiffTimestamp(), 30 * 3600);
  world.Tick();
  world.SetNow(world.now() + hours(24));
  Launch();
  // This launch comes 54 hours after the first one, and the stored moment is unchanged: a
  // timestamp that exists is not overwritten.
  EXPECT_EQ(prefs().GetInt("TIMESTAMP1", 0), first);
}

TEST_F(ServicesStore, SwitchesAreStoredWithTheVersionSuffixAndOnlyOneReadsTrue) {
  SR_SKIP_WITHOUT(sqlite);
  // A stored 2 reads as off because just 1 means on. The toggle flips what was read, not the
  // number, so 2 becomes 1.
  prefs().SetInt("VIBRATION1", 2);
  EXPECT_FALSE(data->GetVibration());
  data->ToggleVibration();
  EXPECT_EQ(prefs().GetInt("VIBRATION1", 0), 1);
  prefs().SetInt("SOUNDMUSIC1", 0);
  EXPECT_FALSE(data->GetSoundMusic());
  data->ToggleSoundMusic();
  data->ToggleSoundEffect();
  EXPECT_TRUE(data->GetSoundMusic());
  // The effect switch was not stored before and read as on, so the toggle writes 0. The fallback
  // of 1 makes the check fail if nothing was written.
  EXPECT_EQ(prefs().GetInt("SOUNDEFFECT1", 1), 0);

  data->SetLanguage("FR");
  data->SetGdprAds(false);
  data->SetGdprAnalytics(false);
  data->SetAdvertisingId("38400000-8cf0-11bd-b23e-10b96e40000d");
  world.Tick();
  Launch();
  // After Launch() `data` is a new manager, so these values come from the store and not from the
  // memory of the one that set them.
  EXPECT_TRUE(data->HasLanguage());
  EXPECT_EQ(prefs().GetString("LANGUAGE1", ""), "FR");
  EXPECT_FALSE(data->GetGdprAds());
  EXPECT_FALSE(data->GetGdprAnalytics());
  EXPECT_EQ(data->GetAdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
}

TEST_F(ServicesStore, CountersSendTheirMilestonesAtOnce) {
  struct Counter {
    std::function<void(OVDataManager&)> increment;
    std::function<int(const OVDataManager&)> read;
    int upTo;
    std::vector<std::string> events;
  };
  // Each count runs one past its last milestone, such as 21 for 20, so a milestone sent on "at
  // least" instead of "equal" would show as an extra event.
  const Counter counters[] = {
      {&OVDataManager::IncrementInterstitialsNb, &OVDataManager::GetInterstitialsNb, 21,
       {"10_interstitials_watched", "15_interstitials_watched", "20_interstitials_watched"}},
      {&OVDataManager::IncrementRewardedsNb, &OVDataManager::GetRewardedsNb, 8,
       {"2_rewardeds_watched", "5_rewardeds_watched", "7_rewardeds_watched"}},
      {&OVDataManager::IncrementLevelPlayed, &OVDataManager::GetLevelPlayed, 51,
       {"1_level_played", "5_level_played", "10_level_played", "20_level_played", "50_level_played"}},
  };
  for (const Counter& counter : counters) {
    // The three counters write to one list, so each compares just what it added: the first starts
    // at 0 entries, the second at 3 and the third at 6.
    const size_t before = SentEvents(attribution).size();
    for (int i = 0; i < counter.upTo; ++i) counter.increment(*data);
    EXPECT_EQ(counter.read(*data), counter.upTo);
    const std::vector<std::string> sent = SentEvents(attribution);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(before), sent.end()), counter.events)
        << "milestones of the store leave at once";
  }
  EXPECT_EQ(prefs().GetInt("INTERSTITIALS_NB1", 0), 21);
}

TEST_F(ServicesStore, CountersStopAtTheIntLimitAndANegativeStoredCountReadsZero) {
  const int top = std::numeric_limits<int>::max();
  struct Counter {
    const char* key;
    std::function<void(OVDataManager&)> increment;
    std::function<int(const OVDataManager&)> read;
  };
  const Counter counters[] = {
      {"INTERSTITIALS_NB1", &OVDataManager::IncrementInterstitialsNb, &OVDataManager::GetInterstitialsNb},
      {"REWARDEDS_NB1", &OVDataManager::IncrementRewardedsNb, &OVDataManager::GetRewardedsNb},
      {"LEVEL_PLAYED1", &OVDataManager::IncrementLevelPlayed, &OVDataManager::GetLevelPlayed},
  };
  // The number put in the store, what the getter makes of it, and the number stored after one
  // increment.
  struct Stored {
    int value, read, afterOneMore;
  };
  for (const Counter& counter : counters) {
    // The largest int stays where it is, since adding 1 would overflow, and one below it still
    // counts up. A negative number reads as 0, and the increment starts from that reading: -7
    // becomes 1, not -6.
    for (const Stored stored : {Stored{top, top, top}, Stored{top - 1, top - 1, top}, Stored{-7, 0, 1},
                                Stored{std::numeric_limits<int>::min(), 0, 1}}) {
      prefs().SetInt(counter.key, stored.value);
      EXPECT_EQ(counter.read(*data), stored.read) << counter.key << " " << stored.value;
      counter.increment(*data);
      EXPECT_EQ(prefs().GetInt(counter.key, 0), stored.afterOneMore) << counter.key << " " << stored.value;
    }
  }
}

TEST_F(ServicesStore, MilestonesMatchTheFirstEqualEntryOnly) {
  // With 3 listed twice, the third level sends one event and not two, and the search does not stop
  // the 4 after it from being found. The list is read at each increment, so it can be replaced on
  // the running manager.
  data->levelPlayedMilestones = {3, 3, 4};
  for (int i = 0; i < 4; ++i) data->IncrementLevelPlayed();
  EXPECT_EQ(SentEvents(attribution), (std::vector<std::string>{"3_level_played", "4_level_played"}));
}

}  // namespace
}  // namespace Orvane::GameUtils
