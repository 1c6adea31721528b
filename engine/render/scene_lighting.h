#pragma once
// SceneLighting: the light, fog, sky and water settings of a scene. A scene sets them by
// holding an enabled SceneLighting component; with several, the last one found in the scene's
// order wins, so a level instantiated later overrides the scene's own while it lives. Without
// one the platform uses LightingSettings' defaults. Pure state: the platform draws from it.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;
class Scene;

struct LightingSettings {
  /// Direction the sunlight travels (towards the ground), world space; normalised when used.
  Vec3 sunDirection{-0.3f, -1.0f, 0.5f};
  Color sunColor{1.0f, 0.96f, 0.88f, 1};
  float sunIntensity = 1.0f;
  Color ambientColor{0.45f, 0.5f, 0.6f, 1};
  bool fog = true;
  Color fogColor{0.75f, 0.87f, 0.95f, 1};
  /// World units from the camera.
  float fogStart = 60;
  float fogEnd = 220;
  Color skyTopColor{0.25f, 0.55f, 0.95f, 1};
  Color skyHorizonColor{0.75f, 0.87f, 0.95f, 1};
  Color waterShallowColor{0.2f, 0.8f, 0.85f, 1};
  Color waterDeepColor{0.05f, 0.45f, 0.75f, 1};
  /// Whether the scene has the sea: an endless animated water plane at waterLevel (world y).
  bool water = true;
  float waterLevel = 0;
  /// Height of the wave animation in world units (0: flat water).
  float waveHeight = 0.08f;
  /// The riding lane: a band of the sea along world Z, centred on x = 0, this many units
  /// either side (0: no lane). Its water is tinted by laneColor (alpha: how strongly) and
  /// bounded by a rope of laneEdgeColor.
  float laneHalfWidth = 0;
  Color laneColor{0.0f, 0.35f, 0.9f, 0.35f};
  Color laneEdgeColor{1.0f, 1.0f, 1.0f, 1};
};

/// The settings as a component; its fields are the LightingSettings fields by name.
class SceneLighting final : public Component, public LightingSettings {
 public:
  static void Register(ComponentRegistry& registry);
  const LightingSettings& settings() const { return *this; }
  void SetSettings(const LightingSettings& s) { static_cast<LightingSettings&>(*this) = s; }
};

/// The settings in force in `scene`: its last enabled SceneLighting, else the defaults.
LightingSettings ActiveLighting(const Scene& scene);

}  // namespace engine
