/*
 * Plays voices on SDL_mixer channels while the voice table keeps their time. Play converts the
 * clip through ChunkFor, takes a channel from FreeChannel and files the voice under one id in both
 * _voices and _channels. Advance lets the table decide which voices ended and then brings channels
 * and loops into line with it. Converted chunks are cached by clip and pitch, and a chunk's bytes
 * must stay in place while a channel plays them.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Ref.h"

namespace engine {
namespace {

// Defaults of the device we ask for; SDL may hand us another format and we convert to it.
constexpr int RequestedRate = 44100;
constexpr int RequestedChannels = 2;
constexpr int BufferFrames = 1024;
constexpr int InitialMixChannels = 16;

// Set by Create and cleared by the destructor. Mixer channels are global to SDL_mixer, so two open
// backends would halt and reuse each other's channels.
bool g_open = false;

bool TryOpen(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(RequestedRate, MIX_DEFAULT_FORMAT, RequestedChannels, BufferFrames) != 0) {
    error = Mix_GetError();
    // Undoes the init above, which SDL counts. Left in place, a second try would find audio
    // already initialized and not look at the newly set driver name.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

int ToMixVolume(float gain) {
  // The negated test also sends NaN to 0. A gain of 0.5 gives 64, half of MIX_MAX_VOLUME; gains
  // above 1 are no louder than 1.
  if (!(gain > 0)) return 0;
  if (gain >= 1) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

// Rounding to thousandths lets nearly equal pitches share one chunk: 1.0004 and 1 both give 1000.
// The clamp keeps keys within 50 to 4000.
int PitchKey(float pitch) { return static_cast<int>(std::lround(AudioVoiceTable::ClampPitch(pitch) * 1000.f)); }

}  // namespace

// A clip converted to the device's format (and resampled for a pitch), owned here because
// SDL_mixer only borrows the bytes of a quick-loaded chunk.
struct SdlAudioBackend::Chunk {
  // Tests as null once the clip is gone, which is how DropUnusedChunks finds stale copies.
  Ref<AudioClip> clip;
  // The Mix_Chunk points into this buffer, so it must not be resized once the chunk is made.
  std::vector<Uint8> bytes;
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);  // halts any channel still playing it
  }
};

std::unique_ptr<AudioBackend> SdlAudioBackend::Create(const std::string& fallbackDriver) {
  if (g_open) {
    Log::Error("audio: the sound device is already open; this audio system plays nothing");
    return std::make_unique<NullAudioBackend>();
  }
  std::string firstError, error;
  bool opened = TryOpen(firstError);
  if (!opened) {
    ::setenv("SDL_AUDIODRIVER", fallbackDriver.c_str(), 1);
    opened = TryOpen(error);
    if (!opened) {
      Log::Warning("audio: no sound device (" + firstError + ") and no '" + fallbackDriver + "' driver (" + error +
                   "); sounds are not played");
      return std::make_unique<NullAudioBackend>();
    }
    Log::Warning("audio: no sound device (" + firstError + "); playing through SDL's silent '" + fallbackDriver +
                 "' driver");
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  const char* driver = SDL_GetCurrentAudioDriver();
  g_open = true;
  // The driver name can be null, which std::string must not be built from.
  return std::unique_ptr<AudioBackend>(new SdlAudioBackend(driver ? driver : "", rate, format, channels));
}

bool SdlAudioBackend::IsOpen() { return g_open; }

SdlAudioBackend::SdlAudioBackend(std::string driver, int rate, uint16_t format, int channels)
    : _driver(std::move(driver)), _deviceRate(rate), _deviceFormat(format), _deviceChannels(channels) {
  _mixChannels = Mix_AllocateChannels(InitialMixChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Halts all channels first, so that nothing plays the bytes that clearing _chunks frees. The
  // chunks go while the mixer is still open, because their destructor calls into it.
  Mix_HaltChannel(-1);
  _channels.clear();
  _chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

// Returns the cached conversion for this clip and pitch, or makes one. The result belongs to
// _chunks. A failure is logged and gives null without being cached, so the next Play tries again.
SdlAudioBackend::Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
  ChunkKey key{clip.GetInstanceID(), PitchKey(pitch)};
  if (auto it = _chunks.find(key); it != _chunks.end()) return it->second.get();

  const bool int16 = clip.Format() == AudioClip::SampleFormat::Int16;
  const void* data = int16 ? static_cast<const void*>(clip.Int16Samples().data())
                           : static_cast<const void*>(clip.FloatSamples().data());
  const int bytes = static_cast<int>(int16 ? clip.Int16Samples().size() * sizeof(int16_t)
                                           : clip.FloatSamples().size() * sizeof(float));
  // Playing the samples as if they were recorded faster or slower is what a pitch is.
  const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.SampleRate() * (key.second / 1000.0))));
  // A 44100 Hz clip at pitch 2 is declared as 88200 Hz, so its conversion to the device rate has
  // half as many frames and sounds an octave higher.
  SDL_AudioStream* stream = SDL_NewAudioStream(int16 ? AUDIO_S16SYS : AUDIO_F32SYS, static_cast<Uint8>(clip.Channels()),
                                               sourceRate, _deviceFormat, static_cast<Uint8>(_deviceChannels),
                                               _deviceRate);
  if (!stream) {
    Log::Error("audio: cannot convert clip '" + clip.Name() + "': " + SDL_GetError());
    return nullptr;
  }
  auto chunk = std::make_unique<Chunk>();
  chunk->clip = const_cast<AudioClip*>(&clip);
  // The flush pushes out samples the converter still holds back; without it the end of the clip
  // would be missing and the size read below too small.
  bool ok = SDL_AudioStreamPut(stream, data, bytes) == 0 && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    chunk->bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    ok = !chunk->bytes.empty() &&
         SDL_AudioStreamGet(stream, chunk->bytes.data(), static_cast<int>(chunk->bytes.size())) ==
             static_cast<int>(chunk->bytes.size());
  }
  SDL_FreeAudioStream(stream);
  if (ok) chunk->chunk = Mix_QuickLoad_RAW(chunk->bytes.data(), static_cast<Uint32>(chunk->bytes.size()));
  if (!ok || !chunk->chunk) {
    Log::Error("audio: cannot convert clip '" + clip.Name() + "': " + SDL_GetError());
    return nullptr;
  }
  // Taken before the move empties the unique_ptr. It stays valid for as long as the map keeps the
  // entry.
  Chunk* raw = chunk.get();
  _chunks[key] = std::move(chunk);
  return raw;
}

// Channels of known voices are skipped even when silent, because a voice whose loop was switched
// on late may be waiting for Advance to restart it. When none is free the channel count is doubled
// once, say from 16 to 32, and the search repeated; -1 means that did not help.
int SdlAudioBackend::FreeChannel() {
  std::set<int> taken;
  for (const auto& [id, ch] : _channels) taken.insert(ch.channel);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A channel that finished on its own may still sound its last buffer; Mix_Playing says.
    for (int ch = 0; ch < _mixChannels; ++ch)
      if (!taken.count(ch) && !Mix_Playing(ch)) return ch;
    _mixChannels = Mix_AllocateChannels(_mixChannels * 2);
  }
  return -1;
}

AudioVoiceId SdlAudioBackend::Play(const AudioClip& clip, const AudioVoiceSettings& settings) {
  Chunk* chunk = ChunkFor(clip, settings.pitch);
  if (!chunk) return 0;
  const int ch = FreeChannel();
  if (ch < 0) {
    Log::Error("audio: no free mixer channel for clip '" + clip.Name() + "'");
    return 0;
  }
  // A voice that starts paused must not sound its first few samples before the pause lands.
  const bool startPaused = settings.paused || _voices.AllPaused();
  // The volume is set before the channel starts, because the mixer runs on its own thread and may
  // ask for samples at once.
  Mix_Volume(ch, startPaused ? 0 : ToMixVolume(settings.gain));
  // A loop count of -1 repeats without end; 0 plays the chunk once.
  if (Mix_PlayChannel(ch, chunk->chunk, settings.loop ? -1 : 0) < 0) {
    Log::Error("audio: cannot play clip '" + clip.Name() + "': " + Mix_GetError());
    return 0;
  }
  if (startPaused) {
    Mix_Pause(ch);
    // The real volume goes back once the pause holds the channel, so resuming needs no further
    // step.
    Mix_Volume(ch, ToMixVolume(settings.gain));
  }
  // The table gets the clip's length at pitch 1 and applies the pitch to the position: a clip of 3
  // s at pitch 2 ends after 1.5 s.
  AudioVoiceId id = _voices.Add(clip.Length(), settings);
  _channels[id] = Channel{ch, settings.loop, {clip.GetInstanceID(), PitchKey(settings.pitch)}};
  return id;
}

void SdlAudioBackend::Stop(AudioVoiceId voice) {
  if (auto it = _channels.find(voice); it != _channels.end()) {
    // The channel is reached only through _channels. An ended voice has no entry there, so
    // stopping an old id cannot halt a newer voice that took over its channel.
    Mix_HaltChannel(it->second.channel);
    _channels.erase(it);
  }
  _voices.Remove(voice);
}

// Works out the channel's state from the voice's own pause and the global one together, so lifting
// one does not resume a voice that the other still holds.
void SdlAudioBackend::ApplyPause(AudioVoiceId voice) {
  const auto* v = _voices.Find(voice);
  auto it = _channels.find(voice);
  if (!v || it == _channels.end()) return;
  if (_voices.IsRunning(*v)) Mix_Resume(it->second.channel);
  else Mix_Pause(it->second.channel);
}

void SdlAudioBackend::SetPaused(AudioVoiceId voice, bool paused) {
  if (auto* v = _voices.Find(voice)) {
    v->settings.paused = paused;
    ApplyPause(voice);
  }
}

void SdlAudioBackend::SetAllPaused(bool paused) {
  _voices.SetAllPaused(paused);
  for (AudioVoiceId id : _voices.Ids()) ApplyPause(id);
}

void SdlAudioBackend::SetGain(AudioVoiceId voice, float gain) {
  auto* v = _voices.Find(voice);
  if (!v) return;
  v->settings.gain = AudioVoiceTable::ClampGain(gain);
  if (auto it = _channels.find(voice); it != _channels.end()) Mix_Volume(it->second.channel, ToMixVolume(v->settings.gain));
}

void SdlAudioBackend::SetPitch(AudioVoiceId voice, float pitch) {
  if (auto* v = _voices.Find(voice)) v->settings.pitch = AudioVoiceTable::ClampPitch(pitch);
}

void SdlAudioBackend::SetLoop(AudioVoiceId voice, bool loop) {
  // The channel is not touched here. Advance later compares this flag with deviceLoops and halts
  // or restarts the channel.
  if (auto* v = _voices.Find(voice)) v->settings.loop = loop;
}

bool SdlAudioBackend::IsPaused(AudioVoiceId voice) const {
  const auto* v = _voices.Find(voice);
  return v && v->settings.paused;
}

double SdlAudioBackend::Position(AudioVoiceId voice) const {
  const auto* v = _voices.Find(voice);
  return v ? v->position : 0.0;
}

void SdlAudioBackend::Advance(double seconds) {
  // The table has already removed these voices; only their channel entries are left to settle.
  for (AudioVoiceId id : _voices.Advance(seconds)) {
    auto it = _channels.find(id);
    if (it == _channels.end()) continue;
    // A loop switched off while playing still repeats on the device until told otherwise;
    // a plain voice is at its end already and is left to finish its last buffer.
    if (it->second.deviceLoops) Mix_HaltChannel(it->second.channel);
    _channels.erase(it);
  }
  // A loop switched on while playing: the device played the clip once, so start it again.
  for (auto& [id, ch] : _channels) {
    const auto* v = _voices.Find(id);
    if (!v || !v->settings.loop || ch.deviceLoops || Mix_Playing(ch.channel)) continue;
    // The voice keeps the key it started with, so a restart uses the pitch of its Play even if
    // SetPitch was called since.
    auto chunk = _chunks.find(ch.chunk);
    if (chunk != _chunks.end() && Mix_PlayChannel(ch.channel, chunk->second->chunk, -1) >= 0) ch.deviceLoops = true;
  }
  // Comes after ended voices have left _channels, so that their chunks no longer count as used.
  DropUnusedChunks();
}

void SdlAudioBackend::DropUnusedChunks() {
  // Converted copies of clips that are gone go too, once no voice plays them.
  for (auto it = _chunks.begin(); it != _chunks.end();) {
    bool used = false;
    if (!it->second->clip)
      for (const auto& [id, ch] : _channels) used = used || ch.chunk == it->first;
    it = !it->second->clip && !used ? _chunks.erase(it) : std::next(it);
  }
}

}  // namespace engine
