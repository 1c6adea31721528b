/*
 * Plays decoded clips on mixer channels and streamed clips on the mixer's single music stream,
 * behind one set of voice ids. StartVoice picks the route, and later calls find the voice again by
 * asking IsMusic first and ChannelOf second; an id that matches neither is ignored. Each busy slot
 * in channels_ owns a voice that the audio thread renders through a raw pointer, so a channel is
 * halted before its voice is destroyed. Update has to be called regularly, or finished voices keep
 * their channels.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace platform {
namespace {

// The carrier's length only sets how often the mixer re-enters the loop; 1024 stereo frames.
constexpr std::size_t kCarrierBytes = 1024 * SdlAudioDevice::kChannels * sizeof(std::int16_t);

void LogRefusedClip(const engine::AudioClip& clip, const std::string& why) {
  engine::log::Warning("audio: clip \"" + clip.name() + "\" cannot be played: " + why);
}

}  // namespace

// Inside SDL_mixer's callback the stream is in the device's fixed format and is a copy of the
// carrier's silence that the effect may overwrite.
void SDLCALL RenderVoiceEffect(int /*channel*/, void* stream, int bytes, void* voice) {
  // Counts single samples, not stereo frames: 4096 bytes are 2048 samples, or 1024 frames.
  const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  static_cast<SdlAudioVoice*>(voice)->Render(std::span(static_cast<std::int16_t*>(stream), samples));
}

std::unique_ptr<SdlAudioBackend> OpenSdlAudio() {
  // The device is opened first because SDL_mixer makes chunks only while audio is open.
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(SdlAudioBackend::kInitialChannels);
  if (!device) return nullptr;
  SdlAudioBackend::Carrier carrier;
  carrier.silence.assign(kCarrierBytes, 0);
  // The chunk points at the silence buffer and does not copy it. Moving the carrier later is fine,
  // since a moved vector keeps its heap buffer and the pointer stays valid.
  carrier.chunk.reset(Mix_QuickLoad_RAW(carrier.silence.data(), static_cast<Uint32>(carrier.silence.size())));
  if (!carrier.chunk) {
    engine::log::Warning(std::string("audio: cannot make the mixer's chunk (") + Mix_GetError() +
                         "); the game runs silent");
    return nullptr;
  }
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(device), std::move(carrier)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<SdlAudioDevice> device, Carrier carrier)
    : device_(std::move(device)), carrier_(std::move(carrier)), channels_(kInitialChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
  // The effects point at our voices: no channel may mix once they are gone.
  Mix_HaltChannel(-1);
  // Stops the music while the device is still open. The members then go in reverse order of
  // declaration: voices, carrier, device.
  music_.reset();
}

engine::VoiceId SdlAudioBackend::StartVoice(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                            const engine::VoiceParams& params) {
  if (!clip) {
    engine::log::Warning("audio: a voice was started without a clip");
    return EndedVoice();
  }
  // Streamed clips branch off here, before the playability check, which is asked only of clips
  // that will be decoded onto a channel.
  if (!clip->streamPath().empty()) return StartMusic(std::move(clip), startSeconds, params);
  if (const std::string why = WhyClipIsUnplayable(*clip); !why.empty()) {
    LogRefusedClip(*clip, why);
    return EndedVoice();
  }
  return StartOnChannel(std::move(clip), startSeconds, params);
}

// The voice stays in a local pointer until the channel is running. A failure on the way therefore
// destroys it and leaves the slot free, and the caller still gets a fresh id.
engine::VoiceId SdlAudioBackend::StartOnChannel(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                                const engine::VoiceParams& params) {
  auto voice = std::make_unique<SdlAudioVoice>(std::move(clip), device_->sampleRate(), startSeconds, params);
  if (voice->ended()) return EndedVoice();  // started at or past its end: nothing to hear
  const int channel = TakeFreeChannel();
  if (channel < 0) return EndedVoice();
  // Registered before the pan is set because effects run in order of registration: the voice must
  // first replace the silence, then be panned. The raw pointer stays good when the unique_ptr is
  // moved into its slot.
  if (Mix_RegisterEffect(channel, RenderVoiceEffect, nullptr, voice.get()) == 0) {
    LogRefusedClip(voice->clip(), Mix_GetError());
    return EndedVoice();
  }
  // Forced, because the pan remembered in a free slot says nothing about what the mixer now holds
  // for that channel.
  ApplyLevels(channel, params, true);
  // Loops -1 repeats the silence forever; the voice, not the chunk, decides when the sound is
  // over.
  if (Mix_PlayChannel(channel, carrier_.chunk.get(), -1) < 0) {
    // The effect must go before the return destroys the voice it points at.
    Mix_UnregisterAllEffects(channel);
    LogRefusedClip(voice->clip(), Mix_GetError());
    return EndedVoice();
  }
  // HoldOutput paused only what was playing at that moment, so a channel started during the hold
  // has to be paused here.
  if (held_) Mix_Pause(channel);
  const engine::VoiceId id = nextId_++;
  channels_[static_cast<std::size_t>(channel)].id = id;
  channels_[static_cast<std::size_t>(channel)].voice = std::move(voice);
  return id;
}

engine::VoiceId SdlAudioBackend::StartMusic(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                            const engine::VoiceParams& params) {
  music_.reset();  // one stream: the new music replaces the old
  // Makes the old music's id stale even if the new stream fails to start.
  musicId_ = 0;
  music_ = SdlAudioMusic::Start(std::move(clip), startSeconds, params);
  if (!music_) return EndedVoice();
  if (held_) {
    Mix_PauseMusic();
    // Lets the end of the hold resume music that was first started during it.
    musicHeld_ = true;
  }
  musicId_ = nextId_++;
  return musicId_;
}

// Takes the lowest slot without a voice. When none is left the count doubles, 32 to 64 to 128 to
// 256, and the old count is returned as the index of the first new channel. The slot counts as
// free until the caller stores a voice in it.
int SdlAudioBackend::TakeFreeChannel() {
  const auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.voice; });
  if (free != channels_.end()) return static_cast<int>(free - channels_.begin());
  const int count = channelCount();
  if (count < kMaxChannels) {
    const int grown = std::min(count * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    // Resizing may move the slots but not the voices on the heap, so effects already running keep
    // valid pointers. References into channels_ do not survive it.
    channels_.resize(static_cast<std::size_t>(grown));
    return count;
  }
  if (!reportedFull_)
    engine::log::Warning("audio: all " + std::to_string(count) +
                         " mixer channels are busy; new sounds are dropped until one ends");
  reportedFull_ = true;
  return -1;
}

// Volume is sent on every call; pan only when it differs from the last one sent or when forced.
void SdlAudioBackend::ApplyLevels(int channel, const engine::VoiceParams& params, bool force) {
  Channel& slot = channels_[static_cast<std::size_t>(channel)];
  Mix_Volume(channel, MixVolumeFor(params.gain));
  const PanLevels pan = PanLevelsFor(params.pan);
  if (!force && pan == slot.pan) return;
  Mix_SetPanning(channel, pan.left, pan.right);
  slot.pan = pan;
}

void SdlAudioBackend::FreeChannel(int channel) {
  Mix_HaltChannel(channel);  // returns once the channel is out of the mix and its effects are gone
  // Destroys the voice, so it must follow the halt: the audio thread could otherwise still be
  // rendering it.
  channels_[static_cast<std::size_t>(channel)] = Channel{};
  // A channel is free again, so the next time all are busy is worth a new log line.
  reportedFull_ = false;
}

const SdlAudioBackend::Channel* SdlAudioBackend::FindChannel(engine::VoiceId voice) const {
  // Free slots carry id 0 and real ids start at 1, so 0 must not match.
  if (voice == 0) return nullptr;
  for (const Channel& c : channels_)
    if (c.id == voice && c.voice) return &c;
  return nullptr;
}

void SdlAudioBackend::HoldOutput(bool held) {
  // A repeated hold must stop here: it would find the music already paused, clear musicHeld_, and
  // the release would then leave the music silent.
  if (held == held_) return;
  held_ = held;
  // Channel pauses are ours alone (voices pause through their own flag), so pausing and
  // resuming every channel cannot undo a pause the game asked for; the music's pause is
  // shared with SetVoicePaused, hence musicHeld_.
  if (held) {
    Mix_Pause(-1);
    // True only for music that is playing and not already paused, so a pause the game set earlier
    // outlasts the hold.
    musicHeld_ = Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    if (musicHeld_) Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    if (musicHeld_) Mix_ResumeMusic();
    musicHeld_ = false;
  }
}

int SdlAudioBackend::ChannelOf(engine::VoiceId voice) const {
  const Channel* c = FindChannel(voice);
  return c ? static_cast<int>(c - channels_.data()) : -1;
}

const SdlAudioVoice* SdlAudioBackend::FindVoice(engine::VoiceId id) const {
  const int channel = ChannelOf(id);
  return channel < 0 ? nullptr : channels_[static_cast<std::size_t>(channel)].voice.get();
}

std::vector<engine::VoiceId> SdlAudioBackend::voices() const {
  std::vector<engine::VoiceId> ids;
  for (const Channel& c : channels_)
    if (c.voice) ids.push_back(c.id);
  return ids;
}

void SdlAudioBackend::StopVoice(engine::VoiceId voice) {
  if (IsMusic(voice)) {
    music_.reset();
    musicId_ = 0;
  } else if (const int channel = ChannelOf(voice); channel >= 0) {
    FreeChannel(channel);
  }
}

void SdlAudioBackend::SetVoicePaused(engine::VoiceId voice, bool paused) {
  if (IsMusic(voice)) {
    music_->SetPaused(paused);
  } else if (const int channel = ChannelOf(voice); channel >= 0) {
    channels_[static_cast<std::size_t>(channel)].voice->SetPaused(paused);
  }
}

void SdlAudioBackend::UpdateVoice(engine::VoiceId voice, const engine::VoiceParams& params) {
  if (IsMusic(voice)) {
    music_->Update(params);
  } else if (const int channel = ChannelOf(voice); channel >= 0) {
    // Gain and pan are the mixer's job; pitch and loop go to the voice, which applies them while
    // rendering.
    ApplyLevels(channel, params, false);
    SdlAudioVoice& v = *channels_[static_cast<std::size_t>(channel)].voice;
    v.SetPitch(params.pitch);
    v.SetLoop(params.loop);
  }
}

void SdlAudioBackend::SeekVoice(engine::VoiceId voice, float seconds) {
  if (IsMusic(voice)) {
    music_->Seek(seconds);
  } else if (const int channel = ChannelOf(voice); channel >= 0) {
    channels_[static_cast<std::size_t>(channel)].voice->Seek(seconds);
  }
}

void SdlAudioBackend::Update() {
  for (int channel = 0; channel < channelCount(); ++channel) {
    const Channel& slot = channels_[static_cast<std::size_t>(channel)];
    // The voice only reports its end. The channel would keep looping silence until it is halted
    // here, on the caller's thread.
    if (slot.voice && slot.voice->ended()) FreeChannel(channel);
  }
  if (music_ && music_->ended()) {
    music_.reset();
    musicId_ = 0;
  }
}

}  // namespace platform
