/*
 * Keeps a main voice and a list of one-shots whose state lives here, not on the device, so
 * playback time runs on even with no backend. Play and PlayOneShot only record a voice; the next
 * Step sends it through Send, which starts it and stores its id. Each Step first ages the voices
 * with Advance, then sends fresh parameters from ParamsFor. That order matters, because Send
 * stores the pitch the following Advance will use.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"

namespace engine {

void AudioSource::Register(ComponentRegistry& registry) {
  // Values with a range are bound through their setters, so a loaded volume of 1.5 ends up as 1,
  // as it would from code.
  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
      .Property("minDistance", &AudioSource::minDistance, &AudioSource::SetMinDistance)
      .Property("maxDistance", &AudioSource::maxDistance, &AudioSource::SetMaxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode_);
}

AudioBackend* AudioSource::Backend() const {
  Engine* e = engine();
  return e ? e->audio().backend() : nullptr;
}

void AudioSource::OnEnable() {
  if (Engine* e = engine()) e->audio().Add(*this);
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (Engine* e = engine()) e->audio().Remove(*this);
}

void AudioSource::Play() {
  if (!clip_) {
    log::Warning("AudioSource on \"" + gameObject().name() + "\": Play without a clip");
    return;
  }
  // Stopped before main_ is overwritten, since its id would be lost and the device would keep
  // sounding it.
  if (main_) StopVoice(*main_);
  main_ = Voice{clip_, 1, 0, pitch_, 0, true};
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    log::Warning("AudioSource on \"" + gameObject().name() + "\": PlayOneShot without a clip");
    return;
  }
  oneShots_.push_back({std::move(clip), std::max(0.0f, volumeScale), 0, pitch_, 0, true});
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (AudioBackend* b = Backend()) {
    // A voice with id 0 is not on the device yet; Send pauses it right after starting it.
    if (main_ && main_->id) b->SetVoicePaused(main_->id, true);
    for (const Voice& v : oneShots_)
      if (v.id) b->SetVoicePaused(v.id, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioBackend* b = Backend()) {
    if (main_ && main_->id) b->SetVoicePaused(main_->id, false);
    for (const Voice& v : oneShots_)
      if (v.id) b->SetVoicePaused(v.id, false);
  }
}

void AudioSource::Stop() {
  if (main_) StopVoice(*main_);
  for (Voice& v : oneShots_) StopVoice(v);
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

// A voice counts from the moment it is recorded, so this is true straight after Play, before any
// Step.
bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  if (!main_) return;
  // NaN would pass through clamp, so non-finite input becomes 0. In a 4 s clip, 9 becomes 4. A
  // voice not yet started keeps the new time, and Send starts it there.
  main_->time = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, main_->clip->length());
  if (main_->id)
    if (AudioBackend* b = Backend()) b->SeekVoice(main_->id, main_->time);
}

void AudioSource::StopVoice(Voice& voice) const {
  if (voice.id)
    if (AudioBackend* b = Backend()) b->StopVoice(voice.id);
  voice.id = 0;
}

// With the ids back at 0, the next Send starts each voice again at its current time.
void AudioSource::ForgetBackendVoices() {
  if (main_) main_->id = 0;
  for (Voice& v : oneShots_) v.id = 0;
}

// Uses the pitch last sent, not pitch_, which may have changed since. A 2 s clip at 1.9 with pitch
// 2 and a 0.25 s step reaches 2.4: looping wraps it to 0.4, otherwise it ends.
bool AudioSource::Advance(Voice& voice, float seconds, bool loops) const {
  if (voice.fresh) {
    voice.fresh = false;
    return true;
  }
  const float length = voice.clip->length();
  voice.time += seconds * voice.pitch;
  if (voice.time < length) return true;
  // An empty clip ends even when looping, as fmod by 0 would give NaN.
  if (!loops || length <= 0) return false;
  voice.time = std::fmod(voice.time, length);
  return true;
}

VoiceParams AudioSource::ParamsFor(const Voice& voice, bool loops, const ListenerPose& listener,
                                   float masterVolume) const {
  float attenuation = 1, pan = 0;
  if (listener.present && spatialBlend_ > 0) {
    const Vec3 offset = transform().position() - listener.position;
    const float distance = offset.Length();
    attenuation = DistanceAttenuation(rolloffMode_, distance, minDistance_, maxDistance_);
    // At the listener's own position there is no direction to divide out, so pan stays 0.
    if (distance > 1e-6f) pan = Dot(offset / distance, listener.right) * spatialBlend_;
  }
  // Volume 0.8, scale 0.5, attenuation 0.25, blend 0.5 and master 1 give 0.8 × 0.5 × 0.625 = 0.25.
  const float gain = volume_ * voice.volumeScale * Lerp(1.0f, attenuation, spatialBlend_) * masterVolume;
  return {gain, pitch_, pan, loops};
}

void AudioSource::Send(Voice& voice, const VoiceParams& params, AudioBackend* backend) const {
  voice.pitch = params.pitch;
  if (!backend) return;
  if (voice.id == 0) {
    voice.id = backend->StartVoice(voice.clip, voice.time, params);
    if (paused_) backend->SetVoicePaused(voice.id, true);
  } else {
    backend->UpdateVoice(voice.id, params);
  }
}

void AudioSource::Step(float seconds, const ListenerPose& listener, float masterVolume, AudioBackend* backend) {
  // Pausing freezes time only; parameters are still sent below, so volume or position changes
  // reach the device meanwhile.
  if (!paused_) {
    if (main_ && !Advance(*main_, seconds, loop_)) {
      StopVoice(*main_);  // the device has ended it already; this keeps the two in step
      main_.reset();
    }
    std::erase_if(oneShots_, [&](Voice& v) {
      if (Advance(v, seconds, false)) return false;
      StopVoice(v);
      return true;
    });
  }
  if (main_) Send(*main_, ParamsFor(*main_, loop_, listener, masterVolume), backend);
  for (Voice& v : oneShots_) Send(v, ParamsFor(v, false, listener, masterVolume), backend);
}

}  // namespace engine
