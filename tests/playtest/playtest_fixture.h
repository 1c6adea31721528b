#pragma once
// The play-testing fixture root, assembled in a scratch folder: the files of its own
// (tests/playtest/fixtures: the game scene built from the real screens) and the ones it
// shares with the game fixtures (tests/game/fixtures: the short track, the rider's animator,
// the effect prefabs, the services' and the SDK stand-ins' settings, the run's sounds, the
// tap taking one of their silent clips). The program plays it with --assets.

#include <filesystem>
#include <string>

#include "tests/support/fixture_tree.h"

namespace test {

/// Assembles the play-testing fixture at `root` (made with its parents); returns `root`.
inline std::string AssemblePlaytestFixture(const std::filesystem::path& root) {
  return engine::testing::AssembleFixtureTree(
      root, {{.folder = SR_SOURCE_DIR "/tests/playtest/fixtures"},
             {.folder = SR_SOURCE_DIR "/tests/game/fixtures",
              .files = {"Maps/Map0.json",
                        "Animators/Rider.json",
                        "Prefabs/Fx/Hit.json",
                        "Prefabs/Fx/Nova.json",
                        "Prefabs/Fx/RoundHit.json",
                        "Prefabs/Fx/Sparkle.json",
                        "Prefabs/Fx/Splash.json",
                        "Prefabs/Fx/Tornado.json",
                        "OVConfigData.json",
                        "sdk/settings.json",
                        "Sounds/Effects/Boost.wav",
                        "Sounds/Effects/Lose.wav",
                        "Sounds/Effects/Ramp.wav",
                        "Sounds/Effects/Splash.wav",
                        "Sounds/Effects/Win.wav",
                        {"Sounds/Effects/Win.wav", "Sounds/Effects/Tap.wav"}}}});
}

}  // namespace test
