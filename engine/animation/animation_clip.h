#pragma once
// AnimationClip: keyframed local position, rotation (Euler degrees) and scale of objects named
// by a path below the animated object. Keys are sampled with linear interpolation; before the
// first key the first value holds, after the last key the last value holds.

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

struct Keyframe {
  float time = 0;  // seconds from the start of the clip
  Vec3 value;      // position, Euler degrees or scale
};

struct AnimationTrack {
  std::string path;  // names joined by "/" below the animator's object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // sorted by time, at least one

  /// The value at `time` seconds of the clip.
  Vec3 Sample(float time) const;
};

struct AnimationClip {
  std::vector<AnimationTrack> tracks;
  float length = 0;  // seconds; the last key time unless the data names it
  bool loop = false;

  /// Clip time after `seconds` of playing: wrapped when looping, held at the end otherwise.
  float ClipTime(float seconds) const;
};

}  // namespace engine
