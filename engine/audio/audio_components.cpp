/*
 * Passes the registry to each audio component's own Register, so their field lists stay with them.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  AudioSource::Register(registry);
  AudioListener::Register(registry);
}

}  // namespace engine
