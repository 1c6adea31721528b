#pragma once
// SettingManager: the settings panel opened from the home menu. It carries the switches for
// sound effects, music and haptics (each present only when the configuration enables that
// feature), a language button (present with two or more language tables), a data-privacy
// button that opens the consent screen, a close button and the version label; two quick taps
// on the version label open the ad mediation SDK's debugger.
//
// The panel's object starts inactive, so its creation and start steps run the first time it
// is shown. The switches' state lives in the SDK data store only; the panel re-tints the
// switch buttons from it (COLOR_ON / COLOR_OFF) after every change.

#include "engine/math/vec.h"
#include "engine/scene/ref.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class Text;
}  // namespace engine

namespace Orvane::GameUtils {

class OVConfig;
class OVDataManager;

class SettingManager : public BaseManager {
 public:
  /// The root property this manager fills.
  ManagerSlot managerSlot() const override { return ManagerSlot::Setting; }
  static constexpr engine::Color COLOR_ON{1, 1, 1, 1};
  static constexpr engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1};
  /// A switch button's child shown over its icon while the switch is off.
  static constexpr const char* OFF_MARK = "Off";
  /// Two taps on the version label closer than this (seconds of game time) open the debugger.
  static constexpr float VERSION_DOUBLE_TAP = 0.3f;

  engine::Ref<engine::Button> bClose, bDataPrivacy, bSoundEffect, bSoundMusic, bVibration;
  /// The row holding the switches and the language button.
  engine::Ref<engine::GameObject> panelBts;
  /// The panel body (authoring only).
  engine::Ref<engine::GameObject> content;
  /// Shows the current language's flag.
  engine::Ref<engine::Button> bLang;
  engine::Ref<engine::Text> tVersion;
  engine::Ref<engine::Button> bVersion;

  /// Base step; shows the switches the configuration enables, hides the language button,
  /// writes the version label and wires the version taps.
  void Awake() override;
  /// Shows the language button when two or more tables are loaded, shows the switch row when
  /// anything is in it, wires the buttons and tints the switches.
  void Start() override;

  /// Activates the panel.
  void Show();
  /// Tints each configured switch from its stored value.
  void UpdateIHM();

  /// "v" + application version + "  sdk" + services version, and " (sample)" when the
  /// player has an AB sample.
  std::string VersionText() const;

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  void ShowConfiguredSwitches();
  void ShowLanguageButton();
  void ShowCurrentFlag();
  void WireButtons();
  void OnVersionTapped();
  void OnSoundEffectTapped();
  void OnSoundMusicTapped();
  void OnVibrationTapped();
  const OVConfig* Config() const;
  OVDataManager* Data() const;

  /// Game time of the last tap on the version label.
  float _versionLastClick = 0;
};

}  // namespace Orvane::GameUtils
