#pragma once
// Registers the HUD controls (gear lever, joystick, one-line variant switch) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds UiGear, UiJoystick and ABOneLineDisplayOrHide to `registry`.
void RegisterHudComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
