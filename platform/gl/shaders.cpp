#include "platform/gl/shaders.h"

namespace platform::shaders {

#define SR_SCENE_UNIFORMS \
  "uniform mat4 uViewProj;\n" \
  "uniform vec3 uCameraPos;\n" \
  "uniform vec3 uSunDir;\n" \
  "uniform vec3 uSunColor;\n" \
  "uniform vec3 uAmbient;\n" \
  "uniform vec3 uFogColor;\n" \
  "uniform vec2 uFogRange;\n" \
  "uniform float uTime;\n" \
  "uniform float uWaterLevel;\n" \
  "uniform float uWaveHeight;\n" \
  "uniform float uWaterOn;\n" \
  "float WaveOffset(vec2 p) {\n" \
  "  return uWaveHeight * (0.6 * sin(p.x * 0.35 + uTime * 1.3) + 0.4 * sin(p.y * 0.27 + p.x * 0.11 - uTime * 1.7));\n" \
  "}\n" \
  "float FogAmount(vec3 world) {\n" \
  "  float d = distance(world, uCameraPos);\n" \
  "  return clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);\n" \
  "}\n"

// The gradient is worked out at the corners of a screen-covering grid and interpolated, so
// each sky pixel only stores its colour: the sky fills much of the screen, and on a
// software rasteriser per-pixel square roots cost more than the rest of it.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProj;
uniform float uBottom;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  // The grid's rows spread from the horizon's lowest point to the top of the screen.
  vec2 corner = vec2(aCorner.x, mix(uBottom, 1.0, aCorner.y * 0.5 + 0.5));
  // The ray through that point of the screen, from the near plane to the far one.
  vec4 nearP = uInverseViewProj * vec4(corner, -1.0, 1.0);
  vec4 farP = uInverseViewProj * vec4(corner, 1.0, 1.0);
  vec3 ray = farP.xyz / farP.w - nearP.xyz / nearP.w;
  float t = clamp(normalize(ray).y, 0.0, 1.0);
  vColor = mix(uHorizon, uTop, sqrt(t));
  // On the far plane: with the depth test only pixels nothing else covered are shaded.
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(vColor, 1.0);
}
)";

// Lighting and fog are computed per vertex and interpolated (the meshes are low-poly, the
// fog changes slowly with distance), so the fragment shader is a texture fetch, the foam
// band and two blends: most of the frame's pixels cost little on a software rasteriser.
const char* const kMeshVertex = SR_SCENE_UNIFORMS R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
out vec4 vLit;
out vec4 vSurface;  // texture coordinates, height over the water, fog: one varying slot
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // For a rotation times a scale, the inverse transpose is the same rotation with the scale
  // inverted: divide by the squared column lengths instead of inverting per vertex.
  vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
  float diffuse = max(dot(n, -uSunDir), 0.0);
  vLit = vec4(aColor.rgb * (uAmbient + uSunColor * diffuse), aColor.a);
  // Height over the moving surface; between vertices the waves are near enough linear.
  float aboveWater = world.y - (uWaterLevel + WaveOffset(world.xz));
  vSurface = vec4(aUv, aboveWater, FogAmount(world.xyz));
  gl_Position = uViewProj * world;
}
)";

// With SR_TEXTURED defined the colour is multiplied by the texture; without, meshes that have
// none skip the fetch.
const char* const kMeshFragment = SR_SCENE_UNIFORMS R"(
uniform sampler2D uTexture;
in vec4 vLit;
in vec4 vSurface;
layout(location = 0) out vec4 outColor;
void main() {
#ifdef SR_TEXTURED
  vec4 base = vLit * texture(uTexture, vSurface.xy);
#else
  vec4 base = vLit;
#endif
  // Foam: a bright band where the moving water surface cuts the object.
  float foam = uWaterOn * (1.0 - smoothstep(0.0, 0.12, abs(vSurface.z - 0.04)));
  vec3 color = mix(base.rgb, vec3(0.95, 0.98, 1.0), foam * 0.85);
  outColor = vec4(mix(color, uFogColor, vSurface.w), base.a);
}
)";

// The water is lit per vertex twice, with the small ripples tilting the normal one way and
// the other; each pixel blends the two by its ripple, whose phase is linear in the world
// position and so interpolates exactly. The ripple is a product of two waves, each a
// smoothed triangle wave that stays within 2% of a sine for a fraction of its cost.
const char* const kWaterVertex = SR_SCENE_UNIFORMS R"(
layout(location = 0) in vec3 aPosition;
uniform vec2 uCentre;
uniform float uSize;
uniform vec3 uShallow;
uniform vec3 uDeep;
out vec2 vPhase;
out vec3 vRippleDown;
out vec3 vRippleUp;
out vec3 vLane;  // world x, 1 / the lane rope's half width there, 1 - fog
vec3 WaterColor(vec3 n, vec3 toEye) {
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  float grazing = 1.0 - facing;
  vec3 color = mix(uShallow, uDeep, grazing * grazing);
  color *= uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0) * 0.6 + 0.25;
  vec3 h = normalize(toEye - uSunDir);
  return color + uSunColor * pow(max(dot(n, h), 0.0), 90.0) * 0.6;
}
void main() {
  // The plane spans -0.5..0.5; squaring spreads its cells with the distance from the centre.
  vec2 a = aPosition.xz * 2.0;
  vec2 xz = uCentre + sign(a) * a * a * (0.5 * uSize);
  vec3 world = vec3(xz.x, uWaterLevel + WaveOffset(xz), xz.y);
  // Normal from the slope of the same waves: the swell is far longer than a cell.
  float e = 0.5;
  float dx = (WaveOffset(xz + vec2(e, 0.0)) - WaveOffset(xz - vec2(e, 0.0))) / (2.0 * e);
  float dz = (WaveOffset(xz + vec2(0.0, e)) - WaveOffset(xz - vec2(0.0, e))) / (2.0 * e);
  vec3 swell = vec3(-dx, 1.0, -dz);
  vec3 toEye = normalize(uCameraPos - world);
  vec3 tilt = vec3(-0.09, 0.0, 0.09);
  float fog = FogAmount(world);
  vRippleDown = mix(WaterColor(normalize(swell - tilt), toEye), uFogColor, fog);
  vRippleUp = mix(WaterColor(normalize(swell + tilt), toEye), uFogColor, fog);
  // In turns (1 = one period), for the triangle waves of the fragment shader.
  vPhase = vec2(xz.x * 2.1 + uTime * 2.0, xz.y * 1.7 - uTime * 1.6) * 0.15915494;
  // The rope widens with the distance so that it stays about a pixel wide instead of breaking up.
  vLane = vec3(xz.x, 1.0 / (0.09 + 0.005 * distance(world, uCameraPos)), 1.0 - fog);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The riding lane is a tint of the same water, so its edge is a line on the waves rather than
// a flat plane they cut through; its rope is a band of one colour at the edge (segments of two
// colours cost a software rasteriser a millisecond a frame). Both fade out with the fog (the
// water beneath carries its own), which spares two colour blends per pixel; a lane that is off
// has a half width far below zero.
const char* const kWaterFragment = R"(
uniform float uLaneHalfWidth;
uniform vec4 uLaneColor;
uniform vec3 uLaneEdge;
in vec2 vPhase;
in vec3 vRippleDown;
in vec3 vRippleUp;
in vec3 vLane;
layout(location = 0) out vec4 outColor;
void main() {
  // 1 - 4|fract(p + 0.25) - 0.5| is a triangle wave in phase with sin(2 pi p); t (3 - t^2) / 2
  // rounds its corners.
  vec2 t = 1.0 - 4.0 * abs(fract(vPhase + 0.25) - 0.5);
  vec2 wave = t * (1.5 - 0.5 * t * t);
  float ripple = wave.x * wave.y;
  vec3 color = mix(vRippleDown, vRippleUp, 0.5 + 0.5 * ripple);
  float side = abs(vLane.x) - uLaneHalfWidth;  // negative inside the lane
  float inside = uLaneColor.a * vLane.z * clamp(0.5 - 2.0 * side, 0.0, 1.0);
  color = mix(color, uLaneColor.rgb, inside);
  float rope = vLane.z * clamp(1.5 - abs(side) * vLane.y, 0.0, 1.0);
  color = mix(color, uLaneEdge, rope);
  outColor = vec4(color, 1.0);
}
)";

const char* const kParticleVertex = SR_SCENE_UNIFORMS R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w * 0.5;
  vCorner = aCorner;
  vColor = vec4(mix(aColor.rgb, uFogColor, FogAmount(world)), aColor.a);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() {
  float soft = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  outColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Only a texture fetch times an input: the form Mesa's software rasteriser runs on its
// 8-bit fast path for rectangles. The colour is declared before the texture coordinates in
// both stages: Mesa 22's fast path swaps the two inputs when they come the other way round.
const char* const kUiFragment = R"(
uniform sampler2D uImage;
in vec4 vColor;
in vec2 vUv;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vColor * texture(uImage, vUv);
}
)";

const char* const kUiSolidFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vColor;
}
)";

const char* const kUpscaleVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
  vUv = aCorner * 0.5 + 0.5;
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(
uniform sampler2D uScene;
in vec2 vUv;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = texture(uScene, vUv);
}
)";

#undef SR_SCENE_UNIFORMS

}  // namespace platform::shaders
