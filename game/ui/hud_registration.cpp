/*
 * Forwards the registry to each HUD component's own Register function; a new control needs a call
 * here.
 */
#include "game/ui/hud_registration.h"

#include "game/ui/ab_one_line_display_or_hide.h"
#include "game/ui/ui_gear.h"
#include "game/ui/ui_joystick.h"

namespace Orvane {

void RegisterHudComponents(engine::ComponentRegistry& registry) {
  UiGear::Register(registry);
  UiJoystick::Register(registry);
  ABOneLineDisplayOrHide::Register(registry);
}

}  // namespace Orvane
