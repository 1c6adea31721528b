#pragma once
// The game's side of start-up: every game component that scenes and maps can name, and the
// game scene itself (Scenes/Game below the resource root) when the resources hold one.

#include "engine/engine.h"

namespace app {

/// Registers the game's components (core, riding, track, skills, economy, screens, HUD) with `engine`.
void RegisterGameComponents(engine::Engine& engine);
/// Instantiates Scenes/Game when the resources have it; false (and one log line) when not.
bool LoadGameScene(engine::Engine& engine);

}  // namespace app
