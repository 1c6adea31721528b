/*
 * Sample interpolates one track at a given clip time, and ClipTime turns elapsed play time into
 * the time Sample expects.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The end checks above leave a key on either side of `time`.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *after;
  const Keyframe& a = *(after - 1);
  float span = b.time - a.time;
  return span > 0 ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

float AnimationClip::ClipTime(float seconds) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(seconds, 0.0f, length);
  float wrapped = std::fmod(seconds, length);
  // fmod keeps the sign: -0.5 s in a 2 s loop becomes 1.5.
  return wrapped < 0 ? wrapped + length : wrapped;
}

}  // namespace engine
