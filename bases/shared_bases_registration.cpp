/*
 * Passes one registry to the Register function of both keyboard classes and keeps no state itself.
 */
#include "bases/shared_bases_registration.h"

#include "bases/onscreen_keyboard.h"
#include "bases/text_entry_keyboard.h"

namespace Orvane {

void RegisterSharedBaseComponents(engine::ComponentRegistry& registry) {
  OnScreenKeyboard::Register(registry);
  TextEntryKeyboard::Register(registry);
}

}  // namespace Orvane
