#pragma once
// AnimatorController: the state machine an Animator runs, as a plain value shared by every
// animator that uses it (load it once, hand out shared_ptr<const AnimatorController>).
//
// JSON form (files under assets/Animators/):
//   {
//     "parameters": [
//       {"name": "Jump", "type": "Trigger"},
//       {"name": "JumpValue", "type": "Int", "default": 0},
//       {"name": "CheckSuccess", "type": "Bool", "default": false},
//       {"name": "speed", "type": "Float", "default": 1}
//     ],
//     "defaultState": "Ride",
//     "states": [
//       {"name": "Ride", "speed": 1, "speedParameter": "speed",
//        "clip": {"loop": true, "length": 1, "tracks": [
//          {"path": "Body/Head", "property": "localRotation",
//           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 30, 0]}]}]}},
//       {"name": "Jump", "clip": {"tracks": [{"path": "Body", "property": "localPosition",
//           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}]}}
//     ],
//     "transitions": [
//       {"from": "Any", "to": "Jump", "duration": 0.1,
//        "conditions": [{"param": "Jump", "mode": "If"}]},
//       {"from": "Jump", "to": "Ride", "hasExitTime": true, "exitTime": 1, "duration": 0.25}
//     ]
//   }
//
// Parameter types: Float, Int, Bool, Trigger ("default" is optional). Track properties:
// localPosition, localRotation (Euler degrees, interpolated per angle), localScale. A clip
// lasts until its last key unless "length" says otherwise; "loop" defaults to false. A
// state's "speed" (default 1) multiplies its playback, times the Float parameter named by
// "speedParameter" when present. Condition modes: If / IfNot (Bool or Trigger), Greater /
// Less (Int or Float against "threshold"), Equals / NotEquals (Int against "threshold").
// A transition needs conditions, an exit time or both; "exitTime" is normalised (1 = the end
// of the clip, default 1 when "hasExitTime" is true) and "duration" is the cross-fade length
// in seconds (default 0). "from": "Any" transitions are checked first, in file order, then
// those of the current state.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

/// Stable id of a name: FNV-1a 32-bit of its bytes, as a signed int. Same in every run.
constexpr int AnimatorHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter's value; only the member of its type is meaningful.
struct AnimatorValue {
  float f = 0;
  int i = 0;
  bool b = false;  // Bool and Trigger
};

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorValue defaultValue;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;

  /// Whether the condition holds for the parameter's current value.
  bool Holds(const AnimatorValue& value, AnimatorParameterType type) const;
};

/// One (object path, property) pair that some clip animates.
struct AnimatorBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  AnimationClip clip;
  float speed = 1;
  int speedParameter = -1;  // index of a Float parameter, or -1
  /// For every binding of the controller, the index of the clip track keying it, or -1.
  std::vector<int> trackOfBinding;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // cross-fade seconds
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // "Any" first, then in file order
  std::vector<AnimatorBinding> bindings;        // every animated (path, property), no repeats
  int defaultState = 0;

  /// Parses a controller; on bad input logs one error line naming `sourceName` and the JSON
  /// pointer of the fault, and returns null.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json,
                                                      std::string_view sourceName);
  /// Reads and parses a file; null (after one error line) when it is missing or bad.
  static std::shared_ptr<AnimatorController> FromFile(const std::string& path);

  /// Index of the parameter with this hash, or -1.
  int FindParameter(int hash) const;
  /// Index of the state with this name, or -1.
  int FindState(std::string_view stateName) const;
};

}  // namespace engine
