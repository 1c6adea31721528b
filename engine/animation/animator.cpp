/*
 * Plays an AnimatorController on one object: it keeps parameter values, runs a state machine with
 * cross-fades and writes the resulting local transforms. Two index pairings hold it together:
 * values_ runs parallel to the controller's parameters, and channels_ to its bindings. A step
 * binds if needed, moves the playheads, starts at most one transition and then writes the pose,
 * each stage reading what the one before left behind. The setters only store values, which the
 * next step's condition checks and playback rates read.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

}  // namespace

void Animator::Register(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator")
      .Property("controller", &Animator::controller, &Animator::SetController)
      .Property("speed", &Animator::speed, &Animator::SetSpeed);
}

void RegisterAnimationComponents(ComponentRegistry& registry) { Animator::Register(registry); }

// The old pose must go back first, because RestoreCapturedPose reads the old controller's bindings
// to interpret channels_. ResetMachine comes after the assignment since it takes defaults from the
// new controller. Before Awake, binding is left for later.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  RestoreCapturedPose();
  channels_.clear();
  bound_ = false;
  warned_.clear();
  controller_ = std::move(controller);
  ResetMachine();
  if (awake_ && controller_) BindTargets();
}

void Animator::Awake() {
  awake_ = true;
  // A Step made before Awake may already have bound the targets, hence the bound_ check.
  if (controller_ && !bound_) BindTargets();
}

void Animator::Update() {
  const Engine* e = engine();
  // With speed 0 this still steps, by 0 seconds, so conditions can start transitions while the
  // clips stand still.
  if (e) Step(e->time().deltaTime() * speed_);
}

// Without a controller both playheads end at state -1, so code that indexes states must check
// controller_ first. The fade clock is left alone because StartTransition sets it whenever a fade
// begins.
void Animator::ResetMachine() {
  values_.clear();
  fading_ = false;
  sourceFrozen_ = false;
  next_ = {};
  current_ = {};
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
  current_ = {controller_->defaultState, 0};
}

void Animator::BindTargets() {
  // Missing paths are reported on the first pass only; a later Rebind retries them silently.
  const bool firstBind = !bound_;
  channels_.resize(controller_->bindings.size());
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& channel = channels_[i];
    // A channel that already has its target keeps its first capture; capturing again could record
    // an animated pose as the rest pose.
    if (channel.target) continue;
    const std::string& path = controller_->bindings[i].path;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) {
      if (firstBind)
        log::Warning("Animator on '" + gameObject().name() + "': no object at \"" + path + "\" (controller " +
                     controller_->name + ")");
      continue;
    }
    channel.target = &t->gameObject();
    // Rotation channels store the position here too, but only restRotation is ever written back
    // for them.
    channel.restVector = controller_->bindings[i].property == AnimatedProperty::LocalScale ? t->localScale()
                                                                                           : t->localPosition();
    channel.restRotation = t->localRotation();
  }
  bound_ = true;
}

void Animator::RestoreCapturedPose() {
  if (!controller_) return;
  // Before the first bind channels_ is empty, so this loop does nothing.
  for (size_t i = 0; i < channels_.size(); ++i) {
    GameObject* target = channels_[i].target.Get();
    if (!target) continue;
    Transform& t = target->transform();
    switch (controller_->bindings[i].property) {
      case AnimatedProperty::LocalPosition: t.SetLocalPosition(channels_[i].restVector); break;
      case AnimatedProperty::LocalRotation: t.SetLocalRotation(channels_[i].restRotation); break;
      case AnimatedProperty::LocalScale: t.SetLocalScale(channels_[i].restVector); break;
    }
  }
}

void Animator::Rebind() {
  if (!controller_) return;
  RestoreCapturedPose();
  BindTargets();
  ResetMachine();
}

// --- parameters -------------------------------------------------------------------------

const AnimatorValue* Animator::FindValue(int id, std::string_view name, AnimatorParameterType type) const {
  // With no controller the index is -1, which leads to the same warning path as an unknown id.
  int index = controller_ ? controller_->FindParameter(id) : -1;
  if (index >= 0 && controller_->parameters[static_cast<size_t>(index)].type == type)
    return &values_[static_cast<size_t>(index)];
  // Keyed by id alone, so a name and its hash share one warning, as do requests with different
  // wrong types. SetController clears the set.
  if (warned_.insert(id).second) {
    // Appended rather than built with "literal" + std::string, which GCC 12 at -O3 flags with a
    // false -Wrestrict.
    std::string what(name.empty() ? "id " : "\"");
    what += name.empty() ? std::to_string(id) : std::string(name) + '"';
    log::Warning("Animator on '" + gameObject().name() + "': no " + TypeName(type) + " parameter " + what +
                 (controller_ ? " in controller " + controller_->name : " (no controller)") + "; ignored");
  }
  return nullptr;
}

AnimatorValue* Animator::FindValue(int id, std::string_view name, AnimatorParameterType type) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is valid because the object is not const here.
  return const_cast<AnimatorValue*>(std::as_const(*this).FindValue(id, name, type));
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::SetTrigger(int id) {
  // The empty name makes a warning print the numeric id instead.
  if (auto* v = FindValue(id, "", AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Trigger)) v->b = false;
}
void Animator::ResetTrigger(int id) {
  if (auto* v = FindValue(id, "", AnimatorParameterType::Trigger)) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Bool)) v->b = value;
}
void Animator::SetBool(int id, bool value) {
  if (auto* v = FindValue(id, "", AnimatorParameterType::Bool)) v->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (auto* v = FindValue(id, "", AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Float)) v->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (auto* v = FindValue(id, "", AnimatorParameterType::Float)) v->f = value;
}
bool Animator::GetBool(std::string_view name) const {
  const auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Bool);
  return v && v->b;
}
bool Animator::GetBool(int id) const {
  const auto* v = FindValue(id, "", AnimatorParameterType::Bool);
  return v && v->b;
}
int Animator::GetInteger(std::string_view name) const {
  const auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Int);
  return v ? v->i : 0;
}
int Animator::GetInteger(int id) const {
  const auto* v = FindValue(id, "", AnimatorParameterType::Int);
  return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* v = FindValue(StringToHash(name), name, AnimatorParameterType::Float);
  return v ? v->f : 0;
}
float Animator::GetFloat(int id) const {
  const auto* v = FindValue(id, "", AnimatorParameterType::Float);
  return v ? v->f : 0;
}

// --- state machine ----------------------------------------------------------------------

std::string_view Animator::currentStateName() const {
  // The view points into the controller's own string, so it must not outlive that controller.
  return controller_ ? std::string_view(controller_->states[static_cast<size_t>(current_.state)].name) : "";
}

std::string_view Animator::nextStateName() const {
  return controller_ && fading_ ? std::string_view(controller_->states[static_cast<size_t>(next_.state)].name) : "";
}

float Animator::currentNormalizedTime() const { return controller_ ? NormalizedTime(current_) : 0; }

float Animator::StateRate(int state) const {
  const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
  float rate = s.speed;
  // The parameter multiplies the authored speed: speed 2 with a parameter of 0.5 plays at rate 1,
  // and a parameter of 0 holds the state still.
  if (s.speedParameter >= 0) rate *= values_[static_cast<size_t>(s.speedParameter)].f;
  return rate;
}

float Animator::NormalizedTime(const Playhead& head) const {
  float length = controller_->states[static_cast<size_t>(head.state)].clip.length;
  // A clip without length is over as soon as it starts.
  return length > 0 ? head.seconds / length : 1.0f;
}

void Animator::Step(float seconds) {
  if (!controller_) return;
  // Covers a Step that arrives before Awake; the pose code needs one channel per binding.
  if (!bound_) BindTargets();
  AdvancePlayheads(seconds);
  // The transition is chosen after the playheads move, so exit times passed in this step count,
  // and before posing, so an instant cut shows its new state at once.
  if (const AnimatorTransition* t = FindTransition(previousNormalized_)) StartTransition(*t);
  ApplyPose();
}

void Animator::AdvancePlayheads(float seconds) {
  previousNormalized_ = NormalizedTime(current_);
  current_.seconds += seconds * StateRate(current_.state);
  if (!fading_) return;
  float nextBefore = NormalizedTime(next_);
  next_.seconds += seconds * StateRate(next_.state);
  // Fade time ignores the states' own rates, so a paused state does not stall the fade.
  fadeElapsed_ += seconds;
  if (fadeElapsed_ < fadeDuration_) return;
  current_ = next_;
  // The exit-time check must compare the new current state with its own earlier position, not with
  // that of the state just left.
  previousNormalized_ = nextBefore;
  fading_ = false;
  sourceFrozen_ = false;
}

const AnimatorTransition* Animator::FindTransition(float previousNormalized) const {
  for (const AnimatorTransition& t : controller_->transitions) {
    if (t.from == AnimatorTransition::kAnyState) {
      // During a fade only the incoming state is excluded, so an "Any" transition may lead back to
      // the outgoing one.
      if (t.to == (fading_ ? next_.state : current_.state)) continue;
    } else if (fading_ || t.from != current_.state) {
      continue;
    }
    if (t.hasExitTime && !ExitTimeReached(t, previousNormalized)) continue;
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float previousNormalized) const {
  const AnimationClip& clip = controller_->states[static_cast<size_t>(current_.state)].clip;
  float now = NormalizedTime(current_);
  // Once past the exit point this stays true, so a transition still waiting for its conditions can
  // start on any later step. A clip without length counts as 1.
  if (!clip.loop || clip.length <= 0) return now >= t.exitTime;
  // Looping: the exit point comes round once per loop; it counts on the step that passes it.
  float lastPassed = t.exitTime + std::floor(now - t.exitTime);
  // With exitTime 0.75 and now 1.8, the last pass was at 1.75: it counts if the previous step
  // stood at 1.7, not at 1.76. At now 0.5 the formula gives -0.25, which the first test rejects
  // because no pass has happened yet. If conditions fail on the passing step, the transition waits
  // for the next loop.
  return lastPassed >= t.exitTime && lastPassed > previousNormalized;
}

// All conditions must hold; an empty list passes, which lets a transition depend on its exit time
// alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions)
    if (!c.Holds(values_[static_cast<size_t>(c.parameter)], controller_->parameters[static_cast<size_t>(c.parameter)].type))
      return false;
  return true;
}

void Animator::StartTransition(const AnimatorTransition& t) {
  // Triggers are cleared only here, once the transition is certain to start, so checking a
  // candidate that fails uses none up.
  for (const AnimatorCondition& c : t.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)].b = false;
  // A zero duration cuts straight to the target and drops any running fade.
  if (t.duration <= 0) {
    current_ = {t.to, 0};
    fading_ = false;
    sourceFrozen_ = false;
    return;
  }
  if (fading_) {
    frozenSource_.clear();
    for (size_t b = 0; b < channels_.size(); ++b) frozenSource_.push_back(CurrentBlend(b));
    sourceFrozen_ = true;
    current_ = next_;
  }
  next_ = {t.to, 0};
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = t.duration;
}

// --- posing -----------------------------------------------------------------------------

Animator::Pose Animator::SampleState(int state, float seconds, size_t binding) const {
  const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
  int track = s.trackOfBinding[binding];
  // No track in this state keys the binding, so the pose captured at bind time stands in.
  if (track < 0) return {channels_[binding].restVector, channels_[binding].restRotation};
  Vec3 value = s.clip.tracks[static_cast<size_t>(track)].Sample(s.clip.ClipTime(seconds));
  bool rotation = controller_->bindings[binding].property == AnimatedProperty::LocalRotation;
  // Euler angles are interpolated first and converted afterwards. Other properties carry an
  // identity rotation, so the later Slerp has valid input.
  return {value, rotation ? Quat::Euler(value) : Quat::Identity()};
}

Animator::Pose Animator::CurrentBlend(size_t binding) const {
  Pose from = sourceFrozen_ ? frozenSource_[binding] : SampleState(current_.state, current_.seconds, binding);
  if (!fading_) return from;
  Pose to = SampleState(next_.state, next_.seconds, binding);
  // 0.1 s into a 0.25 s fade gives 0.4, so the incoming state has 40% of the weight. On the step
  // that starts a fade the weight is 0 and the source pose shows unchanged.
  float w = fadeDuration_ > 0 ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
  return {Lerp(from.vector, to.vector, w), Slerp(from.rotation, to.rotation, w)};
}

void Animator::ApplyPose() {
  for (size_t b = 0; b < channels_.size(); ++b) {
    GameObject* target = channels_[b].target.Get();
    // Paths that were not found leave their channel without a target; the other channels are still
    // posed.
    if (!target) continue;
    Pose pose = CurrentBlend(b);
    Transform& t = target->transform();
    // CurrentBlend fills both halves of the pose, and the binding's property decides which one is
    // meaningful.
    switch (controller_->bindings[b].property) {
      case AnimatedProperty::LocalPosition: t.SetLocalPosition(pose.vector); break;
      case AnimatedProperty::LocalRotation: t.SetLocalRotation(pose.rotation); break;
      case AnimatedProperty::LocalScale: t.SetLocalScale(pose.vector); break;
    }
  }
}

}  // namespace engine
