// The services' root: launch and game counting across runs, the first day and retention
// days on a driven date, the attribution milestones and when they leave, the manager lookup
// and the start-up chain, the duplicate root, and debug logs outside developer builds.

#include "gameutils/root/ov_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/core/log.h"
#include "gameutils/analytics/request_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/game_report_receiver.h"
#include "gameutils/root/short_date.h"
#include "sdk/attribution/tenjin_sdk.h"
#include "tests/gameutils/support/attribution_record.h"
#include "tests/gameutils/support/services_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"
#include "tests/support/test_product.h"

namespace Orvane::GameUtils {
namespace {

using namespace std::chrono;
using testing::AddAttributionRecord;
using testing::SentEvents;
using testing::ServicesWorld;

// Receives the root's game reports in the analytics slot.
class GameReports : public BaseManager, public GameReportReceiver {
 public:
  ManagerSlot managerSlot() const override { return ManagerSlot::Analytics; }
  void OnGameStarted(int level) override { lines.push_back("start " + std::to_string(level)); }
  void OnGameFinished(bool levelComplete, float score) override {
    // The score is cut to a whole number to keep the line short: a lost game with score 0 reads
    // "loss 0".
    lines.push_back(std::string(levelComplete ? "win " : "loss ") + std::to_string(static_cast<int>(score)));
  }
  std::vector<std::string> lines;
};

// A manager with a slot and no behaviour, so lookup can be tested without starting a real service.
// The slot is a template argument, which makes each one a separate component type.
template <ManagerSlot S>
class SlotHolder : public BaseManager {
 public:
  ManagerSlot managerSlot() const override { return S; }
};

class ServicesRoot : public ::testing::Test {
 protected:
  // One application start: the root with its data store and attribution, on `day`.
  void Launch(sys_days day) {
    // The date is set and the managers are added before Create, because creating the root already
    // counts the launch, compares the day with the stored one and looks up its managers. The
    // pointers are taken anew each time, as the earlier ones belong to the run that Restart ended.
    world.Restart();
    world.SetDate(day);
    world.AddManager<OVDataManager>("Data");
    mmp = world.AddManager<MmpManager>("Mmp");
    attribution = AddAttributionRecord(world, mmp);
    world.Create();
  }
  // Call it at most once per launch: it expects that attribution has not started and then starts
  // it by reporting the ad SDK as ready. The check is an EXPECT because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  std::vector<std::string> EventsOnceAttributionStarts() {
    EXPECT_EQ(attribution->sdk(), nullptr) << "nothing leaves before the attribution SDKs start";
    world.root().OnAdsSdkInitialized();
    return SentEvents(attribution);
  }
  engine::Preferences& prefs() { return world.engine().prefs(); }

  static constexpr sys_days kFirstDay = sys_days(year(2025) / 3 / 7);
  // Declared before the world, so the folder outlives the engine that keeps its data there.
  engine::testing::TempFolder folder;
  engine::LogCapture log;
  ServicesWorld world{folder.path()};
  MmpManager* mmp = nullptr;
  TenjinManager* attribution = nullptr;
};

TEST_F(ServicesRoot, TheFirstLaunchCountsOneRecordsTheDayAndSchedulesNothing) {
  Launch(kFirstDay);
  EXPECT_EQ(world.root().GetPlayerLaunchCount(), 1);
  EXPECT_TRUE(world.root().IsFirstTimeAppLaunched());
  // The stored form is month/day/year without leading zeros, so this is 7 March.
  EXPECT_EQ(prefs().GetString("OV_PLAYER_FIRST_DAY", ""), "3/7/2025");
  // Events that wait for attribution are handlers on this event, so a count of zero shows that the
  // first launch queued nothing, even before the SDKs start.
  EXPECT_EQ(mmp->OnMmpsInit.handlerCount(), 0);
  EXPECT_TRUE(EventsOnceAttributionStarts().empty());
  EXPECT_NE(attribution->sdk(), nullptr);
  EXPECT_EQ(log.Count("[GameUtils] OVManager : Initialize !"), 1);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST_F(ServicesRoot, LaunchesCountAcrossRestartsAndTheTwentiethWaitsForAttribution) {
  // The counts must outlive Restart, so the test is skipped in builds without the database.
  SR_SKIP_WITHOUT(sqlite);
  // Running to 21 covers both sides of the milestone: launches 19 and 21 must send nothing, so the
  // event is tied to exactly 20 and not to 20 or more.
  for (int launch = 1; launch <= 21; ++launch) {
    Launch(kFirstDay);
    EXPECT_EQ(world.root().GetPlayerLaunchCount(), launch);
    const std::vector<std::string> events = EventsOnceAttributionStarts();
    const sdk::TenjinSdk* started = attribution->sdk();
    world.root().OnAdsSdkInitialized();  // a second report starts nothing and sends nothing
    EXPECT_EQ(attribution->sdk(), started);
    // The list must be the same as before the second report. On launch 20 a repeated start would
    // otherwise send the milestone twice.
    EXPECT_EQ(SentEvents(attribution), events);
    if (launch == 20) {
      EXPECT_EQ(events, std::vector<std::string>{"20_game_launch"});
    } else {
      EXPECT_TRUE(events.empty()) << "launch " << launch;
    }
    world.Tick();  // the frame commits the counter
  }
  EXPECT_FALSE(world.root().IsFirstTimeAppLaunched());
}

TEST_F(ServicesRoot, LaunchAndGameCountsStopAtTheIntLimitAndANegativeCountStartsAgainFromZero) {
  SR_SKIP_WITHOUT(sqlite);
  const int top = std::numeric_limits<int>::max();
  struct Case {
    int stored, afterLaunch;
  };
  // The largest int stays as it is, since adding one would overflow. A stored -5 is treated as 0,
  // so the next launch makes it 1.
  for (const Case c : {Case{top, top}, Case{-5, 1}}) {
    // This launch only opens the preferences; its own count is overwritten at once by the stored
    // value under test.
    Launch(kFirstDay);
    prefs().SetInt("OV_PLAYER_LAUNCH_COUNT", c.stored);
    prefs().SetInt("OV_PLAYER_GAME_COUNT", c.stored);
    // The getter already hides a negative count, before any later launch has corrected the stored
    // number.
    EXPECT_EQ(world.root().GetPlayerLaunchCount(), c.stored < 0 ? 0 : c.stored);
    world.Tick();
    Launch(kFirstDay);
    EXPECT_EQ(world.root().GetPlayerLaunchCount(), c.afterLaunch) << c.stored;
    world.root().OnGameStarted(3);
    // The game counter follows the same rule as the launch counter, so one expected value serves
    // both: the limit stays, and -5 becomes 1 after one started game.
    EXPECT_EQ(prefs().GetInt("OV_PLAYER_GAME_COUNT", 0), c.afterLaunch) << c.stored;
  }
}

TEST_F(ServicesRoot, TheDayOneReturnIsScheduledOnceAndMarkedWhenScheduled) {
  SR_SKIP_WITHOUT(sqlite);
  struct Run {
    sys_days day;
    bool retentionEvent;
  };
  // Day 0 is too early. The first launch on day 1 sends the event, the second finds the marker and
  // sends nothing, and on day 2 the marker is still set.
  const Run runs[] = {{kFirstDay, false}, {kFirstDay + days(1), true}, {kFirstDay + days(1), false},
                      {kFirstDay + days(2), false}};
  for (const Run& run : runs) {
    Launch(run.day);
    // Read before attribution starts, which pins the order: the marker is written when the event
    // is scheduled, not when it leaves.
    EXPECT_EQ(prefs().GetInt("OV_PLAYER_RETENTION_D1", 0), run.day > kFirstDay ? 1 : 0);
    EXPECT_EQ(EventsOnceAttributionStarts(),
              run.retentionEvent ? std::vector<std::string>{"retention_d1"} : std::vector<std::string>{});
    world.Tick();
  }
}

TEST_F(ServicesRoot, AMarkerSetWhileAttributionNeverStartedLosesTheEvent) {
  Launch(kFirstDay);
  world.Tick();
  Launch(kFirstDay + days(1));  // scheduled, but this run's attribution never starts
  world.Tick();
  // The same day again, now with attribution starting. The marker from the run before is already
  // stored, so nothing is scheduled and the event is lost for good. Moving the marker to the
  // moment of sending would change this result.
  Launch(kFirstDay + days(1));
  EXPECT_TRUE(EventsOnceAttributionStarts().empty());
}

TEST_F(ServicesRoot, RetentionDaysCompareCalendarDaysAcrossMonthsAndYears) {
  struct Case {
    sys_days first;
    sys_days today;
    int day;
    bool retention;
  };
  // 2024 is a leap year, so the day after 28 February is the 29th and 1 March is already two days
  // later. The last case shows that day 0 is the first day itself.
  const Case cases[] = {
      {sys_days(year(2024) / 12 / 31), sys_days(year(2025) / 1 / 1), 1, true},
      {sys_days(year(2024) / 2 / 28), sys_days(year(2024) / 2 / 29), 1, true},
      {sys_days(year(2024) / 2 / 28), sys_days(year(2024) / 3 / 1), 1, false},
      {sys_days(year(2025) / 3 / 7), sys_days(year(2025) / 3 / 14), 7, true},
      {sys_days(year(2025) / 3 / 7), sys_days(year(2025) / 3 / 7), 0, true},
  };
  // One launch serves all cases, because IsPlayerRetentionDay reads the stored first day and the
  // current date on each call.
  Launch(kFirstDay);
  for (const Case& c : cases) {
    prefs().SetString("OV_PLAYER_FIRST_DAY", FormatShortDate(c.first));
    world.SetDate(c.today);
    EXPECT_EQ(world.root().IsPlayerRetentionDay(c.day), c.retention)
        << FormatShortDate(c.first) << " + " << c.day;
  }
  // The end of the UTC day still counts as that day.
  prefs().SetString("OV_PLAYER_FIRST_DAY", "3/7/2025");
  world.SetNow(sys_days(year(2025) / 3 / 8) + hours(23) + minutes(59));
  EXPECT_TRUE(world.root().IsPlayerRetentionDay(1));
}

TEST_F(ServicesRoot, AFirstDayThatDoesNotReadIsNoRetentionDayAndCreationGoesOn) {
  Launch(kFirstDay);
  world.Tick();
  world.Restart();
  // Written before Create, since the root reads the first day while it is created. The date is set
  // one day after the first launch, so a readable value would have set the day-one marker.
  world.engine().prefs().SetString("OV_PLAYER_FIRST_DAY", "07.03.2025");
  world.SetDate(kFirstDay + days(1));
  world.Create();
  EXPECT_EQ(log.Count("is not a date"), 1) << log.Joined();
  // One line from Launch and one from the second creation, which therefore ran to its end despite
  // the unreadable date.
  EXPECT_EQ(log.Count("[GameUtils] OVManager : Initialize !"), 2);
  EXPECT_EQ(prefs().GetInt("OV_PLAYER_RETENTION_D1", 0), 0);
}

TEST_F(ServicesRoot, GamesAreCountedOncePerStartAndFinishedOnlyWhenStarted) {
  world.Restart();
  world.AddManager<OVDataManager>("Data");
  // Built by hand and not with Launch, because the report receiver has to be there before Create.
  attribution = AddAttributionRecord(world, world.AddManager<MmpManager>("Mmp"));
  GameReports* reports = world.AddManager<GameReports>("Analytics");
  world.Create();
  OVManager& root = world.root();
  root.OnAdsSdkInitialized();

  // A finish without a start must leave no trace: the counter's key is not even created, and no
  // level counts as played.
  root.OnGameFinished(true, 0);
  EXPECT_FALSE(prefs().HasKey("OV_PLAYER_GAME_COUNT"));
  EXPECT_EQ(root.dataManager()->GetLevelPlayed(), 0);

  root.OnGameStarted(3);
  // A start during a running game is ignored: the count stays 1 and no "start 4" reaches the
  // receiver.
  root.OnGameStarted(4);
  EXPECT_TRUE(root.HasGameStarted());
  EXPECT_EQ(prefs().GetInt("OV_PLAYER_GAME_COUNT", 0), 1);
  root.OnGameFinished(false, 0);
  // The first finish ended the game, so this one is dropped. Otherwise the level count would be 2
  // and a "win 0" line would follow.
  root.OnGameFinished(true, 0);
  EXPECT_FALSE(root.HasGameStarted());
  EXPECT_EQ(root.dataManager()->GetLevelPlayed(), 1);
  EXPECT_EQ(reports->lines, (std::vector<std::string>{"start 3", "loss 0"}));
  // The lost game counts as a level played. Attribution was started before the first game, so the
  // milestone has nothing to wait for.
  EXPECT_EQ(SentEvents(attribution), std::vector<std::string>{"1_level_played"}) << "level milestones leave at once";
}

TEST_F(ServicesRoot, ManagersAreFoundBySlotFirstOneWinsAndOnlyTheSettingsPanelMayBeHidden) {
  world.Restart();
  auto* ads = world.AddManager<SlotHolder<ManagerSlot::Ads>>("Ads");
  // A second holder of the same slot, added later; the lookup must return the one added first.
  world.AddManager<SlotHolder<ManagerSlot::Ads>>("SecondAds");
  auto* hiddenSound = world.AddManager<SlotHolder<ManagerSlot::Sound>>("Sound");
  auto* hiddenSettings = world.AddManager<SlotHolder<ManagerSlot::Setting>>("Settings");
  auto* gdpr = world.AddManager<SlotHolder<ManagerSlot::Gdpr>>("Gdpr", true);
  auto* promo = world.AddManager<SlotHolder<ManagerSlot::CrossPromo>>("CrossPromo");
  // The three objects are hidden before Create, so the root meets them inactive when it collects
  // its managers: the sound manager is not found, the settings panel is.
  promo->gameObject().SetActive(false);
  hiddenSound->gameObject().SetActive(false);
  hiddenSettings->gameObject().SetActive(false);
  world.Create();
  const OVManager& root = world.root();
  EXPECT_EQ(root.ManagerIn(ManagerSlot::Ads), ads);
  EXPECT_EQ(root.ManagerIn(ManagerSlot::Sound), nullptr);
  EXPECT_EQ(root.ManagerIn(ManagerSlot::Setting), hiddenSettings);
  EXPECT_EQ(root.ManagerIn(ManagerSlot::Gdpr), gdpr);
  EXPECT_EQ(root.ManagerIn(ManagerSlot::Rate), nullptr);
  EXPECT_EQ(root.mmpManager(), nullptr);
  EXPECT_EQ(BaseManager::OVMANAGER.Get(), &root);
  EXPECT_EQ(ads->ovManager(), &root);
  EXPECT_EQ(BaseManager::CROSSPROMO.Get(), promo) << "the cross-promotion player may be hidden";

  // Game components created after the root take it into their registry.
  struct GameComponent : OVBehaviour {};
  // The component is added after Create, when the root is already registered, and has to find it
  // without being handed a reference.
  auto* component = world.engine().scene().CreateGameObject("game")->AddComponent<GameComponent>();
  EXPECT_EQ(component->ovManager(), &root);
}

TEST_F(ServicesRoot, AReloadedRootDestroysItselfBeforeCountingAnything) {
  Launch(kFirstDay);
  engine::GameObject* duplicate = world.engine().scene().CreateGameObject("OVManager (reloaded)");
  // The object is inactive while its components are added, so they do not wake one by one.
  // Activating it below wakes the duplicate root with its data manager already beside it, as in a
  // reloaded scene.
  duplicate->SetActive(false);
  auto* second = duplicate->AddComponent<OVManager>(true);
  duplicate->AddComponent<OVDataManager>();
  // The raw pointer dangles once the duplicate has destroyed itself. The Ref can still be tested
  // afterwards and then reads as empty.
  engine::Ref<OVManager> secondRef(second);
  duplicate->SetActive(true);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(OVManager::instance.Get(), &world.root());
  EXPECT_EQ(world.root().GetPlayerLaunchCount(), 1);
  EXPECT_EQ(log.Count("Initialize !"), 1);
  // The duplicate brought a data manager of its own. After one more frame the first root must
  // still have one, so the clean-up may not take the original's registration with it.
  world.Tick();
  EXPECT_NE(world.root().dataManager(), nullptr);
}

TEST_F(ServicesRoot, DebugLogsAreSwitchedOffOutsideDeveloperBuilds) {
  for (const bool developer : {true, false}) {
    ServicesWorld run({}, developer);
    // Both switches are turned on before Create, because the root turns them off during creation
    // unless this is a developer build.
    run.config->activeLogs = OVLogCategories::GURequests;
    run.config->ABDebugLog = true;
    run.Create();
    EXPECT_EQ(run.config->activeLogs, developer ? OVLogCategories::GURequests : OVLogCategories::None);
    EXPECT_EQ(run.config->ABDebugLog, developer);
    EXPECT_EQ(OVBehaviour::ActiveLogCategories(), run.config->activeLogs) << "the loaders read the same switch";
  }
}

TEST_F(ServicesRoot, TheDeviceKeyIsAVersionFourIdKeptAcrossRuns) {
  Launch(kFirstDay);
  const std::string key = world.root().deviceKey();
  EXPECT_TRUE(engine::IsDeviceId(key)) << key;
  EXPECT_EQ(world.root().deviceInfo().packageId, engine::testing::TestProduct().packageId);
  // The test runs no frame between the launches, unlike those for the counters, so the id must be
  // kept without a Tick to commit it.
  Launch(kFirstDay);
  EXPECT_EQ(world.root().deviceKey(), key);
}

// One device, one id: the root (the ad SDK's user id) and the web requests (the analytics
// session's device key) report the engine's description, with a data folder or without one.
TEST(ServicesDevice, TheRootAndTheRequestsReportOneDeviceId) {
  engine::testing::TempFolder folder;
  // The empty path stands for a run without a data folder. The id cannot be read back from disk
  // there, so the three can agree only if they share the engine's one description.
  for (const std::filesystem::path& data : {std::filesystem::path(), folder.path()}) {
    ServicesWorld world(data);
    auto* requests = world.AddManager<RequestManager>("Requests");
    world.Create();
    const std::string key = world.root().deviceKey();
    EXPECT_TRUE(engine::IsDeviceId(key)) << key;
    EXPECT_EQ(requests->GetDeviceKey(), key) << "data folder: " << data;
    EXPECT_EQ(world.engine().device().uniqueId, key);
  }
}

}  // namespace
}  // namespace Orvane::GameUtils
