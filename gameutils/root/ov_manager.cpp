/*
 * Runs the root's creation and the bookkeeping behind it: launch and game counters, the first day
 * of use, and the attribution milestones. Awake claims the single instance, collects the managers
 * below it and then schedules events that wait on MmpManager's OnMmpsInit. OnAdsSdkInitialized
 * later starts that manager, which releases them. Game reports go through a started flag, so
 * starts and finishes always alternate. Counters and dates live in the engine's preferences and
 * last across runs.
 */
#include "gameutils/root/ov_manager.h"

#include "bases/ov_behaviour.h"
#include "engine/core/saturating.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/game_report_receiver.h"
#include "gameutils/root/short_date.h"

namespace Orvane::GameUtils {

// The order matters. The managers must be found before the two checks, which subscribe on the
// attribution manager, and the launch must be counted before its milestone is compared, so that
// the 20th launch reads 20.
void OVManager::Awake() {
  if (instance && instance.Get() != this) {
    // Destroys the object that owns this component, so nothing of this instance may be used
    // afterwards; hence the immediate return.
    scene()->DestroyImmediate(&gameObject());
    return;
  }
  instance = this;
  LinkToSharedBases();
  BaseManager::Awake();
  scene()->DontDestroyOnLoad(&gameObject());
  FindManagers();
  CountLaunch();
  CheckMmpLaunchCountEvent();
  CheckMmpRetentionEvent();
  if (!ovConfig) OVConfig::LogWarning(" OVManager has no configuration; the services run with the defaults");
  SwitchOffDebugLogsOutsideDevelopment();
  engine::log::Info("[GameUtils] OVManager : Initialize !");
}

// Game components take the root into their registry at creation, and the resource loaders
// read the log categories: both through the link, since the shared bases sit below us.
void OVManager::LinkToSharedBases() {
  // Both functions look at `instance` when they are called, not now, so once the root is destroyed
  // they give an empty reference and None.
  OVBehaviour::LinkServices({
      .root = [] { return instance; },
      .activeLogs =
          [] {
            OVManager* root = instance.Get();
            return root && root->ovConfig ? root->ovConfig->activeLogs : OVLogCategories::None;
          },
  });
}

namespace {
// Whether `object` is active below `root`, by the objects' own flags: at the root's creation
// its children are not activated yet, so their hierarchy state cannot tell.
bool ActiveBelow(const engine::GameObject& object, const engine::GameObject& root) {
  // Climbs from the object to the root and includes the root's own flag. A manager on an active
  // object under a switched-off parent is therefore refused, while anything above the root is not
  // looked at.
  for (const engine::GameObject* o = &object; o; o = o->parentObject()) {
    if (!o->activeSelf()) return false;
    if (o == &root) return true;
  }
  return true;
}

template <class T>
T* FirstActiveBelow(const engine::GameObject& root) {
  for (T* found : root.GetComponentsInChildren<T>(true))
    if (ActiveBelow(found->gameObject(), root)) return found;
  return nullptr;
}
}  // namespace

// The managers sit on this object or below it, in slot order; the settings panel may start
// hidden, every other manager is taken only from an active object.
void OVManager::FindManagers() {
  engine::GameObject& root = gameObject();
  _dataManager = FirstActiveBelow<OVDataManager>(root);
  for (BaseManager* manager : root.GetComponentsInChildren<BaseManager>(true)) {
    const ManagerSlot slot = manager->managerSlot();
    // The root is a BaseManager too and appears in this list; its slot is None, so it is skipped
    // here. The cross-promotion player is held in BaseManager::CROSSPROMO instead.
    if (slot == ManagerSlot::None || slot == ManagerSlot::CrossPromo) continue;
    if (slot != ManagerSlot::Setting && !ActiveBelow(manager->gameObject(), root)) continue;
    // The slot is trusted as the index and later as the type: the accessors cast with static_cast,
    // so a manager must return only the slot that matches its class.
    engine::Ref<BaseManager>& held = _managers[static_cast<size_t>(slot)];
    if (!held) held = manager;
  }
}

// A missing counter reads as 0, so the first launch stores 1, the value IsFirstTimeAppLaunched
// tests for.
void OVManager::CountLaunch() {
  engine::Preferences& prefs = engine()->prefs();
  prefs.SetInt(PLAYER_LAUNCH_COUNT, engine::CountIncremented(prefs.GetInt(PLAYER_LAUNCH_COUNT, 0)));
}

void OVManager::SwitchOffDebugLogsOutsideDevelopment() {
  if (_developerBuild || !ovConfig) return;
  // Changes the shared configuration object itself, so everyone holding the same ovConfig sees the
  // logs switched off; nothing is written back to the asset.
  ovConfig->activeLogs = OVLogCategories::None;
  ovConfig->ABDebugLog = false;
}

void OVManager::OnGameStarted(int level) {
  if (_hasGameStarted) return;
  // Set before the report goes out, so a nested call during it is ignored. The game counter rises
  // after the report, even without an analytics manager; while analytics runs, it still holds the
  // earlier count.
  _hasGameStarted = true;
  if (GameReportReceiver* analytics = Analytics()) analytics->OnGameStarted(level);
  engine::Preferences& prefs = engine()->prefs();
  prefs.SetInt(PLAYER_GAME_COUNT, engine::CountIncremented(prefs.GetInt(PLAYER_GAME_COUNT, 0)));
}

void OVManager::OnGameFinished(bool levelComplete, float score) {
  if (!_hasGameStarted) return;
  _hasGameStarted = false;
  if (GameReportReceiver* analytics = Analytics()) analytics->OnGameFinished(levelComplete, score);
  if (OVDataManager* data = dataManager()) {
    // Counts a loss as well as a win. The flag cleared above makes a repeated finish return early,
    // so one game counts once.
    data->IncrementLevelPlayed();
  } else {
    engine::log::Error("[GameUtils] OVManager : no OVDataManager below the root; the played level is not counted");
  }
}

GameReportReceiver* OVManager::Analytics() const {
  // GameReportReceiver is unrelated to BaseManager, so only a dynamic_cast can cross from one to
  // the other. It gives null both for an empty slot and for a manager that does not implement the
  // interface.
  auto* analytics = dynamic_cast<GameReportReceiver*>(ManagerIn(ManagerSlot::Analytics));
  if (!analytics) engine::log::Error("[GameUtils] OVManager : no analytics manager below the root; the game is not recorded");
  return analytics;
}

void OVManager::OnAdsSdkInitialized() {
  if (_attributionStarted) return;  // the milestones waiting on the start leave once
  _attributionStarted = true;
  if (MmpManager* mmp = mmpManager()) {
    mmp->Init();
  } else {
    engine::log::Error("[GameUtils] OVManager : no MmpManager below the root; the attribution SDKs do not start");
  }
}

const engine::DeviceInfo& OVManager::deviceInfo() const { return engine()->device(); }

int OVManager::GetPlayerLaunchCount() const {
  return engine::CountRead(engine()->prefs().GetInt(PLAYER_LAUNCH_COUNT, 0));
}

// Reading has a side effect: the first call ever stores today. Awake reaches it through the day-1
// retention check, which is how the first launch records the first day.
std::string OVManager::GetPlayerFirstDay() {
  engine::Preferences& prefs = engine()->prefs();
  std::string day = prefs.GetString(PLAYER_FIRST_DAY, NO_DATE);
  if (day == NO_DATE) {
    day = FormatShortDate(Today());
    prefs.SetString(PLAYER_FIRST_DAY, day);
  }
  return day;
}

bool OVManager::IsPlayerRetentionDay(int day) {
  const std::string firstDay = GetPlayerFirstDay();
  const auto first = ParseShortDate(firstDay);
  if (!first) {
    engine::log::Warning("[GameUtils] OVManager : the first day \"" + firstDay + "\" is not a date; no retention day");
    return false;
  }
  // Only the exact day matches, not later ones: with day 1, a return two days after the first day
  // gives false. The sum is done on calendar days, so it carries over month and year ends.
  return FormatShortDate(*first + std::chrono::days(day)) == FormatShortDate(Today());
}

// Day 1 gives the key "OV_PLAYER_RETENTION_D1", so each retention day has its own mark.
std::string OVManager::RetentionKey(int day) { return PLAYER_RETENTION_D + std::to_string(day); }

bool OVManager::IsTodayEventSent(int day) const { return engine()->prefs().GetInt(RetentionKey(day), 0) == 1; }

void OVManager::CheckMmpLaunchCountEvent() {
  // Equality, not a minimum: launches 19 and 21 schedule nothing, so the event belongs to one
  // launch and needs no stored mark.
  if (GetPlayerLaunchCount() == LAUNCH_COUNT_MILESTONE)
    SendWhenAttributionStarts(std::to_string(LAUNCH_COUNT_MILESTONE) + "_game_launch");
}

void OVManager::CheckMmpRetentionEvent() {
  constexpr int kDay = 1;
  if (IsTodayEventSent(kDay) || !IsPlayerRetentionDay(kDay)) return;
  SendWhenAttributionStarts("retention_d" + std::to_string(kDay));
  // Marked when scheduled, not when sent: a run whose attribution never starts loses it.
  engine()->prefs().SetInt(RetentionKey(kDay), 1);
}

bool OVManager::HasAnalyticsConsent() const {
  const OVDataManager* data = dataManager();
  return !data || data->GetGdprAnalytics();
}

void OVManager::SendWhenAttributionStarts(std::string eventName) {
  MmpManager* mmp = mmpManager();
  if (!mmp) {
    engine::log::Error("[GameUtils] OVManager : no MmpManager below the root; " + eventName + " is not sent");
    return;
  }
  // The callback may run long after this call, so it owns a copy of the name and holds the manager
  // by reference handle, checked before use in case the manager is gone by then.
  mmp->OnMmpsInit.Subscribe([target = engine::Ref<MmpManager>(mmp), eventName] {
    if (target) target->SendEvent(eventName);
  });
}

void OVManager::Register(engine::ComponentRegistry& registry) {
  // ovConfig is the only field data can set; a root built from data takes its developer-build flag
  // from the constructor's default.
  registry.Register<OVManager>("OVManager").Field("ovConfig", &OVManager::ovConfig);
}

}  // namespace Orvane::GameUtils
