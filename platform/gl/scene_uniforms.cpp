/*
 * Gathers the frame's camera, lighting and time into one value, then writes them to whichever
 * program is in use. Building it once keeps the passes in agreement on the same matrix and light.
 */
#include "platform/gl/scene_uniforms.h"

namespace platform {
namespace {
// Drops alpha and scales the rest, which is how the sun's intensity reaches the shader inside its
// colour.
engine::Vec3 Rgb(engine::Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }
}  // namespace

SceneUniforms SceneUniforms::For(const RenderList& list, int width, int height) {
  SceneUniforms u;
  u.viewProjection = ViewProjection(list.camera, width, height);
  u.cameraPosition = list.camera.position;
  u.cameraRight = list.camera.rotation * engine::Vec3::Right();
  u.cameraUp = list.camera.rotation * engine::Vec3::Up();
  u.lighting = list.lighting;
  u.time = list.time;
  return u;
}

void SceneUniforms::Apply(const ShaderProgram& p) const {
  const engine::LightingSettings& l = lighting;
  engine::Vec3 sun = l.sunDirection.Normalized();
  // A zero direction can't be normalised, so the light falls straight down instead.
  if (sun.LengthSquared() == 0) sun = {0, -1, 0};
  p.Set("uViewProj", viewProjection);
  p.Set("uCameraPos", cameraPosition);
  p.Set("uSunDir", sun);
  p.Set("uSunColor", Rgb(l.sunColor, l.sunIntensity));
  p.Set("uAmbient", Rgb(l.ambientColor));
  p.Set("uFogColor", Rgb(l.fogColor));
  // Fog off: push it beyond anything the camera can see.
  p.Set("uFogRange", l.fog ? engine::Vec2{l.fogStart, l.fogEnd} : engine::Vec2{1e9f, 2e9f});
  p.Set("uTime", time);
  p.Set("uWaterLevel", l.waterLevel);
  p.Set("uWaveHeight", l.waveHeight);
  p.Set("uWaterOn", l.water ? 1.0f : 0.0f);
}

}  // namespace platform
