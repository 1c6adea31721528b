#include "game/core/shared_bases_registration.h"

#include "game/core/onscreen_keyboard.h"

namespace Orvane {

void RegisterSharedBaseComponents(engine::ComponentRegistry& registry) { OnScreenKeyboard::Register(registry); }

}  // namespace Orvane
