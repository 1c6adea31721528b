#pragma once
// ParticleSystem: emits, moves and retires particles in game time (each Update), and holds
// them ready for the renderer, which draws each as a camera-facing billboard.
//
// A cycle lasts main.duration seconds. While emitting, rateOverTime adds particles
// continuously and each burst adds its count when the cycle passes its time; a looping
// system starts the next cycle, another stops emitting at the end of the cycle. A particle
// gets its start lifetime, speed, size and colour from the main module (constant or a random
// draw from engine.random(), so a seeded run replays exactly), starts where the shape puts
// it, falls with gravityModifier × 9.81 units/s², and dies at the end of its lifetime.
// In World space particles stay where they were emitted when the object moves; in Local
// space they move with it.
//
// States: Play starts emitting (from the start of a cycle unless it is already emitting);
// Stop(StopEmitting) lets the live particles finish their lives; Stop(StopEmittingAndClear)
// and Clear remove them at once. isPlaying holds from Play until emission has stopped and the
// last particle is gone; then the stop action (none, disable or destroy the object) runs once.
// playOnAwake plays each time the component is enabled; disabling clears it.

#include <span>
#include <vector>

#include "engine/particles/particle_modules.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;
class Random;

/// One live particle. The renderer reads position (world space), size and colour.
struct Particle {
  Vec3 position;  // world space
  float size = 1;
  Color color;
  Vec3 simulatedPosition;  // in the simulation space
  Vec3 velocity;           // in the simulation space, units per second
  float age = 0;           // seconds lived
  float lifetime = 1;      // seconds it lives in all
  float startSize = 1;
  Color startColor;
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
 public:
  static void Register(ComponentRegistry& registry);

  /// Module settings; changes apply from the next step (particles alive keep their start values).
  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  ShapeModule& shape() { return shape_; }
  ColorOverLifetime& colorOverLifetime() { return colorOverLifetime_; }
  SizeOverLifetime& sizeOverLifetime() { return sizeOverLifetime_; }

  /// Starts emitting; with `withChildren`, every system below this object too.
  void Play(bool withChildren = true);
  /// Stops emitting; StopEmittingAndClear also removes the live particles.
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting, bool withChildren = true);
  /// Removes the live particles; emission goes on if it was on.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now (playing or not), within maxParticles.
  void Emit(int count);
  /// Advances the simulation by `seconds` of game time (Update calls it).
  void Simulate(float seconds);

  /// From Play until emission has stopped and the last particle is gone.
  bool isPlaying() const { return playing_; }
  /// Adding particles over time and at bursts.
  bool isEmitting() const { return emitting_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  /// Live particles.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  /// The live particles, valid until the next step or change of this system.
  std::span<const Particle> particles() const { return particles_; }

  /// Plays when playOnAwake is set.
  void OnEnable() override;
  /// Stops and clears without running the stop action.
  void OnDisable() override;
  /// Simulates by the game delta.
  void Update() override;

 private:
  std::vector<ParticleSystem*> Targets(bool withChildren);
  Random* random() const;
  void AgeAndMove(float seconds);
  void EmitOverTime(float seconds);
  // Bursts whose time lies in [from, to) of the cycle.
  void EmitBurstsBetween(float from, float to, Random& random);
  void EmitAtRate(float seconds, Random& random);
  void SpawnOne(Random& random);
  void RefreshAppearance();
  void FinishIfDone();
  void RunStopAction();

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  ColorOverLifetime colorOverLifetime_;
  SizeOverLifetime sizeOverLifetime_;
  std::vector<Particle> particles_;
  float time_ = 0;
  float rateRemainder_ = 0;  // fraction of a particle owed by rateOverTime
  bool playing_ = false;
  bool emitting_ = false;
  bool stopActionArmed_ = false;  // played since the stop action last ran
};

/// Registers the particle module's component types.
void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace engine
