/*
 * Simulates playback as a list of voices whose positions move only when Advance is called. Callers
 * hold ids rather than pointers, and pausing, updating, seeking or stopping a voice that has
 * already ended does nothing.
 */
#include "platform/headless/headless_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

engine::VoiceId HeadlessAudioBackend::StartVoice(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                                 const engine::VoiceParams& params) {
  const engine::VoiceId id = nextId_++;
  // New voices go to the back and erasing keeps the order, which FindPlaying relies on to find the
  // newest. A negative start is raised to 0.
  voices_.push_back({id, std::move(clip), params, false, std::max(0.0f, startSeconds)});
  return id;
}

void HeadlessAudioBackend::StopVoice(engine::VoiceId voice) {
  std::erase_if(voices_, [voice](const HeadlessVoice& v) { return v.id == voice; });
}

void HeadlessAudioBackend::SetVoicePaused(engine::VoiceId voice, bool paused) {
  if (HeadlessVoice* v = FindMutable(voice)) v->paused = paused;
}

void HeadlessAudioBackend::UpdateVoice(engine::VoiceId voice, const engine::VoiceParams& params) {
  if (HeadlessVoice* v = FindMutable(voice)) v->params = params;
}

void HeadlessAudioBackend::SeekVoice(engine::VoiceId voice, float seconds) {
  if (HeadlessVoice* v = FindMutable(voice)) v->position = std::clamp(seconds, 0.0f, v->clip->length());
}

// A 2 second clip at 1.9 with pitch 2, advanced by 0.1, reaches 2.1: a looping voice wraps to 0.1,
// any other is removed. A looping clip of zero length is removed too, as fmod by zero gives no
// valid position.
void HeadlessAudioBackend::Advance(float seconds) {
  std::erase_if(voices_, [seconds](HeadlessVoice& v) {
    if (v.paused) return false;
    const float length = v.clip->length();
    v.position += seconds * v.params.pitch;
    if (v.position < length) return false;
    if (!v.params.loop || length <= 0) return true;
    v.position = std::fmod(v.position, length);
    return false;
  });
}

const HeadlessVoice* HeadlessAudioBackend::Find(engine::VoiceId id) const {
  for (const HeadlessVoice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// The pointer is valid only until voices_ next grows or shrinks, so use it at once.
HeadlessVoice* HeadlessAudioBackend::FindMutable(engine::VoiceId id) {
  return const_cast<HeadlessVoice*>(std::as_const(*this).Find(id));
}

const HeadlessVoice* HeadlessAudioBackend::FindPlaying(const engine::AudioClip& clip) const {
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (it->clip.get() == &clip) return &*it;
  return nullptr;
}

}  // namespace platform
