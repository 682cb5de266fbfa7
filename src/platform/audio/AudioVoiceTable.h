#pragma once
// The bookkeeping both audio backends share: which voices exist, where each one is in its
// clip, and when a voice that does not loop has reached its end.
#include <map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class AudioVoiceTable {
 public:
  struct Voice {
    AudioVoiceId id = 0;
    double length = 0;    // seconds of the clip at pitch 1
    double position = 0;  // seconds into the clip
    AudioVoiceSettings settings;
  };

  // Pitches outside this range are clamped: 0 would freeze a voice for good.
  static constexpr float MinPitch = 0.05f;
  static constexpr float MaxPitch = 4.f;
  static float ClampPitch(float pitch);
  static float ClampGain(float gain);

  AudioVoiceId Add(double lengthSeconds, AudioVoiceSettings settings);
  Voice* Find(AudioVoiceId id);
  const Voice* Find(AudioVoiceId id) const;
  bool Remove(AudioVoiceId id);
  std::vector<AudioVoiceId> Ids() const;
  int Count() const { return static_cast<int>(_voices.size()); }

  void SetAllPaused(bool paused) { _allPaused = paused; }
  bool AllPaused() const { return _allPaused; }
  // A voice advances unless it or the whole table is paused.
  bool IsRunning(const Voice& voice) const { return !_allPaused && !voice.settings.paused; }

  // Moves running voices on by seconds × pitch; voices that reached their end are removed and
  // returned. Loops wrap and never end.
  std::vector<AudioVoiceId> Advance(double seconds);

 private:
  std::map<AudioVoiceId, Voice> _voices;
  AudioVoiceId _nextId = 1;
  bool _allPaused = false;
};

}  // namespace engine
