#pragma once
// Player: the jet ski with its rider (registered as PLAYER). A physics body that runs along +Z
// at its own forward speed (20, 60 during a boost), slides sideways towards the steering target
// that horizontal drags move (-5 ... 5) and yaws its jet-ski model towards the steering (-30 ...
// 30 degrees). It moves only while the game is Playing and stopMove is false.
//
// Contacts are routed by tag. Solid: "Ramp" -> RampJump, "Ending" -> EndRamp, "CheckSuccess"
// -> CheckSuccessTransat(the animator's "CheckSuccess"), "Water" -> LandInWater. Trigger:
// "Speed" -> ChargeJetSki, "Rings" -> the ring spins and a NovaPink burst is spawned.
// Each event acts once: a trigger volume counts when the first of the Player's colliders (jet
// ski, rider) enters it, and a ring already spinning has been passed; a ramp touched again
// while the jet ski is airborne off it (the pitching model meets the slope a second time) is
// the same ramp jump, and so is a water contact while it still rises (the tail of the pitching
// model dipping in); a water contact is a touch-down only after the jet ski was airborne,
// otherwise the jet ski merely settles again (sprays on, no splash, no cue, no levelling).
//
// Scene structure: the Player object carries the Rigidbody; the jet-ski model
// (jetSkiTransform) is its child 0.348 units ahead; the rider (Character, with the animator and
// colForCharacter) is a child of the model. The Player must sit below the Game object so that
// the pan steering reaches it.
//
// Tricks. `state` is the lock between the skills: a skill starts only from None. A trick that
// turns the jet-ski model hands its ending to StartTrick; the ending runs exactly once, either
// from the trick's own completion (EndTrick) or at a touch-down on water, which kills the
// model's tweens and with them the trick's completion step. Ending a trick always leaves the
// state None and the rider's collider enabled.
//
// A crash (CrashPlayer, from the obstacles) halts the jet ski for the rest of the run: the
// skill buttons do nothing until the next reset. ResetPlayer leaves nothing of an abandoned
// run behind: it ends the speed boost, a ramp boost armed for the next touch-down, the running
// trick and the crash, so that every run starts at 20 on the game camera.

#include <functional>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/enum_names.h"
#include "engine/scene/ref.h"
#include "game/core/state_event.h"
#include "game/player/movable.h"
#include "game/player/trigger_volumes.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class Character;
class FxEffect;

class Player : public Movable {
 public:
  enum class States : int { None = 0, Jump = 1, Roll = 2, Tornado = 3, RampBoost = 4 };
  using StateEvent = Orvane::StateEvent<States>;

  static constexpr float INITIAL_SPEED = 20.0f;
  static constexpr float BOOST_SPEED = 60.0f;
  static constexpr float BOOST_SECONDS = 2.0f;
  static constexpr float MAX_TARGET_X = 5.0f;
  static constexpr float MAX_YAW = 30.0f;
  static constexpr float MAX_UPWARD_SPEED = 20.0f;
  /// Local Z of the jet-ski model under the Player.
  static constexpr float JET_SKI_OFFSET = 0.348f;
  /// Rider animator parameter ids ("JumpEnd", "Land", "Win", "CheckSuccess").
  static const int JUMP_END;
  static const int LAND;
  static const int WIN;
  static const int CHECK_SUCCESS;

  // Set in data.
  engine::Ref<engine::GameObject> jetSkiTransform;
  engine::Ref<FxEffect> fxEffect;
  engine::Ref<engine::ParticleSystem> water1;
  engine::Ref<engine::ParticleSystem> water2;
  engine::Ref<engine::ParticleSystem> psSpeed;
  engine::Ref<engine::Collider> _colForJetSki;
  engine::Ref<engine::Collider> colForCharacter;
  engine::Ref<engine::GameObject> _skinHeadContainer;

  /// The trick in progress.
  States state() const { return _state; }
  /// Stores `value` and fires onStateChanged; the same state again does nothing.
  void SetState(States value);
  StateEvent& onStateChanged() { return _onStateChanged; }

  /// The jet ski is off the water.
  bool jump() const { return _jump; }
  void SetJump(bool value) { _jump = value; }
  /// A ramp boost is armed for the next touch-down on water.
  bool isBoostReady() const { return _isBoostReady; }
  void SetIsBoostReady(bool value) { _isBoostReady = value; }
  /// When true the physics step leaves the body alone.
  bool stopMove() const { return _stopMove; }
  void SetStopMove(bool value) { _stopMove = value; }
  /// The rider; null when the Player has none. Valid for the duration of a call.
  Character* character() const { return _character.Get(); }
  /// The physics body; null when the Player object has none.
  engine::Rigidbody* body() const { return _rb.Get(); }
  /// Forward speed in units per second.
  float speed() const { return _speed; }
  /// Lateral steering target (world X) and the model's yaw target in degrees.
  float targetX() const { return _t; }
  float targetYaw() const { return _rot; }
  /// The final landing has been evaluated in this run.
  bool checkSuccess() const { return _checkSuccess; }

  /// Puts the jet ski at the current map's spawn point, ready to ride (entering Home), and cuts
  /// the view to the riding camera there.
  void ResetPlayer();
  /// Resumes riding at the initial speed.
  void StartPlayer();
  /// Halts the jet ski (stopMove, speed 0, velocity 0).
  void StopPlayer();
  /// Halts the jet ski for the rest of the run: an obstacle ended it.
  void CrashPlayer();
  /// An obstacle ended this run (from CrashPlayer until the next ResetPlayer).
  bool crashed() const { return _crashed; }
  /// Speed boost: 60, falling back to 20 over 2 s of game time, with the speed camera.
  void ChargeJetSki();
  /// Touch-down (`active`): sprays on, airborne off, an armed ramp boost fires. Else sprays off.
  void ActiveEffectWaterForward(bool active);

  /// Sets `trick` as the state and keeps `endTrick`, the trick's own clean-up (effects it
  /// spawned, ...), to run once when the trick ends.
  void StartTrick(States trick, std::function<void()> endTrick);
  /// Ends the running trick once: its clean-up, then state None and the rider collider on.
  /// Does nothing when no trick is running.
  void EndTrick();
  /// True between StartTrick and the trick's end.
  bool IsTrickRunning() const { return _trickRunning; }

  // The ramp, airtime and landing sequences, started by the contact routing.
  /// Onto a ramp: airborne, nose up 45 degrees, then a 10 degree dip for the descent.
  void RampJump();
  /// Onto the water: sprays, the model levelled within 0.1 s, a splash of scale 4; cuts off a
  /// trick still turning the model.
  void LandInWater();
  /// End of the final ramp: the rider leaves the jet ski and jumps to the map's PosEnding.
  void EndRamp();
  /// The rider reaches the deck chair; only the first contact of a run counts. `isSuccess`
  /// triples the run's diamonds; the game is won 1 s (success) or 2 s later. Later contacts
  /// with the chair or the water bring the rider to rest there.
  void CheckSuccessTransat(bool isSuccess);

  // Steering (Movable).
  void GesturePanDown() override;
  void GesturePanUp() override;
  void GesturePanDeltaX(float x) override;
  using Movable::GesturePanDeltaX;
  using Movable::GesturePanDown;
  using Movable::GesturePanUp;

  /// Base creation step, registration as PLAYER, then the body and rider lookups.
  void Awake() override;
  /// The motion of one physics step.
  void FixedUpdate() override;
  /// The P key shortcut: a random air-style animation.
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void SpinRing(engine::GameObject& ring);
  void EndBoost();
  void OnRampContact(engine::GameObject& ramp);
  void OnWaterContact(engine::Vec3 velocity);
  void EndWhatTheRunLeftRunning();
  void PoseJetSkiForRamp();
  void ReattachJetSkiAndRider();
  void ScheduleWin(float delay, bool multiplied);
  void LandAtTheEndOfTheJump();
  void SettleAfterTheLanding(bool inWater);
  engine::Animator* RiderAnimator() const;
  engine::Transform* JetSki() const;

  bool _checkSuccess = false;
  // The final ramp was reached in this run; a second "Ending" contact (the rider's collider,
  // solid from then on) must not start the ending again.
  bool _ending = false;
  bool _jump = false;
  bool _pushScreen = false;
  engine::Ref<engine::Rigidbody> _rb;
  float _rot = 0.5f;
  float _speed = INITIAL_SPEED;
  bool _isBoostReady = false;
  States _state = States::None;
  float _t = 0.5f;
  engine::Ref<Character> _character;
  bool _stopMove = false;
  StateEvent _onStateChanged;
  std::function<void()> _trickEnding;
  bool _trickRunning = false;
  // The ramp the jet ski is airborne off, until the next touch-down.
  engine::Ref<engine::GameObject> _rampOfJump;
  TriggerVolumes _volumesInside;
  bool _crashed = false;
  // Counts resets, so that a delayed step of an earlier run does nothing in a later one.
  int _run = 0;
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::Player::States> {
  using S = Orvane::Player::States;
  static constexpr std::array values{std::pair{"None", S::None}, std::pair{"Jump", S::Jump},
                                     std::pair{"Roll", S::Roll}, std::pair{"Tornado", S::Tornado},
                                     std::pair{"RampBoost", S::RampBoost}};
};
