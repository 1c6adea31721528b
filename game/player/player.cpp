/*
 * Turns drags and physics contacts into the ride. Drags only move two targets, _t for world X and
 * _rot for yaw, and FixedUpdate eases the body and its model towards them. Contacts are routed by
 * tag to the ramp, landing and boost sequences, which meet in shared state: _jump, _speed,
 * _stopMove and the trick lock. ResetPlayer has to run between runs, because tweens, flags and the
 * parenting changed by the finale outlive the run that made them.
 */
#include "game/player/player.h"

#include <algorithm>
#include <cmath>

#include "bases/ov_transform_extensions.h"
#include "engine/engine.h"
#include "engine/input/key_code.h"
#include "engine/physics/collision.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/game.h"
#include "game/core/game_feedback.h"
#include "game/core/map.h"
#include "game/player/cam.h"
#include "game/player/character.h"
#include "game/player/fx_effect.h"

namespace Orvane {

// Hashed once during static initialisation, so the animator calls that use them pass an id instead
// of a string.
const int Player::JUMP_END = engine::Animator::StringToHash(RiderAnim::JUMP_END);
const int Player::LAND = engine::Animator::StringToHash(RiderAnim::LAND);
const int Player::WIN = engine::Animator::StringToHash(RiderAnim::WIN);
const int Player::CHECK_SUCCESS = engine::Animator::StringToHash(RiderAnim::CHECK_SUCCESS);

namespace {

float LerpClamped(float a, float b, float t) { return engine::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

// From `a` towards `b` along the shorter arc, in degrees.
float LerpAngle(float a, float b, float t) {
  // fmod keeps the sign of its first operand, hence the shift into 0 ... 360 before the choice of
  // arc. From 350 to 10 the difference is -340, becomes 20, and the turn goes forward through 360;
  // from 10 to 350 it is 340, becomes -20. The result is not wrapped and may exceed 360.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

void Play(engine::ParticleSystem* ps) {
  if (ps) ps->Play();
}

void Stop(engine::ParticleSystem* ps) {
  if (ps) ps->Stop();
}

}  // namespace

void Player::Awake() {
  Movable::Awake();
  SetPlayer(this);
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  _character = gameObject().GetComponentInChildren<Character>(true);
}

engine::Animator* Player::RiderAnimator() const { return _character ? _character->anim() : nullptr; }

engine::Transform* Player::JetSki() const { return jetSkiTransform ? &jetSkiTransform->transform() : nullptr; }

void Player::SetState(States value) {
  if (value == _state) return;
  // Stored before the event fires, so a listener that reads state() sees the new value.
  _state = value;
  _onStateChanged.Invoke(value);
}

// ------------------------------------------------------------------------------- motion

void Player::FixedUpdate() {
  if (_stopMove || !GAME || GAME->state() != Game::States::Playing) return;
  const float step = engine()->time().deltaTime();
  if (engine::Rigidbody* rb = _rb.Get()) {
    // The cap is meant for the way up; falling is left practically free. X velocity is zero
    // because the position below handles sideways motion, and Z is rewritten each step, so a bump
    // cannot slow the ride for long.
    const float vy = std::clamp(rb->velocity().y, -1000.0f, MAX_UPWARD_SPEED);
    rb->SetVelocity({0, vy, _speed});
  }
  engine::Vec3 position = transform().position();
  // Covers a fixed share of the remaining gap: with a 0.02 s step, 0.2 of it, so 0 towards 5 gives
  // 1, then 1.8. The clamp in LerpClamped prevents overshoot when a step exceeds 0.1 s.
  position.x = LerpClamped(position.x, _t, 10 * step);
  transform().SetPosition(position);
  if (engine::Transform* jetSki = JetSki()) {
    const engine::Vec3 angles = jetSki->eulerAngles();
    // Pitch is passed through because the ramp and landing tweens drive it; roll is forced to 0.
    jetSki->SetEulerAngles({angles.x, LerpAngle(angles.y, _rot, 10 * step), 0});
  }
  if (!_pushScreen) _rot = LerpClamped(_rot, 0, 10 * step);
}

// ------------------------------------------------------------------------------ steering

void Player::GesturePanDown() { _pushScreen = true; }

// From here FixedUpdate brings the yaw back to 0, while _t stays, so the jet ski keeps the lane it
// was steered to.
void Player::GesturePanUp() { _pushScreen = false; }

void Player::GesturePanDeltaX(float x) {
  if (GAME && GAME->ABOneLine()) return;
  // With a scale of 1, a drag of 100 gives d = 0.8: the target moves 0.8 units sideways and the
  // yaw target turns 8 degrees. A zero delta, the finger resting, lets the yaw straighten instead.
  const float d = x * 0.008f / ScreenScaleH();
  _t += d;
  if (d != 0)
    _rot = std::clamp(_rot + 10 * d, -MAX_YAW, MAX_YAW);
  else
    _rot = LerpClamped(_rot, 0, 10 * engine()->time().deltaTime());
  // Clamping the stored target keeps a drag past the edge from piling up, so dragging back
  // responds at once.
  _t = std::clamp(_t, -MAX_TARGET_X, MAX_TARGET_X);
}

void Player::Update() {
  engine::Engine* e = engine();
  if (!e->input().GetKeyDown(engine::Key::P)) return;
  if (engine::Animator* anim = RiderAnimator()) {
    anim->SetTrigger(RiderAnim::AIR_STYLE);
    anim->SetInteger(RiderAnim::AIR_STYLE_VALUE, e->random().Range(0, 4));
  }
}

// ------------------------------------------------------------------------------ contacts

void Player::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject& other = collision.gameObject;
  if (other.CompareTag("Ramp")) OnRampContact(other);
  if (other.CompareTag("Ending")) EndRamp();
  if (other.CompareTag("CheckSuccess")) {
    engine::Animator* anim = RiderAnimator();
    // Read at the moment of contact; without an animator the landing counts as failed.
    CheckSuccessTransat(anim && anim->GetBool(CHECK_SUCCESS));
  }
  if (other.CompareTag("Water")) OnWaterContact(collision.relativeVelocity);
}

// The slope met again by the pitching model while the jet ski is airborne off it is the same
// ramp jump.
void Player::OnRampContact(engine::GameObject& ramp) {
  // A different ramp met in the air still starts a new jump. Touch-down and reset both clear
  // _rampOfJump.
  if (_jump && _rampOfJump == &ramp) return;
  _rampOfJump = engine::Ref<engine::GameObject>(&ramp);
  RampJump();
}

// Taking off, the tail of the pitching model can dip into the water while the jet ski still
// rises: no touch-down, the jump goes on.
void Player::OnWaterContact(engine::Vec3 velocity) {
  if (_jump && velocity.y > 0) return;
  LandInWater();
}

void Player::OnTriggerEnter(engine::Collider& other) {
  if (!_volumesInside.Enter(other)) return;  // another of our colliders is already inside
  engine::GameObject& volume = other.gameObject();
  if (volume.CompareTag("Speed")) ChargeJetSki();
  // A spinning ring has been passed already; the spin can sweep it over the jet ski again.
  if (volume.CompareTag("Rings") && !engine()->tweens().IsTweening(&volume)) {
    // The endless spin is also the mark that the test above looks for, so it must start on the
    // first pass.
    SpinRing(volume);
    PlayFeedback(Feedback::Ring);
    if (fxEffect) fxEffect->Spawn(fxEffect->NovaPink, transform().position());
  }
}

void Player::OnTriggerExit(engine::Collider& other) { _volumesInside.Exit(other); }

// One turn every 0.25 s about the world vertical, forever.
void Player::SpinRing(engine::GameObject& ring) {
  // FastBeyond360 is needed because the shortest way to 360 degrees is no turn at all.
  engine()
      ->tweens()
      .Rotate(ring.transform(), {0, 360, 0}, 0.25f, engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

// --------------------------------------------------------------------------- speed boost

void Player::ChargeJetSki() {
  if (CAM) CAM->CamInGameSpeed();
  _speed = BOOST_SPEED;
  Play(psSpeed.Get());
  PlayFeedback(Feedback::Boost);
  // Keyed to this component, not its game object, so RampJump's kill of the object's tweens leaves
  // the boost running. OutQuad falls fastest at first: after 1 s the speed is 60 - 40 * 0.75 = 30.
  engine()
      ->tweens()
      .To(engine::Ref<engine::Object>(this), &_speed, INITIAL_SPEED, BOOST_SECONDS)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self = engine::Ref<Player>(this)] {
        if (self) self->EndBoost();
      });
}

void Player::EndBoost() {
  Stop(psSpeed.Get());
  if (!CAM) return;
  engine::VirtualCamera* ending = CAM->CMEnding.Get();
  // A boost may run out after the final ramp; the ending camera must then keep the view.
  if (!ending || !ending->gameObject().activeInHierarchy()) CAM->CamInGame();
}

void Player::ActiveEffectWaterForward(bool active) {
  _jump = !active;
  if (!active) {
    Stop(water1.Get());
    Stop(water2.Get());
    return;
  }
  Play(water1.Get());
  Play(water2.Get());
  if (_isBoostReady) {
    // Disarmed first, so one armed boost fires once. EndTrick returns early when no trick was
    // started through StartTrick, so the state is set to None separately.
    _isBoostReady = false;
    EndTrick();
    SetState(States::None);
    ChargeJetSki();
  }
}

// -------------------------------------------------------------------------------- tricks

void Player::StartTrick(States trick, std::function<void()> endTrick) {
  // Runs the previous trick's clean-up before its function is overwritten; listeners see None
  // before the new trick.
  EndTrick();
  _trickEnding = std::move(endTrick);
  _trickRunning = true;
  SetState(trick);
}

void Player::EndTrick() {
  if (!_trickRunning) return;
  _trickRunning = false;
  // Flag and function are taken out before the call, so an ending that calls EndTrick again
  // returns at once.
  std::function<void()> ending = std::move(_trickEnding);
  _trickEnding = nullptr;
  if (ending) ending();
  if (colForCharacter) colForCharacter->SetEnabled(true);
  SetState(States::None);
}

// --------------------------------------------------------------------- reset, start, stop

void Player::ResetPlayer() {
  // A win still pending from ScheduleWin compares its captured number with this one and drops out.
  ++_run;
  _checkSuccess = false;
  _ending = false;
  if (_rb) _rb->SetVelocity(engine::Vec3::Zero());
  _stopMove = false;
  EndWhatTheRunLeftRunning();
  _speed = INITIAL_SPEED;
  // The end jump and the minigame's turn of an abandoned finale must not carry the jet ski
  // away from the new spawn point.
  engine()->tweens().KillTarget(&gameObject());
  if (engine::Animator* anim = RiderAnimator()) anim->Rebind();
  // Undoes EndRamp, which made this collider solid; the jet ski's own collider is enabled again in
  // ReattachJetSkiAndRider.
  if (colForCharacter) colForCharacter->SetIsTrigger(true);
  Map* level = GAME ? GAME->map() : nullptr;
  if (level && level->spawnPoint()) transform().SetPosition(level->spawnPoint()->transform().position());
  transform().SetRotation(engine::Quat::Identity());
  ReattachJetSkiAndRider();
  if (CAM) CAM->CamCutToGame();
}

// The boost, the armed ramp boost, the trick and the crash of an abandoned run: their tweens
// and completion steps belong to that run.
void Player::EndWhatTheRunLeftRunning() {
  engine::Tweens& tweens = engine()->tweens();
  tweens.KillTarget(this);  // the boost's fall back to the initial speed
  Stop(psSpeed.Get());
  _isBoostReady = false;
  // Put back on the water: the settling at the spawn point is no touch-down of the new run.
  _jump = false;
  if (engine::Transform* model = JetSki()) tweens.KillTarget(&model->gameObject());
  if (_character) tweens.KillTarget(&_character->gameObject());
  if (engine::Animator* anim = RiderAnimator()) tweens.KillTarget(&anim->gameObject());
  // The killed tweens will not complete, so the trick's clean-up has to run here.
  EndTrick();
  SetState(States::None);
  _crashed = false;
  _rampOfJump.Reset();
  _volumesInside.Clear();
}

void Player::ReattachJetSkiAndRider() {
  engine::Transform* jetSki = JetSki();
  if (!jetSki) return;
  jetSki->SetParent(&transform(), true);
  jetSki->SetLocalPosition({0, 0, JET_SKI_OFFSET});
  // World rotation, which matches the Player's own because ResetPlayer has just set that to
  // identity.
  jetSki->SetRotation(engine::Quat::Identity());
  if (_colForJetSki) _colForJetSki->SetEnabled(true);
  if (_character) {
    _character->transform().SetParent(jetSki, true);
    OVTransformExtensions::ResetLocalTransform(_character->transform());
  }
}

void Player::StartPlayer() {
  // Lifts the halt but leaves _crashed set; only a reset clears that.
  _stopMove = false;
  _speed = INITIAL_SPEED;
  if (_rb) _rb->SetVelocity(engine::Vec3::Zero());
}

void Player::StopPlayer() {
  // This flag is what makes the halt last: a boost tween still running goes on writing _speed, but
  // FixedUpdate returns before using it.
  _stopMove = true;
  _speed = 0;
  if (_rb) _rb->SetVelocity(engine::Vec3::Zero());
}

void Player::CrashPlayer() {
  StopPlayer();
  _crashed = true;
}

void Player::Register(engine::ComponentRegistry& registry) {
  // The strings are the names data uses for these fields, so renaming one breaks its link. The
  // body and rider are absent because Awake looks them up.
  registry.Register<Player>("Player")
      .Field("jetSkiTransform", &Player::jetSkiTransform)
      .Field("fxEffect", &Player::fxEffect)
      .Field("water1", &Player::water1)
      .Field("water2", &Player::water2)
      .Field("psSpeed", &Player::psSpeed)
      .Field("_colForJetSki", &Player::_colForJetSki)
      .Field("colForCharacter", &Player::colForCharacter)
      .Field("_skinHeadContainer", &Player::_skinHeadContainer);
}

}  // namespace Orvane
