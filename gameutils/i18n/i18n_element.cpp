/*
 * Keeps one text label in step with the current language. Awake turns the label's authored text
 * into the key, translates it and registers with the I18nManager reached through the services'
 * root; the manager then calls UpdateText at each NextLanguages switch, until destruction
 * unregisters the label.
 */
#include "gameutils/i18n/i18n_element.h"

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void I18nElement::Awake() {
  BaseManager::Awake();
  _text = gameObject().GetComponent<engine::Text>();
  if (!_text) {
    engine::log::Error("[I18n] " + gameObject().name() + " has an I18nElement but no Text; nothing is translated");
    return;
  }
  // Must come before UpdateText, which overwrites the label's text with the translation and would
  // lose the authored key.
  _key = _text->text();
  UpdateText();
  if (I18nManager* manager = Manager()) {
    manager->AddElement(this);
  } else {
    engine::log::Error("[I18n] " + gameObject().name() + ": no I18nManager below the services' root; \"" + _key +
                       "\" stays as authored");
  }
}

I18nManager* I18nElement::Manager() const {
  OVManager* root = ovManager();
  return root ? root->i18nManager() : nullptr;
}

void I18nElement::UpdateText() {
  I18nManager* manager = Manager();
  if (_text && manager) _text->SetText(manager->GetString(_key));
}

// Awake replaces the key with the label's text, so a key set before Awake does not last.
void I18nElement::SetKey(std::string key) {
  _key = std::move(key);
  UpdateText();
}

void I18nElement::OnDestroyNotQuitting() {
  if (I18nManager* manager = Manager()) manager->DelElement(this);
}

void I18nElement::Register(engine::ComponentRegistry& registry) { registry.Register<I18nElement>("I18nElement"); }

}  // namespace Orvane::GameUtils
