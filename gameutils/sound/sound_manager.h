#pragma once
// SoundManager: the services' player of named sound effects and of one looping music track.
//
// Everything is gated twice: by the configuration (OVConfig::SoundEffect, SoundMusic: does
// the game use the feature at all) and by the player's switch in OVDataManager. Effects play
// on one audio source per effect name + caller key, made on first use as a child object
// "AudioSourceEffects-<name>"; a request for the same name and key within `delta` seconds of
// game time of the previous one is dropped, so a burst of identical requests plays once.
// Unknown names give one error line and play nothing. The music plays on the child object
// "AudioSourceMusics", made on the first PlayMusic that the switches allow. A PlayMusic that
// the player's switch refuses is remembered, so turning the switch on later starts it.
//
// 3D effects are parented to the given object and fade linearly to silence at
// spacialMaxDistance (the engine's Linear rolloff stands for the custom curve).

#include <string>
#include <string_view>
#include <unordered_map>

#include "bases/ov_game_object_extensions.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/ref.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class SoundResourcesManager;

class SoundManager : public BaseManager {
 public:
  static constexpr const char* EFFECT_OBJECT_PREFIX = "AudioSourceEffects-";
  static constexpr const char* MUSIC_OBJECT_NAME = "AudioSourceMusics";

  /// One effect name + key: its source and the game time before which it may not play again.
  struct SoundElement {
    engine::Ref<engine::AudioSource> audioSource;
    double time = 0;
  };

  /// One play request.
  struct SoundEffectSetup {
    /// Seconds of game time during which the same name and key cannot play again.
    float delta = 0.03f;
    /// Appended to the effect name: requests with different keys play independently.
    std::string key{};
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// When set, the sound plays in 3D at this object.
    engine::Ref<engine::GameObject> spacialParent{};
    /// World units at which a 3D sound has faded out.
    float spacialMaxDistance = 10.0f;
  };

  ManagerSlot managerSlot() const override { return ManagerSlot::Sound; }
  /// Base step, then makes the clip loader as a child object named after its type.
  void Awake() override;

  /// Plays the effect `song` (see the header comment for the gates and the rate limit).
  void PlayEffect(const std::string& song, const SoundEffectSetup& setup);
  /// The same with a setup made of the defaults and the arguments given: volume and pitch in
  /// 0..1 and playback rate, `delta` in seconds of game time, `spacialParent` not retained
  /// beyond its own life.
  void PlayEffect(const std::string& song, float volume = 1, const std::string& key = "", float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, const std::string& key = "",
                  float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, bool loop, const std::string& key = "",
                  float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, engine::GameObject* spacialParent,
                  float spacialMaxDistance, bool loop = false, const std::string& key = "", float delta = 0.03f);
  /// Pause / resume the looping effect `song` played with an empty key.
  void PauseEffect(const std::string& song);
  void UnPauseEffect(const std::string& song);
  /// The source of `song` played with an empty key; null (one line) when it has none.
  engine::AudioSource* GetEffectAudioSource(const std::string& song);

  /// Both music switches are on.
  bool CanMusic() const;
  /// Plays the music clip `song` in a loop from its start, at `volume` (0..1).
  void PlayMusic(const std::string& song, float volume = 0.5f);
  void PauseMusic();
  /// Resumes the music when CanMusic.
  void UnPauseMusic();
  /// Takes the clip off the music source (playback stops).
  void StopMusic();
  /// Resumes or pauses the music after the player's music switch; starts the remembered
  /// request when the switch is on and no music has played yet.
  void CheckStartStopMusic();
  /// Name of the music clip that is playing now; empty when none is, or it is paused.
  std::string PlayingMusic() const;

  /// A new child object named `n` (T's name when empty) carrying a new T, which it returns.
  template <class T>
  T* AddGameObject(std::string n = {}) {
    return OvGameObjectExtensions::AddGameObject<T>(gameObject(), std::move(n));
  }

  /// The clip loader (a child object), for the duration of a call.
  SoundResourcesManager* resources() const { return _rc.Get(); }

  static void Register(engine::ComponentRegistry& registry);

 private:
  bool EffectsAllowed() const;
  SoundElement& ElementFor(const std::string& song, const std::string& k);
  void PlaceInSpace(engine::AudioSource& source, const SoundEffectSetup& setup) const;
  void SetEffectPaused(const std::string& song, bool paused);
  double Now() const;

  /// The last PlayMusic asked for, kept while the switches refuse it.
  struct MusicRequest {
    std::string song;
    float volume = 0.5f;
  };

  engine::Ref<engine::AudioSource> _audioSourceMusics;
  MusicRequest _musicRequest;
  std::unordered_map<std::string, SoundElement> _effects;
  engine::Ref<SoundResourcesManager> _rc;
};

}  // namespace Orvane::GameUtils
