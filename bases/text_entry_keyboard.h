#pragma once
// TextEntryKeyboard: the on-screen keyboard of a machine with a physical keyboard (the
// desktop). While a prompt is open it shows an overlay above every other canvas: a dimmed
// backdrop that keeps presses from the screens below, and a field with the text being typed
// (its placeholder while empty, bullets for a secure prompt). It asks the platform for text
// input (Input::SetTextInputWanted) and takes what the platform types:
//   typed text   is added, up to the prompt's character limit;
//   Backspace    removes the last character;
//   Return       confirms the text (multiline prompts get line breaks as typed text);
//   Escape       cancels the prompt.
// Headless runs queue typed text and keys on the engine's Input like any other input.

#include <memory>
#include <string>

#include "bases/onscreen_keyboard.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvane {

class TextEntryKeyboard : public OnScreenKeyboard {
 public:
  static constexpr int OVERLAY_SORTING_ORDER = 30000;

  /// Opens the prompt and its overlay.
  std::shared_ptr<KeyboardPrompt> Open(KeyboardOptions options) override;
  /// Takes this frame's typing; removes the overlay once the prompt is closed.
  void Update() override;
  void OnDisable() override;

  /// The text typed so far into the open prompt.
  const std::string& typing() const { return _typing; }
  /// The overlay's field label while a prompt is open, else null (for tests and tools).
  engine::Text* field() const { return _field.Get(); }

  /// Makes the keyboard loadable from data (prefabs name it by its class name).
  static void Register(engine::ComponentRegistry& registry);

 private:
  void TakeTyping();
  void BuildOverlay();
  void RemoveOverlay();
  void ShowTyping();

  std::shared_ptr<KeyboardPrompt> _shown;
  std::string _typing;
  engine::Ref<engine::GameObject> _overlay;
  engine::Ref<engine::Text> _field;
};

}  // namespace Orvane
