#pragma once
// I18nManager: the player's language and the lookups of localised texts.
//
// The language is chosen once, on the first launch, from the device language and stored in
// the services' data store (OVDataManager's "LANGUAGE"); afterwards only NextLanguages, the
// settings panel's language button, changes it. The stored code need not have a table:
// lookups then show their keys and GetLanguage answers "EN".
//
// Lookups fall back to the key itself for a missing table, a missing key and an empty
// translation, so a label without a translation shows its authored text. Labels
// (I18nElement) register here and are refreshed, in registration order, at every switch.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "gameutils/i18n/device_language.h"
#include "gameutils/root/base_manager.h"
#include "gameutils/root/service_event.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class I18nElement;
class I18nResourcesManager;
class OVDataManager;

class I18nManager : public BaseManager {
 public:
  static constexpr const char* DEFAULT_LANGUAGE = "EN";

  /// `deviceLanguage` answers the device language's English name (first launch only).
  explicit I18nManager(DeviceLanguageSource deviceLanguage = SystemDeviceLanguage)
      : _deviceLanguage(std::move(deviceLanguage)) {}

  ManagerSlot managerSlot() const override { return ManagerSlot::I18n; }
  /// Base step, then InitLanguage.
  void Awake() override;

  /// The text of `key` in the stored language; `key` when there is none or it is empty.
  std::string GetString(std::string_view key);
  /// The stored language when it has a table, else "EN".
  std::string GetLanguage();
  /// The flag of GetLanguage() (shared with the resource cache); null when missing.
  std::shared_ptr<engine::Sprite> GetCurrentStrite();
  /// Stores `lang`; labels already on screen keep their text and onChange is not raised.
  void SetLanguage(const std::string& lang);
  /// Switches to the next language that has a table, refreshes every label, raises onChange.
  /// Does nothing (one line) without any table.
  void NextLanguages();
  /// Number of loaded language tables.
  int LanguageCount();

  /// Registers `i18n` for refreshes; not owned (the list forgets destroyed labels).
  void AddElement(I18nElement* i18n);
  void DelElement(I18nElement* i18n);
  /// Stores the device language's code unless a language is stored already.
  void InitLanguage();

  /// The tables (set in data); when unset, the first one on this object or below it.
  engine::Ref<I18nResourcesManager> i18NResourcesManager;
  /// Raised after the player switched language.
  ServiceEvent<> onChange;

  static void Register(engine::ComponentRegistry& registry);

 private:
  I18nResourcesManager* Tables();
  OVDataManager* Store() const;
  std::string StoredLanguage() const;

  DeviceLanguageSource _deviceLanguage;
  std::vector<engine::Ref<I18nElement>> _elements;
};

}  // namespace Orvane::GameUtils
