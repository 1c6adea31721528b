/*
 * Carries what is typed into a page text field to the engine, one frame's share at a time.
 * JavaScript listeners append pieces to a list kept on Module; QueueTyped moves that list into
 * typed_ by way of JSON and hands part of it to the input. FollowTextInput switches the field's
 * focus, and both lists are emptied at each switch. The JavaScript state is a single Module
 * property, so only one WebTextEntry can use it at a time.
 */
#include "platform/web/web_text_entry.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/web/web_input.h"

namespace platform {
namespace {

// clang-format off
// Module.srTextEntry = {field, wanted, typed}: `typed` collects, in order, what the field
// received ({text}) and the prompt's keys pressed meanwhile ({key: KeyboardEvent.code}).
EM_JS(void, AttachTextField, (), {
  const field = document.getElementById("text-entry");
  const entry = {field, wanted: false, typed: []};
  Module.srTextEntry = entry;
  if (!field) return;
  entry.take = () => {
    if (field.value) entry.typed.push({text: field.value});
    field.value = "";
  };
  // A composition (an input method, a phone keyboard's word) counts once it is committed.
  entry.onInput = (e) => { if (!e.isComposing && e.inputType !== "insertCompositionText") entry.take(); };
  entry.onCompositionEnd = () => entry.take();
  entry.onKey = (e) => {
    if (!entry.wanted || e.isComposing || e.keyCode === 229 || e.repeat) return;
    if (e.key === "Backspace" || e.key === "Enter" || e.key === "Escape") {
      entry.typed.push({key: e.code});
      e.preventDefault();
    }
  };
  entry.onTap = () => { if (entry.wanted && document.activeElement !== field) field.focus({preventScroll: true}); };
  field.addEventListener("input", entry.onInput);
  field.addEventListener("compositionend", entry.onCompositionEnd);
  window.addEventListener("keydown", entry.onKey);
  for (const type of ["touchend", "mouseup"]) Module.canvas.addEventListener(type, entry.onTap);
});

// Without a field, AttachTextField returned before making any handler, so there is nothing to
// remove. Removal needs the very function objects that were added, which is why they are kept on
// the entry.
EM_JS(void, DetachTextField, (), {
  const entry = Module.srTextEntry;
  if (!entry || !entry.field) return;
  entry.field.removeEventListener("input", entry.onInput);
  entry.field.removeEventListener("compositionend", entry.onCompositionEnd);
  window.removeEventListener("keydown", entry.onKey);
  for (const type of ["touchend", "mouseup"]) Module.canvas.removeEventListener(type, entry.onTap);
  entry.field.blur();
});

// What was typed since the last call, as JSON: [{text} or {key}, ...].
EM_JS(char*, TakeTypedPieces, (), {
  const entry = Module.srTextEntry;
  const typed = entry ? entry.typed : [];
  if (entry) entry.typed = [];
  return allocateUTF8(JSON.stringify(typed));
});

// Clears the field and the list on every call, so it must run only when the wanted state changes;
// called each frame, it would wipe text before QueueTyped could take it.
EM_JS(void, WantTextField, (int wanted), {
  const entry = Module.srTextEntry;
  if (!entry || !entry.field) return;
  entry.wanted = wanted !== 0;
  entry.field.value = "";
  entry.typed = [];
  if (entry.wanted) entry.field.focus({preventScroll: true}); else entry.field.blur();
});
// clang-format on

}  // namespace

WebTextEntry::WebTextEntry(engine::Input& input) : input_(input) { AttachTextField(); }

WebTextEntry::~WebTextEntry() { DetachTextField(); }

void WebTextEntry::TakeFromPage() {
  char* raw = TakeTypedPieces();
  // Exceptions are off: bad JSON yields a discarded value, which the array check below turns away.
  const nlohmann::json pieces = nlohmann::json::parse(raw, nullptr, false);
  // The string was allocated on the module's heap by allocateUTF8, and ownership passed to this
  // caller.
  std::free(raw);
  if (!pieces.is_array()) return;
  for (const nlohmann::json& piece : pieces) {
    if (piece.contains("text") && piece["text"].is_string()) {
      typed_.push_back({piece["text"].get<std::string>(), std::nullopt});
    } else if (piece.contains("key") && piece["key"].is_string()) {
      // Codes without an engine key are dropped here.
      if (const auto key = KeyFromDomCode(piece["key"].get<std::string>())) typed_.push_back({{}, key});
    }
  }
}

// Typing "ab", Return, "c" before one frame queues "ab" and Return now; "c" stays in typed_ and
// goes out on the next call, ahead of anything newer, since TakeFromPage appends at the back.
void WebTextEntry::QueueTyped() {
  if (!focused_) return;
  TakeFromPage();
  while (!typed_.empty()) {
    Piece piece = std::move(typed_.front());
    typed_.pop_front();
    if (piece.key) {
      input_.QueueKey(*piece.key);
      return;  // what came after the key waits for the next frame
    }
    input_.QueueText(piece.text);
  }
}

void WebTextEntry::FollowTextInput() {
  const bool wanted = input_.textInputWanted();
  if (wanted == focused_) return;
  focused_ = wanted;
  // Pieces still waiting behind a key belong to the prompt that closed and must not reach the next
  // one.
  typed_.clear();
  WantTextField(wanted ? 1 : 0);
}

}  // namespace platform
