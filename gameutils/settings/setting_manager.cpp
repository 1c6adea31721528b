/*
 * Shows, wires and tints the buttons of the settings panel. Awake decides which switches are
 * visible before Start reads that visibility to show or hide their row. A tap on a switch changes
 * the value in the data store, then UpdateIHM reads the store back and tints the buttons, so no
 * switch value is held here. Other managers are looked up through ovManager() at the moment of
 * use, and a missing one skips its step.
 */
#include "gameutils/settings/setting_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "gameutils/sound/vibration_manager.h"

namespace Orvane::GameUtils {

namespace {
// An unassigned button counts as hidden.
bool IsShown(const engine::Ref<engine::Button>& button) { return button && button->gameObject().activeSelf(); }

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// Dims a switch that is off and shows its "off" stroke (the child OFF_MARK) over the icon.
void Tint(const engine::Ref<engine::Button>& button, bool on) {
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<engine::Image>())
    image->SetColor(on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF);
  // The mark's active flag is the inverse of `on`; a button without such a child only changes
  // colour.
  if (engine::Transform* mark = button->transform().Find(SettingManager::OFF_MARK)) mark->gameObject().SetActive(!on);
}

template <class F>
void OnClick(const engine::Ref<engine::Button>& button, engine::Object* owner, F action) {
  if (button) button->onClick().Add(engine::Ref<engine::Object>(owner), std::move(action));
}
}  // namespace

void SettingManager::Awake() {
  BaseManager::Awake();
  ShowConfiguredSwitches();
  // Stays hidden until ShowLanguageButton, run from Start, finds at least two languages.
  SetShown(bLang, false);
  if (tVersion) tVersion->SetText(VersionText());
  OnClick(bVersion, this, [this] { OnVersionTapped(); });
}

void SettingManager::ShowConfiguredSwitches() {
  const OVConfig* config = Config();
  // A null configuration hides all three switches.
  SetShown(bSoundEffect, config && config->SoundEffect);
  SetShown(bSoundMusic, config && config->SoundMusic);
  SetShown(bVibration, config && config->Vibration);
}

std::string SettingManager::VersionText() const {
  // With application version 1.2, services version 3.4 and sample "B" the label reads "v1.2
  // sdk3.4 (B)"; with no sample it ends after 3.4.
  std::string text = std::string("v").append(engine::ApplicationVersion()).append("  sdk").append(OVConfig::VERSION);
  ABTestingManager* ab = ovManager() ? ovManager()->abTestingManager() : nullptr;
  if (ab) {
    if (const std::string sample = ab->GetPlayerSample(); !sample.empty()) text += " (" + sample + ")";
  }
  return text;
}

void SettingManager::Start() {
  // Must come before the row test below: it may activate bLang, and a panel whose only entry is
  // the language button would otherwise keep its row hidden.
  ShowLanguageButton();
  if (panelBts)
    panelBts->SetActive(IsShown(bSoundEffect) || IsShown(bSoundMusic) || IsShown(bVibration) || IsShown(bLang));
  WireButtons();
  UpdateIHM();
}

// Only worth a button when there is another language to switch to.
void SettingManager::ShowLanguageButton() {
  I18nManager* i18n = ovManager() ? ovManager()->i18nManager() : nullptr;
  // Returning here leaves the button as Awake set it, hidden, and without a tap handler.
  if (!bLang || !i18n || i18n->LanguageCount() < 2) return;
  SetShown(bLang, true);
  ShowCurrentFlag();
  OnClick(bLang, this, [this] {
    // Looked up again on each tap instead of capturing `i18n`, so the handler never keeps a
    // pointer to a manager that may be gone.
    if (I18nManager* languages = ovManager() ? ovManager()->i18nManager() : nullptr) languages->NextLanguages();
    ShowCurrentFlag();
  });
}

void SettingManager::ShowCurrentFlag() {
  I18nManager* i18n = ovManager() ? ovManager()->i18nManager() : nullptr;
  auto* image = bLang ? bLang->gameObject().GetComponent<engine::Image>() : nullptr;
  if (i18n && image) image->SetSprite(i18n->GetCurrentStrite());
}

void SettingManager::WireButtons() {
  // Closing only deactivates the panel's object; Show activates the same object again, with its
  // handlers still wired.
  OnClick(bClose, this, [this] { gameObject().SetActive(false); });
  OnClick(bDataPrivacy, this, [this] {
    if (AdsManager* ads = ovManager() ? ovManager()->adsManager() : nullptr) ads->DisplayGDPR();
  });
  OnClick(bSoundEffect, this, [this] { OnSoundEffectTapped(); });
  OnClick(bSoundMusic, this, [this] { OnSoundMusicTapped(); });
  OnClick(bVibration, this, [this] { OnVibrationTapped(); });
}

void SettingManager::Show() { gameObject().SetActive(true); }

void SettingManager::UpdateIHM() {
  const OVConfig* config = Config();
  const OVDataManager* data = Data();
  // Without configuration or store the buttons keep the tint they have.
  if (!config || !data) return;
  if (config->SoundEffect) Tint(bSoundEffect, data->GetSoundEffect());
  if (config->SoundMusic) Tint(bSoundMusic, data->GetSoundMusic());
  if (config->Vibration) Tint(bVibration, data->GetVibration());
}

void SettingManager::OnVersionTapped() {
  const float now = static_cast<float>(engine()->time().time());
  // Taps at 10.0 and 10.2 s are 0.2 apart and open the debugger; taps at 10.0 and 10.5 do not.
  // Each tap becomes the reference for the next one.
  if (now - _versionLastClick < VERSION_DOUBLE_TAP) {
    if (AdsManager* ads = ovManager() ? ovManager()->adsManager() : nullptr) ads->ShowMediationDebugger();
  }
  _versionLastClick = now;
}

void SettingManager::OnSoundEffectTapped() {
  if (OVDataManager* data = Data()) data->ToggleSoundEffect();
  UpdateIHM();
}

void SettingManager::OnSoundMusicTapped() {
  if (OVDataManager* data = Data()) data->ToggleSoundMusic();
  // Has to follow the toggle, because CheckStartStopMusic reads the stored switch to choose
  // between resuming and pausing.
  if (SoundManager* sound = ovManager() ? ovManager()->soundManager() : nullptr) sound->CheckStartStopMusic();
  UpdateIHM();
}

// A short tick confirms that haptics are now on (the switch gates it, so none when off).
void SettingManager::OnVibrationTapped() {
  if (OVDataManager* data = Data()) data->ToggleVibration();
  // Asked for after the toggle so that the gate sees the new value; before it, the tick would come
  // when switching off.
  if (VibrationManager* haptics = ovManager() ? ovManager()->vibrationManager() : nullptr) haptics->LightImpact(0.03f, "");
  UpdateIHM();
}

const OVConfig* SettingManager::Config() const { return ovManager() ? ovManager()->ovConfig.get() : nullptr; }

OVDataManager* SettingManager::Data() const {
  OVDataManager* data = ovManager() ? ovManager()->dataManager() : nullptr;
  // Logged on every call, so one tap on a switch without a store gives two lines: one from the
  // toggle, one from UpdateIHM.
  if (!data) engine::log::Error("[Settings] no SDK data store below the services root; the switches are not stored");
  return data;
}

void SettingManager::Register(engine::ComponentRegistry& registry) {
  // These strings are the names that data uses for the type and its fields; renaming one here
  // means renaming it in the data too.
  registry.Register<SettingManager>("SettingManager")
      .Field("bClose", &SettingManager::bClose)
      .Field("bDataPrivacy", &SettingManager::bDataPrivacy)
      .Field("bSoundEffect", &SettingManager::bSoundEffect)
      .Field("bSoundMusic", &SettingManager::bSoundMusic)
      .Field("bVibration", &SettingManager::bVibration)
      .Field("panelBts", &SettingManager::panelBts)
      .Field("content", &SettingManager::content)
      .Field("bLang", &SettingManager::bLang)
      .Field("tVersion", &SettingManager::tVersion)
      .Field("bVersion", &SettingManager::bVersion);
}

}  // namespace Orvane::GameUtils
