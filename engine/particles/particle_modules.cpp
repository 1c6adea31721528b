/*
 * Draws start points and directions for the emission shapes, and converts the module structs to
 * and from JSON. Each struct has one ForEachMember overload that hands a visitor the JSON names
 * with references to the members. The FieldCodec functions at the end only forward to ReadMembers
 * and WriteMembers, which come back to that overload. The requires clauses keep the otherwise
 * identical templates apart, so one overload accepts a given struct.
 */
#include "engine/particles/particle_modules.h"

#include <cmath>
#include <type_traits>

#include "engine/resources/object_fields.h"

namespace engine {

// Reads the settings but not `enabled`. The number of draws depends on the type, so changing the
// shape also shifts what later draws from the same `random` return.
ShapeSample ShapeModule::Sample(Random& random) const {
  switch (type) {
    case ShapeType::Sphere: {
      Vec3 p = random.InsideUnitSphere();
      // Within 1e-4 of the centre the offset is too short to give a direction, so a fresh random
      // one is drawn.
      Vec3 dir = p.LengthSquared() > 1e-8f ? p.Normalized() : random.OnUnitSphere();
      return {p * radius, dir};
    }
    case ShapeType::Cone: {
      // The direction leans out in proportion to the distance from the axis, reaching the
      // full angle at the rim, so the spray stays a cone whatever the base radius.
      Vec2 disc = random.InsideUnitCircle();
      // The tangent grows without bound towards 90 degrees, hence the cap at 89. At 25 degrees
      // spread is about 0.466: a rim point leans 25 degrees, one halfway out about 13.
      float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * kDegToRad);
      Vec3 dir = Vec3{disc.x * spread, disc.y * spread, 1}.Normalized();
      // Only the position is scaled, so radius 0 still sprays a full cone from a single point.
      return {Vec3{disc.x, disc.y, 0} * radius, dir};
    }
    case ShapeType::Box: {
      // Braces evaluate the three draws left to right; parentheses would leave the order open and
      // could change a seeded run. A boxSize.x of 4 gives x from -2 to 2.
      Vec3 p{random.Range(-0.5f, 0.5f) * boxSize.x, random.Range(-0.5f, 0.5f) * boxSize.y,
             random.Range(-0.5f, 0.5f) * boxSize.z};
      return {p, Vec3::Forward()};
    }
  }
  // Reached only if `type` holds a value outside the enumerators.
  return {{}, Vec3::Forward()};
}

// Each module's members by the names data gives them: the one list that reading and writing
// share (ReadMembers and WriteMembers find it by argument-dependent lookup).
template <class M, class Visit>
void ForEachMember(M& m, Visit&& visit) requires std::is_same_v<std::remove_const_t<M>, MainModule> {
  // The strings are the keys in the data, so renaming one changes the format, while renaming a
  // member does not. The constraint strips const so that the same list also accepts a const
  // module.
  visit("duration", m.duration);
  visit("looping", m.looping);
  visit("startLifetime", m.startLifetime);
  visit("startSpeed", m.startSpeed);
  visit("startSize", m.startSize);
  visit("startColor", m.startColor);
  visit("gravityModifier", m.gravityModifier);
  visit("simulationSpace", m.simulationSpace);
  visit("playOnAwake", m.playOnAwake);
  visit("maxParticles", m.maxParticles);
  visit("stopAction", m.stopAction);
}

template <class B, class Visit>
void ForEachMember(B& b, Visit&& visit) requires std::is_same_v<std::remove_const_t<B>, Burst> {
  visit("time", b.time);
  visit("count", b.count);
}

template <class M, class Visit>
void ForEachMember(M& m, Visit&& visit) requires std::is_same_v<std::remove_const_t<M>, EmissionModule> {
  visit("enabled", m.enabled);
  visit("rateOverTime", m.rateOverTime);
  visit("bursts", m.bursts);
}

template <class M, class Visit>
void ForEachMember(M& m, Visit&& visit) requires std::is_same_v<std::remove_const_t<M>, ShapeModule> {
  visit("enabled", m.enabled);
  visit("type", m.type);
  visit("angle", m.angle);
  visit("radius", m.radius);
  visit("boxSize", m.boxSize);
}

// Both over-lifetime modules are {enabled, start, end}; only the value type differs.
template <class M, class Visit>
void ForEachMember(M& m, Visit&& visit)
  requires std::is_same_v<std::remove_const_t<M>, ColorOverLifetime> ||
           std::is_same_v<std::remove_const_t<M>, SizeOverLifetime>
{
  // start and end are Color in one struct and float in the other, so the visitor has to accept
  // both types.
  visit("enabled", m.enabled);
  visit("start", m.start);
  visit("end", m.end);
}

bool FieldCodec<MainModule>::Read(const Json& j, MainModule& m, FieldContext& ctx) { return ReadMembers(j, m, ctx); }
Json FieldCodec<MainModule>::Write(const MainModule& m) { return WriteMembers(m); }
bool FieldCodec<Burst>::Read(const Json& j, Burst& b, FieldContext& ctx) { return ReadMembers(j, b, ctx); }
Json FieldCodec<Burst>::Write(const Burst& b) { return WriteMembers(b); }
bool FieldCodec<EmissionModule>::Read(const Json& j, EmissionModule& m, FieldContext& ctx) {
  return ReadMembers(j, m, ctx);
}
Json FieldCodec<EmissionModule>::Write(const EmissionModule& m) { return WriteMembers(m); }
bool FieldCodec<ShapeModule>::Read(const Json& j, ShapeModule& m, FieldContext& ctx) { return ReadMembers(j, m, ctx); }
Json FieldCodec<ShapeModule>::Write(const ShapeModule& m) { return WriteMembers(m); }
bool FieldCodec<ColorOverLifetime>::Read(const Json& j, ColorOverLifetime& m, FieldContext& ctx) {
  return ReadMembers(j, m, ctx);
}
Json FieldCodec<ColorOverLifetime>::Write(const ColorOverLifetime& m) { return WriteMembers(m); }
bool FieldCodec<SizeOverLifetime>::Read(const Json& j, SizeOverLifetime& m, FieldContext& ctx) {
  return ReadMembers(j, m, ctx);
}
Json FieldCodec<SizeOverLifetime>::Write(const SizeOverLifetime& m) { return WriteMembers(m); }

}  // namespace engine
