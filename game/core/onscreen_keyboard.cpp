/*
 * Runs one text prompt at a time and ends it with a status. Opening hands out a shared prompt, and
 * the confirm, cancel and focus-loss paths meet in Close, which writes the status into that prompt
 * before letting go of it, so the holder of the pointer can still read the result.
 */
#include "game/core/onscreen_keyboard.h"

#include "engine/resources/field_registry.h"

namespace Orvane {

namespace {
// Keeps the first `limit` characters (UTF-8 code points), never cutting one in half.
void CutToCharacters(std::string& text, int limit) {
  // Zero or a negative limit means no limit.
  if (limit <= 0) return;
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    // With limit 2 and "abc" the count is 2 on reaching c, so the text becomes "ab".
    if (!continuation && characters++ == limit) {
      text.resize(i);
      return;
    }
  }
}
}  // namespace

std::shared_ptr<KeyboardPrompt> OnScreenKeyboard::Open(KeyboardOptions options) {
  if (!_available) return nullptr;
  Close(KeyboardStatus::Canceled);
  _current = std::make_shared<KeyboardPrompt>(std::move(options));
  return _current;
}

bool OnScreenKeyboard::Confirm(std::string text) {
  if (!_current) return false;
  // The text goes in before Close, which drops _current.
  CutToCharacters(text, _current->_options.characterLimit);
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
