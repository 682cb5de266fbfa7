#pragma once
// One pooled player of the sound manager: an audio source that plays a clip, fades out when
// stopped and tells whoever waits for the stop. A unit is free when it neither plays, nor
// fades out, nor is held paused; the pool hands free units out again.
#include <functional>
#include <string>

#include "audio/PlaybackSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

class AudioSourceUnit : public engine::Behaviour {
  ENGINE_TYPE(AudioSourceUnit)

 public:
  // A safe stop takes this many frames to fade the volume out.
  static constexpr int FadeFrames = 5;

  void Reflect(engine::Visitor& v) override;

  engine::AudioSource* AudioSource() const { return audioSource.Get(); }
  void SetAudioSource(engine::AudioSource* source) { audioSource = source; }
  bool IsPlaying() const;
  bool IsStopping() const { return _stopRoutine.IsRunning(); }
  bool IsFree() const { return !IsPlaying() && !IsStopping() && !_isPaused; }
  bool IsPaused() const { return _isPaused; }
  // The current clip's name; empty when the unit has none.
  std::string ClipName() const;
  // Counts the unit's plays, so a holder can tell that someone else has taken it since.
  int PlaySerial() const { return _playSerial; }

  // Plays the clip from its beginning with the settings (the clip is only swapped when it
  // differs). A pause or a fade in progress is dropped; a waiter set with SetOnStopped
  // keeps waiting for the next stop.
  void Play(engine::AudioClip* clip, const PlaybackSettings& settings = PlaybackSettings::Default());
  // Plays the clip once over whatever the unit plays.
  void PlayOneShot(engine::AudioClip* clip);
  // Stops the unit: with isSafe a sounding unit first fades out over FadeFrames frames.
  // Ignored while a stop is already under way. When it is done the volume is back where it
  // was and the unit is free.
  void Stop(bool isSafe = true);
  // Holds a busy unit; nothing happens on a free one.
  void Pause();
  void Resume();

  // Runs once, after the next stop has completed (a later call replaces it).
  void SetOnStopped(std::function<void()> onStopped) { _onStopped = std::move(onStopped); }

 protected:
  // A unit switched off in the middle of a fade finishes the stop at once, so it comes back
  // at its own volume.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StopRoutine(float referenceVolume);
  void FinishStop(float referenceVolume);

  // Authored.
  engine::Ref<engine::AudioSource> audioSource;

  // Run time.
  engine::RoutineHandle _stopRoutine;
  std::function<void()> _onStopped;
  float _fadeReferenceVolume = 1.f;
  bool _isFading = false;  // also known once deactivation has ended the fade routine
  bool _isPaused = false;
  int _playSerial = 0;
};
