#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef SR_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace platform {
namespace {

// Bytes per mixer callback: about 23 ms at 44.1 kHz, short enough for taps to feel immediate.
constexpr int kChunkFrames = 1024;

void ReportNoDevice(const std::string& why) {
  engine::log::Warning("audio: no sound device (" + why + "); the game runs silent");
}

bool MixerIsAlreadyOpen() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&rate, &format, &channels) != 0;
}

#ifdef SR_HAVE_ALSA
// ALSA prints every failed probe to stderr (several lines when a machine has no sound card);
// our one line says what matters, so ALSA's go to the debug log.
void AlsaToDebugLog(const char* file, int line, const char* /*function*/, int /*err*/, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  engine::log::Debug(std::string("audio: ALSA ") + file + ":" + std::to_string(line) + ": " + text);
}
#endif

void QuietenSoundLibraries() {
#ifdef SR_HAVE_ALSA
  snd_lib_error_set_handler(AlsaToDebugLog);
#endif
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int mixChannels) {
  QuietenSoundLibraries();
  if (MixerIsAlreadyOpen()) {
    ReportNoDevice("the mixer is already open elsewhere in this process");
    return nullptr;
  }
  // Counted by SDL, so the window's own SDL_Init and SDL_Quit of other subsystems do not interfere.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportNoDevice(SDL_GetError());
    return nullptr;
  }
  // No allowed changes: SDL converts to the hardware, and our stream keeps this exact format.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
    ReportNoDevice(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(mixChannels);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(kSampleRate));
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
