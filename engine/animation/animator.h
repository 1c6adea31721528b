#pragma once
// Animator: runs an AnimatorController on the object it sits on, posing named descendants.
//
// Each Update (game time, times `speed`): the playing state and, during a cross-fade, the
// incoming one advance; a finished fade hands over to the incoming state; then transitions
// are checked ("Any" first, then the current state's; while a fade runs only "Any" ones may
// interrupt it; an "Any" transition never leads into the state already playing or fading
// in) and the first whose conditions and exit time hold starts. A transition consumes the triggers its conditions use; other
// triggers stay set until some transition uses them or ResetTrigger. Finally every bound
// object gets the blended pose; a property that a state's clip does not key takes the pose
// captured at bind time, so blends between states keying different objects stay smooth.
//
// Binding: on Awake (or when a controller is set afterwards) the animator finds each animated
// path below its object and captures the pose of those objects. Rebind puts those objects
// back to the captured pose, parameters to their defaults and the machine to the default state;
// it also binds (and captures) paths that were missing before.
//
// Parameters are addressed by name or by StringToHash(name). Using one the controller lacks
// (or with the wrong type) logs one warning per name per animator and is otherwise ignored.

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/math/quat.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

class Animator final : public Component {
 public:
  /// Stable id of a parameter or state name (FNV-1a 32-bit), the same in every run.
  static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }
  static void Register(ComponentRegistry& registry);

  /// Shares the controller (kept for the animator's life); restarts at its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  std::shared_ptr<const AnimatorController> controller() const { return controller_; }

  /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  /// Clears a trigger that no transition has consumed yet.
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  /// Sets a Bool parameter; conditions see it from the next step.
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  /// Sets an Int parameter.
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  /// Sets a Float parameter (a state's speedParameter takes effect from the next step).
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  /// Current values; the type's zero for an unknown parameter (after the warning).
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;

  /// Default state, default parameter values, every posed object back to its captured pose.
  void Rebind();
  /// Advances the machine by `seconds` of game time and poses the objects (Update calls it).
  void Step(float seconds);

  /// Name of the state playing (the source while a cross-fade runs); "" without a controller.
  std::string_view currentStateName() const;
  /// Whether the current state (as currentStateName) is `stateName`.
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  /// Played time of the current state over its clip length (keeps growing when looping).
  float currentNormalizedTime() const;
  /// True while a cross-fade runs.
  bool IsInTransition() const { return fading_; }
  /// Name of the state fading in, "" when no cross-fade runs.
  std::string_view nextStateName() const;

  /// Playback rate multiplier for every state (1 = as authored).
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  /// Binds and captures the pose when a controller is already set.
  void Awake() override;
  /// Steps by the game delta times speed().
  void Update() override;

 private:
  struct Playhead {
    int state = -1;
    float seconds = 0;  // clip seconds played since the state started
  };
  // One animated property of one bound object, with the pose it had when bound.
  struct Channel {
    Ref<GameObject> target;
    Vec3 restVector;
    Quat restRotation;
  };
  struct Pose {
    Vec3 vector;
    Quat rotation;
  };

  void ResetMachine();
  void BindTargets();
  void RestoreCapturedPose();
  // The value of parameter `id` if the controller has it with this type; else warns once.
  // `name` is only for the warning ("" when the caller used a hash).
  AnimatorValue* FindValue(int id, std::string_view name, AnimatorParameterType type);
  const AnimatorValue* FindValue(int id, std::string_view name, AnimatorParameterType type) const;
  float StateRate(int state) const;
  float NormalizedTime(const Playhead& head) const;
  void AdvancePlayheads(float seconds);
  // The first transition that may start now; `previousNormalized` is where the current
  // state stood before this step, for exit times passed during it.
  const AnimatorTransition* FindTransition(float previousNormalized) const;
  bool ExitTimeReached(const AnimatorTransition& t, float previousNormalized) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void StartTransition(const AnimatorTransition& t);
  Pose SampleState(int state, float seconds, size_t binding) const;
  Pose CurrentBlend(size_t binding) const;
  void ApplyPose();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimatorValue> values_;
  std::vector<Channel> channels_;  // one per controller binding
  Playhead current_;
  Playhead next_;
  float previousNormalized_ = 0;
  bool fading_ = false;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  // A fade interrupted midway blends on from the pose it had reached, held still.
  bool sourceFrozen_ = false;
  std::vector<Pose> frozenSource_;
  float speed_ = 1;
  bool awake_ = false;
  bool bound_ = false;
  mutable std::unordered_set<int> warned_;
};

/// Registers the animation module's component types.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
