#pragma once
// Starting the game: the game's scene (Scenes/Game) is instantiated after the services' root
// (gameutils/root/services_start.h), so the root's creation comes first and every game
// component finds it. The scene's Game enters Home at its first frame and builds the level.

#include <memory>

namespace engine {
class Engine;
class Prefab;
}  // namespace engine

namespace Orvane {

/// Resource path of the game's scene.
inline constexpr const char* GAME_SCENE = "Scenes/Game";

/// Loads the game's scene and instantiates every root of it into `engine`'s scene. Returns the
/// loaded scene (keep it for the run: its instances share the assets it holds), or null after
/// one log line when the scene is missing or damaged. Needs RegisterGameComponents first.
std::shared_ptr<engine::Prefab> StartGameScene(engine::Engine& engine);

}  // namespace Orvane
