#include "platform/web/web_text_entry.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// clang-format off
// Module.srTextEntry = {field, wanted, typed}: `typed` collects what the field received.
EM_JS(void, AttachTextField, (), {
  const field = document.getElementById("text-entry");
  const entry = {field, wanted: false, typed: ""};
  Module.srTextEntry = entry;
  if (!field) return;
  entry.take = () => {
    entry.typed += field.value;
    field.value = "";
  };
  // A composition (an input method, a phone keyboard's word) counts once it is committed.
  entry.onInput = (e) => { if (!e.isComposing && e.inputType !== "insertCompositionText") entry.take(); };
  entry.onCompositionEnd = () => entry.take();
  entry.onTap = () => { if (entry.wanted && document.activeElement !== field) field.focus({preventScroll: true}); };
  field.addEventListener("input", entry.onInput);
  field.addEventListener("compositionend", entry.onCompositionEnd);
  for (const type of ["touchend", "mouseup"]) Module.canvas.addEventListener(type, entry.onTap);
});

EM_JS(void, DetachTextField, (), {
  const entry = Module.srTextEntry;
  if (!entry || !entry.field) return;
  entry.field.removeEventListener("input", entry.onInput);
  entry.field.removeEventListener("compositionend", entry.onCompositionEnd);
  for (const type of ["touchend", "mouseup"]) Module.canvas.removeEventListener(type, entry.onTap);
  entry.field.blur();
});

EM_JS(char*, TakeTypedText, (), {
  const entry = Module.srTextEntry;
  const typed = entry ? entry.typed : "";
  if (entry) entry.typed = "";
  return allocateUTF8(typed);
});

EM_JS(void, WantTextField, (int wanted), {
  const entry = Module.srTextEntry;
  if (!entry || !entry.field) return;
  entry.wanted = wanted !== 0;
  entry.field.value = "";
  if (entry.wanted) entry.field.focus({preventScroll: true}); else entry.field.blur();
});
// clang-format on

}  // namespace

WebTextEntry::WebTextEntry(engine::Input& input) : input_(input) { AttachTextField(); }

WebTextEntry::~WebTextEntry() { DetachTextField(); }

void WebTextEntry::QueueTyped() {
  if (!focused_) return;
  char* raw = TakeTypedText();
  const std::string typed(raw);
  std::free(raw);
  if (!typed.empty()) input_.QueueText(typed);
}

void WebTextEntry::FollowTextInput() {
  const bool wanted = input_.textInputWanted();
  if (wanted == focused_) return;
  focused_ = wanted;
  WantTextField(wanted ? 1 : 0);
}

}  // namespace platform
