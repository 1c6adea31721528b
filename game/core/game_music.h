#pragma once
// GameMusic: starts the game's music loop when the scene starts. It plays through the
// services' SoundManager, so the configuration's music switch, the player's switch in the
// settings panel and the pauses under full-screen ads govern it; without the services it
// plays nothing.

#include <string>

#include "bases/ov_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class GameMusic : public OVBehaviour {
 public:
  /// A clip of Sounds/Musics.
  std::string song = "MainTheme";
  /// 0..1; below the effects, so cues read over it.
  float volume = 0.35f;

  /// Asks the services to play `song` in a loop.
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
