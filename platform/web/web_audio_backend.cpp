/*
 * Plays the engine's voices through the browser's Web Audio API: the C++ methods hand out ids, and
 * the JavaScript functions they call keep the state in Module.srAudio, which maps buffer ids to
 * AudioBuffers and voice ids to voices. A voice sounds only while it has a source node. Halting it
 * drops the node and adds the time played to the voice's offset; starting it makes a new node at
 * that offset. OpenWebAudio must run first, as the other functions read Module.srAudio. Without an
 * AudioContext no voice is stored, so calls by voice id do nothing.
 */
#include "platform/web/web_audio_backend.h"

#include <emscripten/emscripten.h>

#include <string>

namespace platform {
namespace {

// clang-format off
EM_JS(void, OpenWebAudio, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  const audio = {context: Context ? new Context() : null, buffers: new Map(), voices: new Map(), held: false};
  Module.srAudio = audio;
  if (!audio.context) return;
  const unlock = () => { if (!audio.held) audio.context.resume(); };
  for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, unlock, {capture: true});
  audio.start = (voice) => {
    const buffer = audio.buffers.get(voice.buffer);
    if (!(buffer instanceof AudioBuffer) || voice.paused || voice.stopped) return;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = voice.loop;
    source.playbackRate.value = voice.pitch;
    source.connect(voice.gain);
    const offset = voice.offset % buffer.duration;
    source.start(0, Number.isFinite(offset) ? offset : 0);
    voice.source = source;
    voice.startedAt = audio.context.currentTime;
    source.onended = () => { if (voice.source === source && !voice.loop) audio.voices.delete(voice.id); };
  };
  audio.halt = (voice) => {
    if (!voice.source) return;
    const source = voice.source;
    voice.source = null;
    voice.offset += (audio.context.currentTime - voice.startedAt) * voice.pitch;
    source.onended = null;
    source.stop();
  };
});

// Splits interleaved 16-bit samples into one float array per channel, the layout an AudioBuffer
// has. An empty clip stores nothing, since createBuffer throws on a length of zero, and its voices
// stay silent.
EM_JS(void, UploadPcmBuffer, (int id, const short* samples, int frames, int channels, int rate), {
  const audio = Module.srAudio;
  if (!audio.context || frames <= 0) return;
  const buffer = audio.context.createBuffer(channels, frames, rate);
  for (let c = 0; c < channels; ++c) {
    const data = buffer.getChannelData(c);
    // `samples` is a byte address, so halving it gives the HEAP16 index. In stereo, frame 3 of
    // channel 1 lies 3 * 2 + 1 = 7 samples further on, and a sample of 16384 becomes 0.5.
    for (let i = 0; i < frames; ++i) data[i] = HEAP16[(samples >> 1) + i * channels + c] / 32768;
  }
  audio.buffers.set(id, buffer);
});

// Decoding ends after this returns, so the id holds the text "decoding" meanwhile, which
// audio.start turns away because it is no AudioBuffer. Voices begun in that time wait without a
// source and are started when the buffer arrives; a paused one still waits for its resume. If
// decoding fails, the marker stays and the voices remain silent.
EM_JS(void, DecodeStreamBuffer, (int id, const char* path), {
  const audio = Module.srAudio;
  if (!audio.context) return;
  const name = UTF8ToString(path);
  let bytes;
  try { bytes = FS.readFile(name); } catch (e) {
    console.warn("[warning] audio: cannot read " + name);
    return;
  }
  audio.buffers.set(id, "decoding");
  audio.context.decodeAudioData(bytes.slice().buffer).then((buffer) => {
    audio.buffers.set(id, buffer);
    for (const voice of audio.voices.values()) if (voice.buffer === id && !voice.source) audio.start(voice);
  }, () => console.warn("[warning] audio: the browser cannot decode " + name));
});

// The voice is stored even when its buffer is still decoding, because DecodeStreamBuffer searches
// the stored voices for those it has to start.
EM_JS(void, StartWebVoice, (int id, int buffer, double offset, double gain, double pitch, double pan, int loop), {
  const audio = Module.srAudio;
  if (!audio.context) return;
  const voice = {id: id, buffer: buffer, offset: offset, pitch: pitch, loop: loop !== 0, paused: false, stopped: false, source: null,
                 gain: audio.context.createGain(), panner: audio.context.createStereoPanner()};
  voice.gain.gain.value = gain;
  voice.panner.pan.value = pan;
  voice.gain.connect(voice.panner);
  voice.panner.connect(audio.context.destination);
  audio.voices.set(id, voice);
  audio.start(voice);
});

// A voice that ended by itself has already left the map, so stopping it late does nothing.
EM_JS(void, StopWebVoice, (int id), {
  const audio = Module.srAudio;
  const voice = audio.voices.get(id);
  if (!voice) return;
  voice.stopped = true;
  audio.halt(voice);
  voice.panner.disconnect();
  audio.voices.delete(id);
});

// `paused` is cleared before the restart because audio.start returns at once for a paused voice.
EM_JS(void, PauseWebVoice, (int id, int paused), {
  const audio = Module.srAudio;
  const voice = audio.voices.get(id);
  if (!voice || voice.paused === (paused !== 0)) return;
  if (paused) { audio.halt(voice); voice.paused = true; } else { voice.paused = false; audio.start(voice); }
});

// Gain and pan reach the live nodes at once. A voice without a source, paused or still decoding,
// keeps the new pitch and loop for its next start.
EM_JS(void, UpdateWebVoice, (int id, double gain, double pitch, double pan, int loop), {
  const audio = Module.srAudio;
  const voice = audio.voices.get(id);
  if (!voice) return;
  voice.gain.gain.value = gain;
  voice.panner.pan.value = pan;
  if (voice.source && voice.pitch !== pitch) {
    // The time played so far is counted at the old pitch before the new one applies: 2 seconds at
    // pitch 1, then 1 second at pitch 2, come to 2 + 1 * 2 = 4 seconds into the clip.
    voice.offset += (audio.context.currentTime - voice.startedAt) * voice.pitch;
    voice.startedAt = audio.context.currentTime;
    voice.source.playbackRate.value = pitch;
  }
  voice.pitch = pitch;
  voice.loop = loop !== 0;
  if (voice.source) voice.source.loop = voice.loop;
});

// The halt must come first, as it adds the played time to the offset that the new position then
// replaces. A paused voice stays silent and resumes from the new position.
EM_JS(void, SeekWebVoice, (int id, double seconds), {
  const audio = Module.srAudio;
  const voice = audio.voices.get(id);
  if (!voice) return;
  audio.halt(voice);
  voice.offset = seconds;
  audio.start(voice);
});

// `held` also keeps the touch and key listeners from resuming the context. Suspending stops the
// context's clock, so positions worked out from currentTime stand still during a hold.
EM_JS(void, HoldWebAudio, (int held), {
  const audio = Module.srAudio;
  audio.held = held !== 0;
  if (!audio.context) return;
  if (audio.held) audio.context.suspend(); else audio.context.resume();
});

EM_JS(void, CloseWebAudio, (), {
  const audio = Module.srAudio;
  if (audio.context) audio.context.close();
  delete Module.srAudio;
});
// clang-format on

}  // namespace

WebAudioBackend::WebAudioBackend() { OpenWebAudio(); }

WebAudioBackend::~WebAudioBackend() { CloseWebAudio(); }

// Returns the clip's buffer id, filling the buffer on first use; later voices of the same clip
// share it.
int WebAudioBackend::BufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.second;
  const int id = nextBuffer_++;
  buffers_.emplace(clip.get(), std::make_pair(clip, id));
  if (!clip->streamPath().empty()) {
    DecodeStreamBuffer(id, clip->streamPath().c_str());
  } else if (clip->channels() > 0) {
    // A frame is one sample for each channel: 88200 stereo samples are 44100 frames.
    const int frames = static_cast<int>(clip->samples().size()) / clip->channels();
    UploadPcmBuffer(id, clip->samples().data(), frames, clip->channels(), clip->sampleRate());
  }
  return id;
}

engine::VoiceId WebAudioBackend::StartVoice(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                            const engine::VoiceParams& params) {
  // Voice ids count up from 1, so 0 never names a voice.
  if (!clip) return 0;
  const engine::VoiceId id = nextVoice_++;
  // BufferFor runs as an argument, before the call itself, so a decoded clip's buffer is in place
  // when the voice looks for it.
  StartWebVoice(static_cast<int>(id), BufferFor(clip), startSeconds, params.gain, params.pitch, params.pan, params.loop);
  return id;
}

void WebAudioBackend::StopVoice(engine::VoiceId voice) { StopWebVoice(static_cast<int>(voice)); }

void WebAudioBackend::SetVoicePaused(engine::VoiceId voice, bool paused) { PauseWebVoice(static_cast<int>(voice), paused); }

void WebAudioBackend::UpdateVoice(engine::VoiceId voice, const engine::VoiceParams& params) {
  UpdateWebVoice(static_cast<int>(voice), params.gain, params.pitch, params.pan, params.loop);
}

void WebAudioBackend::SeekVoice(engine::VoiceId voice, float seconds) { SeekWebVoice(static_cast<int>(voice), seconds); }

void WebAudioBackend::HoldOutput(bool held) { HoldWebAudio(held); }

}  // namespace platform
