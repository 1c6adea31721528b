#pragma once
// I18nElement: makes the text label on its object localised. At creation it takes the
// label's authored text as its key, shows the translation and registers with the services'
// I18nManager, which refreshes it at every language switch. A label whose object has no Text,
// or a scene without the services, is reported with one line and left as authored.

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class I18nManager;

class I18nElement : public BaseManager {
 public:
  /// Base step, reads the key, translates, registers.
  void Awake() override;
  /// Shows the translation of the key in the current language.
  void UpdateText();
  /// Unregisters from the I18nManager.
  void OnDestroyNotQuitting() override;

  const std::string& key() const { return _key; }
  /// Changes the key (labels whose text is set by code) and shows its translation.
  void SetKey(std::string key);

  static void Register(engine::ComponentRegistry& registry);

 private:
  I18nManager* Manager() const;

  std::string _key;
  engine::Ref<engine::Text> _text;
};

}  // namespace Orvane::GameUtils
