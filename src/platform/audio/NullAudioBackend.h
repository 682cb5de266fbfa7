#pragma once
// The silent twin of the sound device: headless runs and tests. It keeps every voice's state
// and time exactly as the device backend does, so game logic that waits for a sound to end
// behaves the same with and without a sound card.
#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioVoiceTable.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }

  AudioVoiceId Play(const AudioClip& clip, const AudioVoiceSettings& settings) override;
  void Stop(AudioVoiceId voice) override { _voices.Remove(voice); }
  void SetPaused(AudioVoiceId voice, bool paused) override;
  void SetGain(AudioVoiceId voice, float gain) override;
  void SetPitch(AudioVoiceId voice, float pitch) override;
  void SetLoop(AudioVoiceId voice, bool loop) override;

  bool IsActive(AudioVoiceId voice) const override { return _voices.Find(voice) != nullptr; }
  bool IsPaused(AudioVoiceId voice) const override;
  double Position(AudioVoiceId voice) const override;
  int ActiveVoiceCount() const override { return _voices.Count(); }

  void SetAllPaused(bool paused) override { _voices.SetAllPaused(paused); }
  bool AllPaused() const override { return _voices.AllPaused(); }
  void Advance(double seconds) override { _voices.Advance(seconds); }

  // What a device would be told to play at: tests read loudness and routing through it.
  float Gain(AudioVoiceId voice) const;
  float Pitch(AudioVoiceId voice) const;
  bool Loops(AudioVoiceId voice) const;
  // Name of the clip the voice plays ("" for an unknown voice).
  const std::string& ClipName(AudioVoiceId voice) const;

 private:
  AudioVoiceTable _voices;
  std::map<AudioVoiceId, std::string> _clipNames;
};

}  // namespace engine
