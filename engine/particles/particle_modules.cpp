/*
 * Picks spawn points and directions for the emission shapes, and maps the module settings to and
 * from JSON objects. Sampling works in local space and leaves speed and the object's transform to
 * the caller. Each reader chains its keys through one ObjectFields and returns what Done reports,
 * while the writers use the same keys, so both sides must change together when a setting is added
 * or renamed.
 */
#include "engine/particles/particle_modules.h"

#include <cmath>

#include "engine/resources/object_fields.h"

namespace engine {

ShapeSample ShapeModule::Sample(Random& random) const {
  switch (type) {
    case ShapeType::Sphere: {
      Vec3 p = random.InsideUnitSphere();
      // Near the centre p is too short to normalise (length under 1e-4, squared 1e-8), so a
      // separate random direction keeps the result unit length.
      Vec3 dir = p.LengthSquared() > 1e-8f ? p.Normalized() : random.OnUnitSphere();
      // The direction was taken before scaling, so a radius of 0 still sprays in all directions
      // from one point.
      return {p * radius, dir};
    }
    case ShapeType::Cone: {
      // The direction leans out in proportion to the distance from the axis, reaching the
      // full angle at the rim, so the spray stays a cone whatever the base radius.
      Vec2 disc = random.InsideUnitCircle();
      // The clamp stays below 90 degrees, where the tangent grows without bound. At 45 degrees
      // spread is 1: a rim sample (1, 0) gives (1, 0, 1), leaning 45 degrees, and one halfway out
      // leans about 26.6.
      float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * kDegToRad);
      Vec3 dir = Vec3{disc.x * spread, disc.y * spread, 1}.Normalized();
      return {Vec3{disc.x, disc.y, 0} * radius, dir};
    }
    case ShapeType::Box: {
      // Braces evaluate the draws left to right, which fixes the order x, y, z for seeded runs. A
      // boxSize.x of 4 gives positions from -2 to 2.
      Vec3 p{random.Range(-0.5f, 0.5f) * boxSize.x, random.Range(-0.5f, 0.5f) * boxSize.y,
             random.Range(-0.5f, 0.5f) * boxSize.z};
      return {p, Vec3::Forward()};
    }
  }
  // Every enumerator returns above; a value outside the enum gets the same start as a disabled
  // shape.
  return {{}, Vec3::Forward()};
}

bool FieldCodec<MainModule>::Read(const Json& j, MainModule& m, FieldContext& ctx) {
  return ObjectFields(j, ctx)
      .Read("duration", m.duration)
      .Read("looping", m.looping)
      .Read("startLifetime", m.startLifetime)
      .Read("startSpeed", m.startSpeed)
      .Read("startSize", m.startSize)
      .Read("startColor", m.startColor)
      .Read("gravityModifier", m.gravityModifier)
      .Read("simulationSpace", m.simulationSpace)
      .Read("playOnAwake", m.playOnAwake)
      .Read("maxParticles", m.maxParticles)
      .Read("stopAction", m.stopAction)
      .Done();
}

Json FieldCodec<MainModule>::Write(const MainModule& m) {
  // Ranges, colours and enums go through WriteField so their codecs choose the form: a constant
  // lifetime of 5 is written as 5, not [5, 5].
  return Json{{"duration", m.duration},
              {"looping", m.looping},
              {"startLifetime", WriteField(m.startLifetime)},
              {"startSpeed", WriteField(m.startSpeed)},
              {"startSize", WriteField(m.startSize)},
              {"startColor", WriteField(m.startColor)},
              {"gravityModifier", m.gravityModifier},
              {"simulationSpace", WriteField(m.simulationSpace)},
              {"playOnAwake", m.playOnAwake},
              {"maxParticles", m.maxParticles},
              {"stopAction", WriteField(m.stopAction)}};
}

bool FieldCodec<Burst>::Read(const Json& j, Burst& b, FieldContext& ctx) {
  return ObjectFields(j, ctx).Read("time", b.time).Read("count", b.count).Done();
}

bool FieldCodec<EmissionModule>::Read(const Json& j, EmissionModule& m, FieldContext& ctx) {
  return ObjectFields(j, ctx)
      .Read("enabled", m.enabled)
      .Read("rateOverTime", m.rateOverTime)
      .Read("bursts", m.bursts)
      .Done();
}

Json FieldCodec<EmissionModule>::Write(const EmissionModule& m) {
  return Json{{"enabled", m.enabled}, {"rateOverTime", m.rateOverTime}, {"bursts", WriteField(m.bursts)}};
}

bool FieldCodec<ShapeModule>::Read(const Json& j, ShapeModule& m, FieldContext& ctx) {
  return ObjectFields(j, ctx)
      .Read("enabled", m.enabled)
      .Read("type", m.type)
      .Read("angle", m.angle)
      .Read("radius", m.radius)
      .Read("boxSize", m.boxSize)
      .Done();
}

Json FieldCodec<ShapeModule>::Write(const ShapeModule& m) {
  return Json{{"enabled", m.enabled},
              {"type", WriteField(m.type)},
              {"angle", m.angle},
              {"radius", m.radius},
              {"boxSize", WriteField(m.boxSize)}};
}

// Both over-lifetime modules are {enabled, start, end}; only the value type differs.
template <class M>
bool ReadOverLifetime(const Json& j, M& m, FieldContext& ctx) {
  // Works for any module with members enabled, start and end; Read picks the codec from each
  // member's type.
  return ObjectFields(j, ctx).Read("enabled", m.enabled).Read("start", m.start).Read("end", m.end).Done();
}
template <class M>
Json WriteOverLifetime(const M& m) {
  return Json{{"enabled", m.enabled}, {"start", WriteField(m.start)}, {"end", WriteField(m.end)}};
}

bool FieldCodec<ColorOverLifetime>::Read(const Json& j, ColorOverLifetime& m, FieldContext& ctx) {
  return ReadOverLifetime(j, m, ctx);
}
Json FieldCodec<ColorOverLifetime>::Write(const ColorOverLifetime& m) { return WriteOverLifetime(m); }
bool FieldCodec<SizeOverLifetime>::Read(const Json& j, SizeOverLifetime& m, FieldContext& ctx) {
  return ReadOverLifetime(j, m, ctx);
}
Json FieldCodec<SizeOverLifetime>::Write(const SizeOverLifetime& m) { return WriteOverLifetime(m); }

}  // namespace engine
