#pragma once
// OnScreenKeyboard: the platform's text prompt, as a scene service. A component of this type
// in the scene (usually on a persistent platform object) opens prompts; each prompt is a
// KeyboardPrompt that stays Visible until the user confirms (Done), cancels (Canceled) or
// the prompt loses focus (LostFocus). One prompt is open at a time: opening another cancels
// the one before, as phone keyboards do.
//
// This class is the headless form: nothing is drawn, and a test or a script answers the open
// prompt with Confirm, Cancel or LoseFocus. A windowed platform derives from it and calls the
// same operations from its text input. The options are passed through unchanged; only the
// character limit is applied here, to the confirmed text.

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
                          EmailAddress, Social, Search };

struct KeyboardOptions {
  std::string text;
  KeyboardType keyboardType = KeyboardType::Default;
  bool autocorrection = true;
  bool multiline = false;
  bool secure = false;
  bool alert = false;
  std::string textPlaceholder;
  /// 0: no limit.
  int characterLimit = 0;
};

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

/// One open prompt. Shared by the keyboard and whoever opened it.
class KeyboardPrompt {
 public:
  explicit KeyboardPrompt(KeyboardOptions options) : _options(std::move(options)), _text(_options.text) {}
  /// True while the prompt is shown.
  bool active() const { return _status == KeyboardStatus::Visible; }
  KeyboardStatus status() const { return _status; }
  /// The entered text (the initial text until the user confirms).
  const std::string& text() const { return _text; }
  const KeyboardOptions& options() const { return _options; }

 private:
  friend class OnScreenKeyboard;
  KeyboardOptions _options;
  std::string _text;
  KeyboardStatus _status = KeyboardStatus::Visible;
};

class OnScreenKeyboard : public engine::Component {
 public:
  /// Opens a prompt; null when the keyboard is unavailable. Cancels a prompt still open.
  virtual std::shared_ptr<KeyboardPrompt> Open(KeyboardOptions options);
  /// The open prompt, or null.
  std::shared_ptr<KeyboardPrompt> current() const { return _current; }

  /// The user confirms `text` (cut to the prompt's character limit). False without a prompt.
  bool Confirm(std::string text);
  /// The user closes the prompt without confirming. False without a prompt.
  bool Cancel();
  /// The prompt is dismissed by the system (another app, a call). False without a prompt.
  bool LoseFocus();

  /// Whether Open can show a prompt (a device without a keyboard answers false).
  bool available() const { return _available; }
  void SetAvailable(bool available) { _available = available; }

  /// Makes the keyboard loadable from data (prefabs name it by its class name).
  static void Register(engine::ComponentRegistry& registry);

 private:
  bool Close(KeyboardStatus status);

  std::shared_ptr<KeyboardPrompt> _current;
  bool _available = true;
};

}  // namespace Orvane
