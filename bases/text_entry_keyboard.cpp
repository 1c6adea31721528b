/*
 * Runs a typed prompt on top of the base keyboard, whose current() says which prompt is open. Open
 * fills the typing buffer and builds the overlay, Update feeds each frame's input into the buffer,
 * and Confirm or Cancel ends the prompt through the base. _shown remembers the prompt the overlay
 * belongs to, so a difference from current() is the signal to take the overlay down.
 */
#include "bases/text_entry_keyboard.h"

#include "bases/utf8_text.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane {

namespace {
constexpr engine::Color kBackdrop{0, 0, 0, 0.6f};
constexpr engine::Color kFieldColour{1, 1, 1, 1};
constexpr engine::Color kTextColour{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kPlaceholderColour{0.55f, 0.55f, 0.6f, 1};

// Anchors on the parent's corners with a zero size delta make the rectangle follow the parent's
// size.
engine::RectTransform* Stretched(engine::GameObject& object) {
  auto* rect = object.AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  return rect;
}

// Each bullet is one character of three UTF-8 bytes, so a count of 4 gives 12 bytes.
std::string Bullets(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "\xE2\x80\xA2";
  return out;
}
}  // namespace

std::shared_ptr<KeyboardPrompt> TextEntryKeyboard::Open(KeyboardOptions options) {
  auto prompt = OnScreenKeyboard::Open(std::move(options));
  // Returns before any member changes, so a refused prompt leaves the typing and overlay as they
  // were.
  if (!prompt) return prompt;
  _shown = prompt;
  // The options were moved into the base call, so text and limit are read back from the prompt.
  _typing = prompt->options().text;
  CutToCharacters(_typing, prompt->options().characterLimit);
  // An overlay still standing from an earlier prompt is reused.
  if (!_overlay) BuildOverlay();
  ShowTyping();
  if (engine::Engine* e = engine()) e->input().SetTextInputWanted(true);
  return prompt;
}

void TextEntryKeyboard::Update() {
  if (_shown && current() == _shown) TakeTyping();
  // Tested after TakeTyping, so a prompt closed by this frame's keys loses its overlay in the same
  // frame.
  if (_shown && current() != _shown) {
    _shown.reset();
    RemoveOverlay();
  }
}

void TextEntryKeyboard::OnDisable() {
  if (current()) Cancel();
  _shown.reset();
  RemoveOverlay();
}

void TextEntryKeyboard::TakeTyping() {
  const engine::Input& input = engine()->input();
  const int limit = _shown->options().characterLimit;
  bool changed = false;
  if (!input.typedText().empty()) {
    _typing += input.typedText();
    // Cutting after the append keeps what still fits: with a limit of 5, "abcd" plus "xyz" becomes
    // "abcdx".
    CutToCharacters(_typing, limit);
    changed = true;
  }
  // Backspace acts after this frame's typed text, so it can remove a character that has just
  // arrived.
  if (input.GetKeyDown(engine::Key::Backspace) && !_typing.empty()) {
    EraseLastCharacter(_typing);
    changed = true;
  }
  if (changed) ShowTyping();
  // Handled last, so the confirmed text includes this frame's edits; Return wins when Escape is
  // pressed too.
  if (input.GetKeyDown(engine::Key::Return)) {
    Confirm(_typing);
  } else if (input.GetKeyDown(engine::Key::Escape)) {
    Cancel();
  }
}

// Backdrop and field on a canvas of their own, above every screen of the game.
void TextEntryKeyboard::BuildOverlay() {
  engine::Scene* s = scene();
  // Without a scene there is no label either, and ShowTyping then returns early.
  if (!s) return;
  engine::GameObject* overlay = s->CreateGameObject("KeyboardOverlay", &transform());
  auto* canvas = overlay->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(OVERLAY_SORTING_ORDER);
  engine::GameObject* backdrop = s->CreateGameObject("Backdrop", &overlay->transform());
  Stretched(*backdrop);
  backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);

  engine::GameObject* box = s->CreateGameObject("Field", &overlay->transform());
  auto* boxRect = box->AddComponent<engine::RectTransform>();
  boxRect->SetAnchoredPosition({0, 300});
  boxRect->SetSizeDelta({1100, 200});
  box->AddComponent<engine::Image>()->SetColor(kFieldColour);
  engine::GameObject* label = s->CreateGameObject("Text", &box->transform());
  Stretched(*label);
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(72);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Tags typed by the player must appear as plain characters.
  text->SetRichText(false);
  _overlay = overlay;
  _field = text;
}

void TextEntryKeyboard::RemoveOverlay() {
  if (engine::Engine* e = engine()) e->input().SetTextInputWanted(false);
  // Does nothing when no overlay stands, so OnDisable can call this without an open prompt.
  if (engine::GameObject* overlay = _overlay.Get()) scene()->Destroy(overlay);
  _overlay.Reset();
  _field.Reset();
}

void TextEntryKeyboard::ShowTyping() {
  engine::Text* text = _field.Get();
  if (!text || !_shown) return;
  const KeyboardOptions& options = _shown->options();
  const bool empty = _typing.empty();
  text->SetColor(empty ? kPlaceholderColour : kTextColour);
  if (empty) {
    text->SetText(options.textPlaceholder);
  } else {
    // Bullets are counted by character, not byte: a secure "é" shows one bullet although it takes
    // two bytes.
    text->SetText(options.secure ? Bullets(CountCharacters(_typing)) : _typing);
  }
}

void TextEntryKeyboard::Register(engine::ComponentRegistry& registry) {
  registry.Register<TextEntryKeyboard>("TextEntryKeyboard");
}

}  // namespace Orvane
