#pragma once
// AudioSystem: the engine's side of sound. It knows the enabled sources and listeners and,
// once per frame (Engine::Tick, after the late steps), advances every playing source and
// sends its voices' gain, pitch and pan to the backend.
//
// Time: audio plays in real time, like a device: it advances by the unscaled frame length
// and ignores the time scale (a paused game keeps its music). A voice started during a frame
// starts at its start position at the end of that frame and advances from the next one.
//
// 3D: with a listener, a source's gain is volume × Lerp(1, attenuation, spatialBlend), where
// for the distance d between source and listener:
//   Linear       1 for d <= min, 0 for d >= max, else 1 - (d - min) / (max - min);
//   Logarithmic  1 for d <= min, else min / min(d, max)  (it stops falling at max);
// and its pan is spatialBlend × (direction to the source · listener's right). Without an
// enabled listener sources play as 2D sounds (attenuation 1, pan 0). The first enabled
// listener is the one that hears.

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/math/vec.h"
#include "engine/resources/enum_names.h"

namespace engine {

class AudioSource;
class AudioListener;

enum class RolloffMode { Logarithmic, Linear };

template <>
struct EnumNames<RolloffMode> {
  static constexpr std::array values{std::pair{"Logarithmic", RolloffMode::Logarithmic},
                                     std::pair{"Linear", RolloffMode::Linear}};
};

/// Distance gain (0..1) for a source `distance` world units away (see the formulas above).
float DistanceAttenuation(RolloffMode mode, float distance, float minDistance, float maxDistance);

/// Where the sound is heard from, as the sources need it each frame.
struct ListenerPose {
  bool present = false;
  Vec3 position;
  Vec3 right{1, 0, 0};
};

class AudioSystem {
 public:
  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The device to drive; not owned, the platform keeps it alive while set (null: none).
  /// Voices already playing are started again on the new device at their current time.
  void SetBackend(AudioBackend* backend);
  AudioBackend* backend() const { return backend_; }
  /// Gain applied to every voice, 0..1.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume) { masterVolume_ = Clamp01(volume); }

  /// Advances sources by `realSeconds` and updates the device (called by Engine::Tick).
  void Update(float realSeconds);
  ListenerPose listenerPose() const;

  // Called by the components on enable and disable.
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);

 private:
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  AudioBackend* backend_ = nullptr;
  float masterVolume_ = 1;
};

}  // namespace engine
