#pragma once
// FixtureScene: a scene built in code for the window test, the render benchmark and the
// window that scripts/play opens until the game scene exists: a stretch of water track with
// coloured meshes of every kind along it, a spray of particles, a camera that rides the
// track (a virtual camera shown through the camera brain), and a UI (panels, a filled bar,
// a sprite, labels). The same builder makes the small scene and the dense one, so what the
// test checks is what the benchmark measures.

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace platform {

struct FixtureConfig {
  float trackLength = 120;   // world units along +Z
  int objects = 40;          // meshes along the track, besides the marker
  float particleRate = 20;   // particles per second (each lives one second)
  bool fullUi = false;       // the whole HUD instead of one label
  bool ride = true;          // the camera's target moves along the track at 12 units per second
};

struct FixtureScene {
  engine::GameObject* camera = nullptr;
  /// A pure red box in front of the camera's start, for pixel checks.
  engine::GameObject* marker = nullptr;
  /// A box above the marker, textured cyan and tinted yellow, so drawn green.
  engine::GameObject* texturedMarker = nullptr;
  /// A magenta label near the top of the screen, for pixel checks.
  engine::Text* label = nullptr;
};

/// Builds the fixture into `engine`'s scene (the engine keeps ownership of every object).
FixtureScene BuildFixtureScene(engine::Engine& engine, const FixtureConfig& config = {});

}  // namespace platform
