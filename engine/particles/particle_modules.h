#pragma once
// The settings of a ParticleSystem, one struct per module as prefab data names them:
//   "main":     {"duration": 1, "looping": false, "startLifetime": [0.5, 1], "startSpeed": 4,
//                "startSize": [0.1, 0.3], "startColor": {"min": "#FFFFFF", "max": "#88CCFF"},
//                "gravityModifier": 1, "simulationSpace": "World", "playOnAwake": true,
//                "maxParticles": 200, "stopAction": "Destroy"}
//   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]}
//   "shape":    {"type": "Cone", "angle": 25, "radius": 0.2}      (or Sphere, Box with "boxSize")
//   "colorOverLifetime": {"enabled": true, "start": [1, 1, 1, 1], "end": [1, 1, 1, 0]}
//   "sizeOverLifetime":  {"enabled": true, "start": 1, "end": 0}
// Times are seconds of game time, speeds units per second, angles degrees.

#include <vector>

#include "engine/particles/min_max.h"

namespace engine {

enum class SimulationSpace { Local, World };
/// What the system does to its object once it has stopped and its last particle died.
enum class StopAction { None, Disable, Destroy };
enum class ShapeType { Sphere, Cone, Box };

template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::array values{std::pair{"Local", SimulationSpace::Local},
                                     std::pair{"World", SimulationSpace::World}};
};
template <>
struct EnumNames<StopAction> {
  static constexpr std::array values{std::pair{"None", StopAction::None}, std::pair{"Disable", StopAction::Disable},
                                     std::pair{"Destroy", StopAction::Destroy}};
};
template <>
struct EnumNames<ShapeType> {
  static constexpr std::array values{std::pair{"Sphere", ShapeType::Sphere}, std::pair{"Cone", ShapeType::Cone},
                                     std::pair{"Box", ShapeType::Box}};
};

struct MainModule {
  float duration = 5;  // seconds of one emission cycle (at least 0.05)
  bool looping = true;
  FloatRange startLifetime = FloatRange::Constant(5);
  FloatRange startSpeed = FloatRange::Constant(5);
  FloatRange startSize = FloatRange::Constant(1);
  ColorRange startColor;
  float gravityModifier = 0;  // times 9.81 units/s² downwards in world space
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool playOnAwake = true;
  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;
};

struct Burst {
  float time = 0;  // seconds into the cycle
  int count = 30;
};

struct EmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<Burst> bursts;
};

/// Where a particle starts and which way it flies, in the system's local space.
struct ShapeSample {
  Vec3 position;
  Vec3 direction;  // unit length
};

struct ShapeModule {
  bool enabled = true;
  ShapeType type = ShapeType::Cone;
  float angle = 25;   // Cone: half-angle of the spread around +Z, degrees
  float radius = 1;   // Sphere and Cone base
  Vec3 boxSize = Vec3::One();

  /// A start point and direction. Sphere: inside it, outwards; Cone: on its base disc in the
  /// XY plane, spreading with the distance from the axis; Box: inside it, along +Z.
  ShapeSample Sample(Random& random) const;
};

/// Colour multiplier over a particle's life, from `start` at birth to `end` at death.
struct ColorOverLifetime {
  bool enabled = false;
  Color start = Color::White();
  Color end = Color::White();
};

/// Size multiplier over a particle's life.
struct SizeOverLifetime {
  bool enabled = false;
  float start = 1;
  float end = 1;
};

template <>
struct FieldCodec<MainModule> {
  static bool Read(const Json& j, MainModule& m, FieldContext& ctx);
  static Json Write(const MainModule& m);
};
template <>
struct FieldCodec<Burst> {
  static bool Read(const Json& j, Burst& b, FieldContext& ctx);
  static Json Write(const Burst& b);
};
template <>
struct FieldCodec<EmissionModule> {
  static bool Read(const Json& j, EmissionModule& m, FieldContext& ctx);
  static Json Write(const EmissionModule& m);
};
template <>
struct FieldCodec<ShapeModule> {
  static bool Read(const Json& j, ShapeModule& m, FieldContext& ctx);
  static Json Write(const ShapeModule& m);
};
template <>
struct FieldCodec<ColorOverLifetime> {
  static bool Read(const Json& j, ColorOverLifetime& m, FieldContext& ctx);
  static Json Write(const ColorOverLifetime& m);
};
template <>
struct FieldCodec<SizeOverLifetime> {
  static bool Read(const Json& j, SizeOverLifetime& m, FieldContext& ctx);
  static Json Write(const SizeOverLifetime& m);
};

}  // namespace engine
