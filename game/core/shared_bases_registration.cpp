/*
 * Hands one registry to both keyboard classes in turn, so each adds its own component type.
 */
#include "game/core/shared_bases_registration.h"

#include "game/core/onscreen_keyboard.h"
#include "game/core/text_entry_keyboard.h"

namespace Orvane {

void RegisterSharedBaseComponents(engine::ComponentRegistry& registry) {
  OnScreenKeyboard::Register(registry);
  TextEntryKeyboard::Register(registry);
}

}  // namespace Orvane
