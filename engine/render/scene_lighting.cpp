/*
 * Binds data names to the settings that a SceneLighting inherits, and returns the settings in
 * force as a copy, so the result stays valid after the component is gone.
 */
#include "engine/render/scene_lighting.h"

#include "engine/resources/field_registry.h"
#include "engine/scene/scene.h"

namespace engine {

void SceneLighting::Register(ComponentRegistry& registry) {
  // The member pointers name LightingSettings, which Field accepts because it is a base of the
  // registered type. The strings are the keys that data uses, so renaming one breaks data that
  // sets it.
  registry.Register<SceneLighting>("SceneLighting")
      .Field("sunDirection", &LightingSettings::sunDirection)
      .Field("sunColor", &LightingSettings::sunColor)
      .Field("sunIntensity", &LightingSettings::sunIntensity)
      .Field("ambientColor", &LightingSettings::ambientColor)
      .Field("fog", &LightingSettings::fog)
      .Field("fogColor", &LightingSettings::fogColor)
      .Field("fogStart", &LightingSettings::fogStart)
      .Field("fogEnd", &LightingSettings::fogEnd)
      .Field("skyTopColor", &LightingSettings::skyTopColor)
      .Field("skyHorizonColor", &LightingSettings::skyHorizonColor)
      .Field("waterShallowColor", &LightingSettings::waterShallowColor)
      .Field("waterDeepColor", &LightingSettings::waterDeepColor)
      .Field("water", &LightingSettings::water)
      .Field("waterLevel", &LightingSettings::waterLevel)
      .Field("waveHeight", &LightingSettings::waveHeight)
      .Field("laneHalfWidth", &LightingSettings::laneHalfWidth)
      .Field("laneColor", &LightingSettings::laneColor)
      .Field("laneEdgeColor", &LightingSettings::laneEdgeColor);
}

LightingSettings ActiveLighting(const Scene& scene) {
  const SceneLighting* active = nullptr;
  // There is no early exit: with components enabled, enabled, disabled in that order, the second
  // is kept.
  for (const SceneLighting* l : scene.FindAll<SceneLighting>())
    if (l->enabled()) active = l;
  return active ? active->settings() : LightingSettings{};
}

}  // namespace engine
