#pragma once
// GLSL bodies of every pass. They use only what GLSL 3.30 core and GLSL ES 3.00 share
// (no version line here: ShaderProgram prepends it): explicit vertex input locations,
// one fragment output, texture(), no uniform blocks or bindings.
//
// The scene passes share one set of uniforms (kSceneUniforms): camera, sun, ambient, fog and
// the water's level, wave height and clock, so that meshes can draw the foam line where the
// animated water surface cuts them, with the same wave function the water pass moves by.

namespace platform::shaders {

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiSolidFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;

}  // namespace platform::shaders
