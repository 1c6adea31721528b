/*
 * Holds plain pointers to the enabled sources and listeners, which add and remove themselves.
 * Update takes one listener pose and steps every source with it, so all of them hear from the same
 * place within a frame.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

namespace engine {

// With min 1 and max 5, a distance of 3 gives 0.5 in Linear mode and 1/3 in Logarithmic. A Linear
// max at or below min makes a hard edge: 1 up to min, 0 beyond.
float DistanceAttenuation(RolloffMode mode, float d, float minDistance, float maxDistance) {
  if (d <= minDistance) return 1;
  if (mode == RolloffMode::Linear) {
    if (d >= maxDistance || maxDistance <= minDistance) return 0;
    return 1 - (d - minDistance) / (maxDistance - minDistance);
  }
  return minDistance / std::min(d, std::max(maxDistance, minDistance));
}

void AudioSystem::SetBackend(AudioBackend* backend) {
  // Forgetting the ids of voices on the same device would start them a second time.
  if (backend == backend_) return;
  backend_ = backend;
  for (AudioSource* s : sources_) s->ForgetBackendVoices();
}

ListenerPose AudioSystem::listenerPose() const {
  for (AudioListener* l : listeners_)
    if (l->isActiveAndEnabled()) return {true, l->transform().position(), l->transform().right()};
  return {};
}

void AudioSystem::Update(float realSeconds) {
  const ListenerPose listener = listenerPose();
  // Sources do not add or remove sources while stepping, but copy anyway: it is cheap.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* s : sources) s->Step(realSeconds, listener, masterVolume_, backend_);
}

void AudioSystem::Add(AudioSource& source) {
  // A source listed twice would be stepped twice a frame and its clock would run at double speed.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}
void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }
void AudioSystem::Add(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}
void AudioSystem::Remove(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace engine
