#pragma once
// A component that plays clips: one main voice (Play) plus any number of one-shots laid over
// it (PlayOneShot). It plays through the current AudioSystem at its volume times the gain of
// its mixer group. Disabling or destroying it stops everything it plays; a paused source stays
// paused, whatever else happens, until UnPause (or a new Play or Stop).
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Behaviour {
  ENGINE_TYPE(AudioSource)

 public:
  AudioSource() = default;
  ~AudioSource() override;
  void Reflect(Visitor& v) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  AudioClip* Clip() const { return _clip.Get(); }
  // A different clip stops the main voice.
  void SetClip(AudioClip* clip);
  float Volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);  // also changes the main voice while it plays
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  bool IsMuted() const { return _mute; }
  void SetMute(bool mute);  // a muted source keeps playing, silently
  AudioMixer* Mixer() const { return _mixer.Get(); }
  const std::string& OutputGroup() const { return _outputGroup; }
  // Routes the source to a group of a mixer (null: straight to the device).
  void SetOutput(AudioMixer* mixer, std::string group);

  // Restarts the clip from its beginning (and lifts a pause).
  void Play();
  // Plays the clip once over whatever plays, at volume × volumeScale.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
  void Pause();
  void UnPause();
  void Stop();

  // Something of this source is sounding (a paused source is not playing).
  bool IsPlaying() const;
  bool IsPaused() const;
  // Seconds into the main voice's clip; 0 when it does not play.
  float GetTime() const;
  // The linear gain a voice plays at before its one-shot scale: volume, routing, mute.
  float OutputGain() const;

 private:
  friend class AudioSystem;
  struct OneShot {
    AudioVoiceId voice = 0;
    float scale = 1.f;
  };

  AudioBackend* BackendForPlay(const AudioClip* clip, const char* what);
  AudioBackend* Backend() const;
  // Called by the system every frame: forgets finished voices and passes on volume changes.
  void RefreshVoices();
  void ApplyGain();
  void DetachFromSystem();
  bool HasActiveVoice() const;

  Ref<AudioClip> _clip;
  float _volume = 1.f;
  float _pitch = 1.f;
  bool _loop = false;
  bool _playOnAwake = true;
  bool _mute = false;
  Ref<AudioMixer> _mixer;
  std::string _outputGroup;

  AudioSystem* _system = nullptr;
  AudioVoiceId _voice = 0;
  std::vector<OneShot> _oneShots;
  bool _paused = false;
  float _appliedGain = -1.f;
};

}  // namespace engine
