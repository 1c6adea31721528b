/*
 * Opens the settings panel prefab on a headless services root and checks what its buttons show,
 * store and set off in the managers beside it. Tests work through ServicesRun: Start adopts the
 * root with the panel below it, Show opens the panel, and Press and Find reach its objects by
 * their path. Button effects are read back from the data store, the tint and off mark, the label
 * texts, the recorded browser addresses or the neighbouring manager. Configuration and extra
 * managers have to be given to Start, because the root takes them up when it is created.
 */
#include "gameutils/settings/setting_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/device_info.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/audio/audio_source.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "gameutils/sound/vibration_manager.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/ads/mediation_debugger_view.h"
#include "tests/gameutils/settings/services_root_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using testing::ServicesRun;

constexpr const char* kPanel = "SettingsPanel";

// Leaves the panel open and one frame old, the state in which the helpers below can read its
// buttons.
OVManager* StartWithPanel(ServicesRun& run, const OVConfig& config) {
  OVManager* root = run.Start(config, {"Prefabs/Services/SettingsPanel"});
  EXPECT_NE(root->settingManager(), nullptr);
  root->settingManager()->Show();
  run.platform.Step();
  return root;
}

// The result is relative to the root, since Find puts "OVManager/" in front: "SoundMusic" gives
// "SettingsPanel/Content/Buttons/SoundMusic".
std::string ButtonPath(const std::string& button) {
  std::string path = kPanel;
  path.append("/Content/Buttons/").append(button);
  return path;
}

// The button must exist and carry an Image; neither pointer is checked here.
engine::Color TintOf(ServicesRun& run, const std::string& button) {
  return run.Find(ButtonPath(button))->GetComponent<engine::Image>()->color();
}

// Goes by the whole hierarchy, so false can also mean that the mark is missing or the panel is
// closed. Call it with the panel open.
bool OffMarkShown(ServicesRun& run, const std::string& button) {
  return run.IsActive(ButtonPath(button) + "/" + SettingManager::OFF_MARK);
}

// Start has already run one frame, so the first check sees the panel after its creation, not
// before it. Show and Close are both checked without a further frame: they must take effect within
// the call.
TEST(SettingsPanel, IsFoundHiddenAndOpensOnShowAndClosesOnClose) {
  ServicesRun run;
  OVManager* root = run.Start(testing::FullConfig(), {"Prefabs/Services/SettingsPanel"});
  ASSERT_NE(root->settingManager(), nullptr);
  EXPECT_FALSE(run.IsActive(kPanel));
  root->settingManager()->Show();
  EXPECT_TRUE(run.IsActive(kPanel));
  run.platform.Step();
  ASSERT_TRUE(run.Press(std::string(kPanel) + "/Content/Close"));
  EXPECT_FALSE(run.IsActive(kPanel));
}

TEST(SettingsPanel, ShowsOnlyTheSwitchesTheConfigurationEnablesAndTheRowWhenAnythingIsInIt) {
  // One configuration and the visibility it should lead to; rowShown is true as soon as one of the
  // other four is.
  struct Case {
    bool effect, music, vibration;
    bool languages;  // the shipped tables, or none loaded
    bool rowShown;
  };
  // The last row has languages alone and still expects the button row, so the row must not depend
  // on the three switches only.
  for (const Case c : {Case{true, true, false, false, true}, Case{false, false, true, false, true},
                       Case{false, false, false, false, false}, Case{false, false, false, true, true}}) {
    // Names the failing case by its flags: the first one reads "1100".
    SCOPED_TRACE(std::to_string(c.effect) + std::to_string(c.music) + std::to_string(c.vibration) + std::to_string(c.languages));
    ServicesRun run;
    OVConfig config;
    config.SoundEffect = c.effect;
    config.SoundMusic = c.music;
    config.Vibration = c.vibration;
    OVManager* root = run.Start(config, {"Prefabs/Services/SettingsPanel"}, [&](engine::GameObject& o) {
      // Start adds its own localisation only when the root has no I18nManager yet. Putting a bare
      // one here first therefore also leaves out the I18nResourcesManager child.
      if (!c.languages) o.AddComponent<I18nManager>();  // without string tables
    });
    root->settingManager()->Show();
    run.platform.Step();
    const std::string buttons = std::string(kPanel) + "/Content/Buttons";
    EXPECT_EQ(run.IsActive(buttons + "/SoundEffect"), c.effect);
    EXPECT_EQ(run.IsActive(buttons + "/SoundMusic"), c.music);
    EXPECT_EQ(run.IsActive(buttons + "/Vibration"), c.vibration);
    // activeSelf reads the object's own flag. In the third case the row is hidden, so IsActive
    // would be false for Lang whatever its own state was.
    EXPECT_EQ(run.Find(buttons + "/Lang")->activeSelf(), c.languages);
    EXPECT_EQ(run.Find(buttons)->activeSelf(), c.rowShown);
  }
}

TEST(SettingsPanel, EachSwitchTogglesItsStoredValueAndTint) {
  ServicesRun run;
  OVManager* root = StartWithPanel(run, testing::FullConfig());
  OVDataManager& data = *root->dataManager();
  struct Switch {
    const char* button;
    // Pointer to the store's getter, so that one loop body can check three different values; it is
    // called as (data.*s.get)().
    bool (OVDataManager::*get)() const;
  };
  for (const Switch s : {Switch{"SoundEffect", &OVDataManager::GetSoundEffect}, Switch{"SoundMusic", &OVDataManager::GetSoundMusic},
                         Switch{"Vibration", &OVDataManager::GetVibration}}) {
    SCOPED_TRACE(s.button);
    // The run has no data folder, so nothing is stored beforehand and each switch has to start out
    // on.
    EXPECT_EQ(TintOf(run, s.button), SettingManager::COLOR_ON);
    EXPECT_FALSE(OffMarkShown(run, s.button));
    // Two presses take the switch from on to off and back. Value, tint and mark are compared after
    // each one, without a frame in between.
    ASSERT_TRUE(run.Press(ButtonPath(s.button)));
    EXPECT_FALSE((data.*s.get)());
    EXPECT_EQ(TintOf(run, s.button), SettingManager::COLOR_OFF);
    EXPECT_TRUE(OffMarkShown(run, s.button));
    ASSERT_TRUE(run.Press(ButtonPath(s.button)));
    EXPECT_TRUE((data.*s.get)());
    EXPECT_EQ(TintOf(run, s.button), SettingManager::COLOR_ON);
    EXPECT_FALSE(OffMarkShown(run, s.button));
  }
}

TEST(SettingsPanel, SwitchesSurviveARestartAndTintFromTheStore) {
  SR_SKIP_WITHOUT(sqlite);
  // Declared before both runs, so it is destroyed after them and the folder outlives the engines
  // that use it.
  engine::testing::TempFolder folder;
  {
    // The inner scope ends this run before the next one starts over the same folder, so the values
    // can only come back through the store.
    ServicesRun run(folder.path());
    StartWithPanel(run, testing::FullConfig());
    // SoundEffect is left alone on purpose: after the restart it must still be on, which shows
    // that the switches are stored separately.
    run.Press(ButtonPath("SoundMusic"));
    run.Press(ButtonPath("Vibration"));
    run.platform.Step();
  }
  ServicesRun again(folder.path());
  OVManager* root = StartWithPanel(again, testing::FullConfig());
  EXPECT_TRUE(root->dataManager()->GetSoundEffect());
  EXPECT_FALSE(root->dataManager()->GetSoundMusic());
  EXPECT_FALSE(root->dataManager()->GetVibration());
  EXPECT_EQ(TintOf(again, "SoundEffect"), SettingManager::COLOR_ON);
  EXPECT_EQ(TintOf(again, "SoundMusic"), SettingManager::COLOR_OFF);
  EXPECT_EQ(TintOf(again, "Vibration"), SettingManager::COLOR_OFF);
}

TEST(SettingsPanel, VersionLabelNamesBothVersionsAndTheSample) {
  {
    // No samples are configured in this run, so the label ends after the SDK version, without
    // parentheses.
    ServicesRun run;
    StartWithPanel(run, testing::FullConfig());
    EXPECT_EQ(run.Find(std::string(kPanel) + "/Content/Version")->GetComponent<engine::Text>()->text(),
              "v" + std::string(engine::ApplicationVersion()) + "  sdk1.28.0");
  }
  ServicesRun run;
  // Written before the root exists, so the AB testing manager finds a sample already chosen.
  // "1-control" is not among the configured names below, yet the label has to show it as stored.
  run.engine.prefs().SetString(ABTestingManager::PLAYER_SAMPLE, "1-control");
  OVConfig config = testing::FullConfig();
  config.ABSamples = {"Tutorial", "OneLine"};
  StartWithPanel(run, config);
  EXPECT_EQ(run.Find(std::string(kPanel) + "/Content/Version")->GetComponent<engine::Text>()->text(),
            "v" + std::string(engine::ApplicationVersion()) + "  sdk1.28.0 (1-control)");
}

}  // namespace
}  // namespace Orvane::GameUtils

namespace Orvane::GameUtils {
namespace {

// The panel with an ad manager whose SDK starts (an ad unit id is configured).
class SettingsPanelWithAds : public ::testing::Test {
 protected:
  SettingsPanelWithAds() {
    OVConfig config = testing::FullConfig();
    // The configuration is filled in before Start, which hands the root a copy; later changes to
    // this local object would not reach it.
    config.AndroidInterstitial = "interstitial-unit";
    config.SDK_KEY = "stand-in-sdk-key";
    root = run.Start(config, {"Prefabs/Services/SettingsPanel"}, [](engine::GameObject& o) { o.AddComponent<AdsManager>(); });
    root->settingManager()->Show();
    // Runs a full second instead of the single frame used elsewhere, so the ad manager has time
    // behind it before a test asks for its mediation.
    run.platform.RunFor(1.0);
  }
  // The time passes before the press, so the argument is the gap since the previous tap.
  void TapVersionAfter(double seconds) {
    run.platform.RunFor(seconds);
    run.Press("SettingsPanel/Content/Version");
  }
  // Needs an ad manager with a mediation object; the tap test asserts both before its first call.
  bool DebuggerOpen() { return root->adsManager()->mediation()->mediationDebugger() != nullptr; }
  // Only valid while the debugger is open. It also uses up one frame, which counts towards the gap
  // before the next tap.
  void CloseDebugger() {
    root->adsManager()->mediation()->mediationDebugger()->closeButton()->Press();
    run.platform.Step();
  }

  testing::ServicesRun run;
  OVManager* root = nullptr;
};

// The taps fall at about 0, 0.4 and 0.6 s. The 0.4 s gap must not count as a double tap and the
// 0.2 s gap must, so the limit lies between them.
TEST_F(SettingsPanelWithAds, TwoQuickTapsOnTheVersionOpenTheMediationDebugger) {
  ASSERT_NE(root->adsManager(), nullptr);
  ASSERT_NE(root->adsManager()->mediation(), nullptr);
  TapVersionAfter(0);
  TapVersionAfter(0.4);
  EXPECT_FALSE(DebuggerOpen());
  TapVersionAfter(0.2);
  EXPECT_TRUE(DebuggerOpen());
  CloseDebugger();
  // A third tap 0.2 s after the second counts against the second.
  TapVersionAfter(0.2 - run.platform.config().frameSeconds);
  // Passes only if the tap that opened the debugger is remembered as the start of a new pair;
  // otherwise this one would be a first tap.
  EXPECT_TRUE(DebuggerOpen());
}

TEST_F(SettingsPanelWithAds, DataPrivacyAsksTheAdManagerForTheConsentStep) {
  // The stand-in's consent dialog does not apply here, so the privacy page opens instead.
  ASSERT_TRUE(run.Press("SettingsPanel/Content/DataPrivacy"));
  // Comparing the whole list also proves that exactly one address was opened.
  EXPECT_EQ(run.opened, std::vector<std::string>{root->ovConfig->DATA_PRIVACY_URL});
}

}  // namespace
}  // namespace Orvane::GameUtils

namespace Orvane::GameUtils {
namespace {

// The panel beside the localisation, sound and haptics managers, on the shipped assets.
class SettingsPanelWithNeighbours : public ::testing::Test {
 protected:
  // The localisation is not added here because Start supplies it, with English as the device
  // language, whenever the callback leaves it out.
  SettingsPanelWithNeighbours() {
    root = run.Start(testing::FullConfig(), {"Prefabs/Services/SettingsPanel"}, [](engine::GameObject& o) {
      o.AddComponent<SoundManager>();
      o.AddComponent<VibrationManager>();
    });
    root->settingManager()->Show();
    run.platform.Step();
  }
  // `path` is relative to the panel's Content, and the object there must have a Text.
  std::string Label(const std::string& path) {
    return run.Find("SettingsPanel/Content/" + path)->GetComponent<engine::Text>()->text();
  }

  testing::ServicesRun run;
  OVManager* root = nullptr;
};

TEST_F(SettingsPanelWithNeighbours, LanguageButtonShowsTheFlagAndCyclesTheLanguage) {
  I18nManager& i18n = *root->i18nManager();
  // With a single language the cycle would come back to the same one and the checks after the
  // press could not hold.
  ASSERT_GE(i18n.LanguageCount(), 2);
  ASSERT_TRUE(run.IsActive("SettingsPanel/Content/Buttons/Lang"));
  EXPECT_TRUE(run.Find("SettingsPanel/Content/Buttons")->activeSelf());
  auto* flag = run.Find("SettingsPanel/Content/Buttons/Lang")->GetComponent<engine::Image>();
  EXPECT_EQ(i18n.GetLanguage(), "EN");
  EXPECT_EQ(flag->sprite(), i18n.GetCurrentStrite());
  EXPECT_NE(flag->sprite(), nullptr);
  EXPECT_EQ(Label("Title"), "Settings");

  // Holding a shared pointer keeps the first flag alive, so a newly loaded sprite cannot reuse its
  // address and pass for the same one.
  const std::shared_ptr<engine::Sprite> english = flag->sprite();
  ASSERT_TRUE(run.Press("SettingsPanel/Content/Buttons/Lang"));
  EXPECT_NE(i18n.GetLanguage(), "EN");
  EXPECT_EQ(flag->sprite(), i18n.GetCurrentStrite());
  EXPECT_NE(flag->sprite(), english);
  EXPECT_EQ(Label("Title"), i18n.GetString("Settings"));
  // Rules out a lookup that merely returns its key, which the comparison above would accept.
  EXPECT_NE(Label("Title"), "Settings");
}

// The count adds up over the test: it stays 0 after switching off and reaches 1 after switching
// on, so the tick belongs to the second press.
TEST_F(SettingsPanelWithNeighbours, HapticsSwitchConfirmsWithATickOnlyWhenTurnedOn) {
  sdk::Haptics& haptics = *root->vibrationManager()->haptics();
  ASSERT_TRUE(run.Press("SettingsPanel/Content/Buttons/Vibration"));  // on -> off
  EXPECT_EQ(haptics.playedCount(sdk::HapticType::LightImpact), 0);
  run.platform.Step();
  ASSERT_TRUE(run.Press("SettingsPanel/Content/Buttons/Vibration"));  // off -> on
  EXPECT_EQ(haptics.playedCount(sdk::HapticType::LightImpact), 1);
}

TEST_F(SettingsPanelWithNeighbours, MusicSwitchPausesAndResumesThePlayingMusic) {
  SoundManager& sound = *root->soundManager();
  sound.PlayMusic("MainTheme");
  run.platform.Step();
  // Looked up after PlayMusic because the object is expected only once music has been asked for.
  engine::GameObject* music = run.engine.scene().Find("OVManager/" + std::string(SoundManager::MUSIC_OBJECT_NAME));
  ASSERT_NE(music, nullptr);
  auto* source = music->GetComponent<engine::AudioSource>();
  EXPECT_FALSE(source->isPaused());
  // The same source is watched through both presses, so the music must be paused and resumed in
  // place, not stopped and started on a new source.
  ASSERT_TRUE(run.Press("SettingsPanel/Content/Buttons/SoundMusic"));
  EXPECT_TRUE(source->isPaused());
  ASSERT_TRUE(run.Press("SettingsPanel/Content/Buttons/SoundMusic"));
  EXPECT_FALSE(source->isPaused());
}

}  // namespace
}  // namespace Orvane::GameUtils
