/*
 * Runs one prompt at a time: Open creates it, and Confirm, Cancel and LoseFocus all end it through
 * Close. The opener holds its own shared pointer and reads the outcome there after the keyboard
 * has let go.
 */
#include "bases/onscreen_keyboard.h"

#include "bases/utf8_text.h"
#include "engine/resources/field_registry.h"

namespace Orvane {

std::shared_ptr<KeyboardPrompt> OnScreenKeyboard::Open(KeyboardOptions options) {
  // Tested before Close, so a refused Open leaves an earlier prompt as it was.
  if (!_available) return nullptr;
  Close(KeyboardStatus::Canceled);
  _current = std::make_shared<KeyboardPrompt>(std::move(options));
  return _current;
}

bool OnScreenKeyboard::Confirm(std::string text) {
  if (!_current) return false;
  CutToCharacters(text, _current->_options.characterLimit);
  // The text must be stored before Close, which resets _current.
  _current->_text = std::move(text);
  return Close(KeyboardStatus::Done);
}

bool OnScreenKeyboard::Cancel() { return Close(KeyboardStatus::Canceled); }
bool OnScreenKeyboard::LoseFocus() { return Close(KeyboardStatus::LostFocus); }

bool OnScreenKeyboard::Close(KeyboardStatus status) {
  if (!_current) return false;
  _current->_status = status;
  _current.reset();
  return true;
}

void OnScreenKeyboard::Register(engine::ComponentRegistry& registry) {
  registry.Register<OnScreenKeyboard>("OnScreenKeyboard").Field("available", &OnScreenKeyboard::_available);
}

}  // namespace Orvane
