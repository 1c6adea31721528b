/*
 * Puts the listener on the audio system's list when enabled and takes it off when disabled;
 * without an engine, both do nothing.
 */
#include "engine/audio/audio_listener.h"

#include "engine/engine.h"

namespace engine {

void AudioListener::Register(ComponentRegistry& registry) { registry.Register<AudioListener>("AudioListener"); }

void AudioListener::OnEnable() {
  if (Engine* e = engine()) e->audio().Add(*this);
}

void AudioListener::OnDisable() {
  if (Engine* e = engine()) e->audio().Remove(*this);
}

}  // namespace engine
