#pragma once
// Where sounds are played. A voice is one playback of a clip; its time runs on the engine's
// unscaled frame time, so slow motion never stretches sounds and a paused game (time scale 0)
// still finishes the sounds it started. The window uses the SDL device, headless runs and
// tests the null twin, which keeps the same books without producing sound.
#include <cstdint>

namespace engine {

class AudioClip;

using AudioVoiceId = uint32_t;  // 0 is no voice

struct AudioVoiceSettings {
  float gain = 1.f;   // linear, 0 is silent
  float pitch = 1.f;  // playback speed: 2 ends a clip in half its length
  bool loop = false;
  bool paused = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;

  // Starts the clip from its beginning; 0 when it cannot be played (the reason is logged).
  virtual AudioVoiceId Play(const AudioClip& clip, const AudioVoiceSettings& settings) = 0;
  // Unknown or finished voices are ignored by every call below.
  virtual void Stop(AudioVoiceId voice) = 0;
  virtual void SetPaused(AudioVoiceId voice, bool paused) = 0;
  virtual void SetGain(AudioVoiceId voice, float gain) = 0;
  virtual void SetPitch(AudioVoiceId voice, float pitch) = 0;
  virtual void SetLoop(AudioVoiceId voice, bool loop) = 0;

  // Started and not yet finished or stopped; a paused voice is still active.
  virtual bool IsActive(AudioVoiceId voice) const = 0;
  virtual bool IsPaused(AudioVoiceId voice) const = 0;
  // Seconds into the clip (looping voices wrap); 0 for an unknown voice.
  virtual double Position(AudioVoiceId voice) const = 0;
  virtual int ActiveVoiceCount() const = 0;

  // Holds every voice (an ad is showing, the game is in the background) without touching
  // each voice's own pause, so a voice paused by the game stays paused afterwards.
  virtual void SetAllPaused(bool paused) = 0;
  virtual bool AllPaused() const = 0;

  // Moves every running voice on by this much real time; called once per frame.
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
