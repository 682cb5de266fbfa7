#pragma once
// The sound device through SDL2_mixer: one mixer channel per voice. Voice time is kept on the
// frame clock like the null twin's, so the game sees the same lengths and ends on every
// machine; the device only turns them into sound. Only this backend's source file includes SDL.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioVoiceTable.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the sound device. When none opens (a machine without a sound card, CI), it sets
  // SDL_AUDIODRIVER to fallbackDriver (SDL's silent "dummy" driver) and tries again; when even
  // that fails it returns a NullAudioBackend. Each fallback logs one line. Only one device
  // backend can be open at a time; a second request gets a NullAudioBackend and a log line.
  static std::unique_ptr<AudioBackend> Create(const std::string& fallbackDriver = "dummy");
  static bool IsOpen();

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* Name() const override { return "sdl"; }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy" ...).
  const std::string& DriverName() const { return _driver; }
  int DeviceSampleRate() const { return _deviceRate; }

  AudioVoiceId Play(const AudioClip& clip, const AudioVoiceSettings& settings) override;
  void Stop(AudioVoiceId voice) override;
  void SetPaused(AudioVoiceId voice, bool paused) override;
  void SetGain(AudioVoiceId voice, float gain) override;
  // The device takes a new pitch from the next Play of the clip; the voice's time follows it
  // at once.
  void SetPitch(AudioVoiceId voice, float pitch) override;
  void SetLoop(AudioVoiceId voice, bool loop) override;

  bool IsActive(AudioVoiceId voice) const override { return _voices.Find(voice) != nullptr; }
  bool IsPaused(AudioVoiceId voice) const override;
  double Position(AudioVoiceId voice) const override;
  int ActiveVoiceCount() const override { return _voices.Count(); }

  void SetAllPaused(bool paused) override;
  bool AllPaused() const override { return _voices.AllPaused(); }
  void Advance(double seconds) override;

 private:
  struct Chunk;
  using ChunkKey = std::pair<int, int>;  // clip instance id, pitch in thousandths
  struct Channel {
    int channel = -1;
    bool deviceLoops = false;
    ChunkKey chunk;
  };

  SdlAudioBackend(std::string driver, int rate, uint16_t format, int channels);
  Chunk* ChunkFor(const AudioClip& clip, float pitch);
  int FreeChannel();
  void ApplyPause(AudioVoiceId voice);
  void DropUnusedChunks();

  std::string _driver;
  int _deviceRate;
  uint16_t _deviceFormat;
  int _deviceChannels;
  int _mixChannels = 0;
  AudioVoiceTable _voices;
  std::map<AudioVoiceId, Channel> _channels;
  std::map<ChunkKey, std::unique_ptr<Chunk>> _chunks;
};

}  // namespace engine
