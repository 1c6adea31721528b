/*
 * Runs the particle simulation and its play state. Each Update hands the frame's game time to
 * Simulate, which ages and moves the live particles, emits new ones, derives their drawn size,
 * colour and world position, and last checks whether the system has finished. Play, Stop, Clear
 * and Emit act on the same particle list and flags between steps. Play arms the stop action, which
 * runs once when emission is off and the list is empty.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/resources/field_registry.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Keeps the loop in EmitOverTime finite: a cycle of zero length would never use up the remaining
// time.
constexpr float kShortestCycle = 0.05f;
// Keeps age / lifetime defined in RefreshAppearance.
constexpr float kShortestLifetime = 1e-4f;

}  // namespace

void ParticleSystem::Register(ComponentRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem")
      .Field("main", &ParticleSystem::main_)
      .Field("emission", &ParticleSystem::emission_)
      .Field("shape", &ParticleSystem::shape_)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_);
}

void RegisterParticleComponents(ComponentRegistry& registry) { ParticleSystem::Register(registry); }

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>();
}

Random* ParticleSystem::random() const {
  Engine* e = engine();
  return e ? &e->random() : nullptr;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) {
    // A system that is already emitting keeps its place in the cycle. One that has stopped but
    // still has live particles restarts and keeps them.
    if (s->emitting_) continue;
    s->time_ = 0;
    s->rateRemainder_ = 0;
    s->playing_ = true;
    s->emitting_ = true;
    s->stopActionArmed_ = true;
  }
}

void ParticleSystem::Stop(StopBehavior behavior, bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) {
    s->emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) s->particles_.clear();
    s->FinishIfDone();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) {
    s->particles_.clear();
    // Does nothing while the system is emitting; after a Stop, emptying the list here completes
    // the system at once.
    s->FinishIfDone();
  }
}

void ParticleSystem::Emit(int count) {
  Random* r = random();
  if (!r) return;
  for (int i = 0; i < count; ++i) SpawnOne(*r);
  // Gives the new particles their world position and colour now, without waiting for the next
  // step.
  RefreshAppearance();
}

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  playing_ = false;
  emitting_ = false;
  stopActionArmed_ = false;
}

void ParticleSystem::Update() {
  if (const Engine* e = engine()) Simulate(e->time().deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds > 0) {
    // Moving comes before emitting, so new particles begin at age 0 in their start position. A
    // step of zero skips both, but the refresh below still lets local particles follow the object.
    AgeAndMove(seconds);
    if (emitting_) EmitOverTime(seconds);
  }
  RefreshAppearance();
  FinishIfDone();
}

void ParticleSystem::AgeAndMove(float seconds) {
  for (Particle& p : particles_) p.age += seconds;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  Vec3 gravity{0, -kGravity * main_.gravityModifier, 0};
  // Gravity points down in the world, so it is turned into the object's axes to match velocities
  // held in local space.
  if (main_.simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.velocity += gravity * seconds;
    p.simulatedPosition += p.velocity * seconds;
  }
}

void ParticleSystem::EmitOverTime(float seconds) {
  Random* r = random();
  if (!r) return;
  const float duration = std::max(main_.duration, kShortestCycle);
  float remaining = seconds;
  // One step can cross several cycles. With duration 1, time_ 0.9 and a step of 0.3, the first
  // pass covers 0.9 to 1 and the next 0 to 0.2.
  while (emitting_ && remaining > 0) {
    const float untilEnd = duration - time_;
    const bool reachesEnd = remaining >= untilEnd;
    const float step = reachesEnd ? untilEnd : remaining;
    // Each window starts where the last one ended and excludes its own end, so a burst on the
    // boundary between two steps fires once.
    EmitBurstsBetween(time_, reachesEnd ? duration : time_ + step, *r);
    EmitAtRate(step, *r);
    if (!reachesEnd) {
      time_ += step;
      return;
    }
    remaining -= untilEnd;
    time_ = 0;
    if (!main_.looping) {
      // Leaves the clock at the end of the cycle; clearing emitting_ also ends the loop.
      time_ = duration;
      emitting_ = false;
    }
  }
}

void ParticleSystem::EmitAtRate(float seconds, Random& random) {
  if (!emission_.enabled) return;
  // Carries the fraction between steps: at 10 per second and 0.016 s, the sum reaches 1.12 on the
  // seventh step, one particle spawns and 0.12 stays. Negative rates count as zero.
  rateRemainder_ += std::max(emission_.rateOverTime, 0.0f) * seconds;
  const int due = static_cast<int>(rateRemainder_);
  rateRemainder_ -= static_cast<float>(due);
  for (int i = 0; i < due; ++i) SpawnOne(random);
}

void ParticleSystem::EmitBurstsBetween(float from, float to, Random& random) {
  if (!emission_.enabled) return;
  for (const Burst& b : emission_.bursts)
    if (b.time >= from && b.time < to)
      for (int i = 0; i < b.count; ++i) SpawnOne(random);
}

void ParticleSystem::SpawnOne(Random& random) {
  // At the limit the particle is dropped, not postponed.
  if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
  // The draws run in the order shape, lifetime, speed, size, colour; changing it changes what a
  // seeded run produces.
  ShapeSample start = shape_.enabled ? shape_.Sample(random) : ShapeSample{{}, Vec3::Forward()};
  Particle p;
  p.lifetime = std::max(main_.startLifetime.Evaluate(random), kShortestLifetime);
  float speed = main_.startSpeed.Evaluate(random);
  p.startSize = main_.startSize.Evaluate(random);
  p.startColor = main_.startColor.Evaluate(random);
  if (main_.simulationSpace == SimulationSpace::World) {
    p.simulatedPosition = transform().TransformPoint(start.position);
    p.velocity = transform().TransformDirection(start.direction) * speed;
  } else {
    p.simulatedPosition = start.position;
    p.velocity = start.direction * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::RefreshAppearance() {
  const bool local = main_.simulationSpace == SimulationSpace::Local;
  for (Particle& p : particles_) {
    float t = Clamp01(p.age / p.lifetime);
    // Computed from the start value each time, so the multiplier does not build up from step to
    // step.
    p.size = p.startSize * (sizeOverLifetime_.enabled ? Lerp(sizeOverLifetime_.start, sizeOverLifetime_.end, t) : 1.0f);
    p.color = colorOverLifetime_.enabled ? p.startColor * Lerp(colorOverLifetime_.start, colorOverLifetime_.end, t)
                                         : p.startColor;
    p.position = local ? transform().TransformPoint(p.simulatedPosition) : p.simulatedPosition;
  }
}

void ParticleSystem::FinishIfDone() {
  if (emitting_ || !particles_.empty()) return;
  playing_ = false;
  if (stopActionArmed_) RunStopAction();
}

void ParticleSystem::RunStopAction() {
  // Disarmed before acting, so a nested call to FinishIfDone cannot run the action twice.
  stopActionArmed_ = false;
  switch (main_.stopAction) {
    case StopAction::None: break;
    case StopAction::Disable: gameObject().SetActive(false); break;
    case StopAction::Destroy:
      if (Scene* s = scene()) s->Destroy(&gameObject());
      break;
  }
}

}  // namespace engine
