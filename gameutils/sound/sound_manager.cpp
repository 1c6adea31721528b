/*
 * Plays named effects and a single music track on audio sources it creates on demand. The
 * PlayEffect overloads all end in the one taking a setup, which checks the switches, finds the
 * clip, applies the rate limit and only then touches a source. `_effects` keeps each source with
 * its blocking time, and the pause and lookup calls search the same map. Awake must run before any
 * play, since the clips come from the loader it makes. Nothing here watches the player's music
 * switch, so whoever changes it has to call CheckStartStopMusic.
 */
#include "gameutils/sound/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_resources_manager.h"

namespace Orvane::GameUtils {

namespace {

OVDataManager* Store(const OVManager* root) { return root ? root->dataManager() : nullptr; }

std::shared_ptr<engine::AudioClip> ClipNamed(const std::map<std::string, std::shared_ptr<engine::AudioClip>>& clips,
                                             const std::string& name) {
  // Uses find because operator[] would insert an empty entry for an unknown name, and cannot be
  // used on a const map.
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

}  // namespace

void SoundManager::Awake() {
  BaseManager::Awake();
  _rc = AddGameObject<SoundResourcesManager>();
}

double SoundManager::Now() const { return engine() ? engine()->time().time() : 0.0; }

// A missing root, configuration or store counts as not allowed.
bool SoundManager::EffectsAllowed() const {
  const OVManager* root = ovManager();
  if (!root || !root->ovConfig || !root->ovConfig->SoundEffect) return false;
  const OVDataManager* store = Store(root);
  return store && store->GetSoundEffect();
}

void SoundManager::PlayEffect(const std::string& song, const SoundEffectSetup& setup) {
  // Tested before the clip lookup, so a switched-off game logs no missing effects.
  if (!EffectsAllowed()) return;
  const std::shared_ptr<engine::AudioClip> clip = _rc ? ClipNamed(_rc->effects, song) : nullptr;
  if (!clip) {
    engine::log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
    return;
  }
  // Song "coin" with key "a" is stored as "coina"; with an empty key it is stored as "coin", the
  // form SetEffectPaused and GetEffectAudioSource look up.
  const std::string k = song + setup.key;
  // An effect played at 5.00 s with delta 0.03 blocks its key until about 5.03: a request at 5.02
  // is dropped without extending the block, one at 5.04 plays.
  if (auto it = _effects.find(k); it != _effects.end() && Now() < it->second.time) return;
  SoundElement& element = ElementFor(song, k);
  engine::AudioSource* source = element.audioSource.Get();
  // Leaves before the time is set, so a failed creation does not block the next request.
  if (!source) return;
  element.time = Now() + setup.delta;
  // Volume and pitch are set on every play because the source is reused and still carries the
  // previous request's values.
  source->SetVolume(setup.volume);
  source->SetPitch(setup.pitch);
  if (setup.spacialParent) PlaceInSpace(*source, setup);
  if (!setup.loop) {
    source->PlayOneShot(clip);
  } else {
    source->SetClip(clip);
    // SetEffectPaused accepts only sources with this flag, so a one-shot effect cannot be paused
    // by name.
    source->SetLoop(true);
    source->Play();
  }
}

// A source whose object was destroyed (a 3D parent that went away) is made again.
SoundManager::SoundElement& SoundManager::ElementFor(const std::string& song, const std::string& k) {
  // Inserts an entry with no source and time 0 on first use. References into an unordered_map
  // survive later insertions, so the caller may hold on to the result.
  SoundElement& element = _effects[k];
  if (!element.audioSource) element.audioSource = AddGameObject<engine::AudioSource>(EFFECT_OBJECT_PREFIX + song);
  return element;
}

void SoundManager::PlaceInSpace(engine::AudioSource& source, const SoundEffectSetup& setup) const {
  engine::Transform& t = source.transform();
  // Moves the source's object out from under this manager, so it shares the life of the parent it
  // was given.
  t.SetParent(&setup.spacialParent->transform(), false);
  t.SetLocalPosition({0, 0, 0});
  source.SetMaxDistance(setup.spacialMaxDistance);
  source.SetSpatialBlend(1);
  source.SetRolloffMode(engine::RolloffMode::Linear);
}

void SoundManager::PlayEffect(const std::string& song, float volume, const std::string& key, float delta) {
  // Fields left out keep the defaults of SoundEffectSetup. Designated initialisers must follow the
  // order in which the struct declares its fields, here and in the overloads below.
  PlayEffect(song, SoundEffectSetup{.delta = delta, .key = key, .volume = volume});
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, const std::string& key,
                              float delta) {
  PlayEffect(song, SoundEffectSetup{.delta = delta, .key = key, .volume = volume, .pitch = pitch});
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, bool loop, const std::string& key,
                              float delta) {
  PlayEffect(song, SoundEffectSetup{.delta = delta, .key = key, .volume = volume, .pitch = pitch, .loop = loop});
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, engine::GameObject* spacialParent,
                              float spacialMaxDistance, bool loop, const std::string& key, float delta) {
  PlayEffect(song, SoundEffectSetup{.delta = delta,
                                    .key = key,
                                    .volume = volume,
                                    .pitch = pitch,
                                    .loop = loop,
                                    .spacialParent = spacialParent,
                                    .spacialMaxDistance = spacialMaxDistance});
}

void SoundManager::SetEffectPaused(const std::string& song, bool paused) {
  auto it = _effects.find(song);
  // An effect that never played is ignored silently; the error below is for an entry whose source
  // is gone or does not loop.
  if (it == _effects.end()) return;
  engine::AudioSource* source = it->second.audioSource.Get();
  if (!source || !source->loop()) {
    engine::log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + song);
    return;
  }
  if (paused) {
    source->Pause();
  } else {
    source->UnPause();
  }
}

void SoundManager::PauseEffect(const std::string& song) { SetEffectPaused(song, true); }
void SoundManager::UnPauseEffect(const std::string& song) { SetEffectPaused(song, false); }

engine::AudioSource* SoundManager::GetEffectAudioSource(const std::string& song) {
  auto it = _effects.find(song);
  engine::AudioSource* source = it == _effects.end() ? nullptr : it->second.audioSource.Get();
  // Covers both a name that never played and an entry whose source has been destroyed.
  if (!source) engine::log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
  return source;
}

// The same test as OVDataManager::GetSoundMusic: the stored integer must be exactly 1.
bool SoundManager::CanMusic() const {
  const OVManager* root = ovManager();
  if (!root || !root->ovConfig || !root->ovConfig->SoundMusic) return false;
  const OVDataManager* store = Store(root);
  return store && store->GetInt(OVDataManager::SOUNDMUSIC, OVDataManager::DEFAULT_SOUNDMUSIC) == 1;
}

void SoundManager::PlayMusic(const std::string& song, float volume) {
  // Stored before the gate, otherwise a refused request would be lost to CheckStartStopMusic. That
  // method passes `_musicRequest.song` itself as `song`; the braces build a separate copy first,
  // so the assignment is sound.
  _musicRequest = {song, volume};
  if (!CanMusic()) return;
  // Made only once the gate has passed, because CheckStartStopMusic takes a missing source as the
  // sign to replay the stored request. Later tracks reuse this source, so looping is set once.
  if (!_audioSourceMusics) {
    _audioSourceMusics = AddGameObject<engine::AudioSource>(MUSIC_OBJECT_NAME);
    if (!_audioSourceMusics) return;
    _audioSourceMusics->SetLoop(true);
  }
  const std::shared_ptr<engine::AudioClip> clip = _rc ? ClipNamed(_rc->musics, song) : nullptr;
  // An unknown name leaves the current track as it is.
  if (!clip) {
    engine::log::Error("[SOUNDMANAGER] MUSIC NOT FOUND " + song);
    return;
  }
  _audioSourceMusics->SetClip(clip);
  _audioSourceMusics->SetVolume(volume);
  _audioSourceMusics->Play();
}

void SoundManager::PauseMusic() {
  if (_audioSourceMusics) _audioSourceMusics->Pause();
}

void SoundManager::UnPauseMusic() {
  // Resuming checks the switches so that a caller cannot bring back music the player has turned
  // off; pausing needs no such check.
  if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}

void SoundManager::StopMusic() {
  if (!_audioSourceMusics) return;
  _audioSourceMusics->Stop();
  // The source itself is kept for the next PlayMusic; without a clip, PlayingMusic returns an
  // empty name.
  _audioSourceMusics->SetClip(nullptr);
}

void SoundManager::CheckStartStopMusic() {
  // PlayMusic checks CanMusic again, so calling this with the switch still off just keeps the
  // request.
  if (!_audioSourceMusics) {
    // The music was asked for while the player's switch was off.
    if (!_musicRequest.song.empty()) PlayMusic(_musicRequest.song, _musicRequest.volume);
    return;
  }
  const OVDataManager* store = Store(ovManager());
  // A missing store pauses the music, as a switch that is off does.
  if (store && store->GetSoundMusic()) {
    _audioSourceMusics->UnPause();
  } else {
    _audioSourceMusics->Pause();
  }
}

std::string SoundManager::PlayingMusic() const {
  const engine::AudioSource* source = _audioSourceMusics.Get();
  if (!source || !source->clip() || !source->isPlaying() || source->isPaused()) return {};
  return source->clip()->name();
}

void SoundManager::Register(engine::ComponentRegistry& registry) { registry.Register<SoundManager>("SoundManager"); }

}  // namespace Orvane::GameUtils
