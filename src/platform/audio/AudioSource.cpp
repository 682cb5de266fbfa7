/*
 * Plays one main clip and any number of overlapping one-shots for a game object, by holding voice
 * ids of the audio backend. A source joins the audio system on its first successful play request,
 * and until then the setters only store their values. Volume, mute and mixer level are combined in
 * OutputGain and pushed to the voices by ApplyGain. RefreshVoices belongs in the frame loop: it
 * forgets finished voices and picks up mixer changes. One pause flag covers the main voice and the
 * one-shots together.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoiceTable.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {
// NaN and infinities become 0, so a broken volume is silent and not loud.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

AudioSource::~AudioSource() {
  // Stop reaches the backend through _system, so it has to come before leaving the system.
  Stop();
  if (_system) _system->Unregister(this);
}

void AudioSource::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("clip", _clip);
  v("volume", _volume);
  v("pitch", _pitch);
  v("loop", _loop);
  v("playOnAwake", _playOnAwake);
  v("mute", _mute);
  v("mixer", _mixer);
  v("outputGroup", _outputGroup);
}

void AudioSource::OnEnable() {
  // The clip is tested here so that a source without one stays quiet instead of logging Play's
  // warning.
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

AudioBackend* AudioSource::Backend() const { return _system ? &_system->Backend() : nullptr; }

// Gives the backend only if a sound may start now, and registers the source the first time. While
// no system runs, _system stays null, so each later request looks for one again.
AudioBackend* AudioSource::BackendForPlay(const AudioClip* clip, const char* what) {
  const std::string who = "AudioSource on '" + Name() + "'";
  if (!clip) {
    Log::Warning(who + ": " + what + " without a clip; nothing plays");
    return nullptr;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning(who + ": cannot " + what + " '" + clip->Name() + "' while the source is disabled");
    return nullptr;
  }
  if (!_system) {
    _system = AudioSystem::Current();
    if (!_system) {
      // Said once: a run without audio would otherwise repeat it for every sound.
      static bool told = false;
      if (!told) Log::Warning("no audio system is running; sounds are not played (first: '" + clip->Name() + "')");
      told = true;
      return nullptr;
    }
    _system->Register(this);
  }
  return &_system->Backend();
}

void AudioSource::Play() {
  AudioBackend* backend = BackendForPlay(_clip.Get(), "play");
  if (!backend) return;
  // Only the main voice restarts; one-shots keep sounding.
  backend->Stop(_voice);
  _paused = false;
  // The pause flag has just been cleared, so one-shots held by an earlier Pause must run again or
  // they would stay silent with nothing marking them as paused.
  for (const OneShot& shot : _oneShots) backend->SetPaused(shot.voice, false);
  AudioVoiceSettings settings;
  settings.gain = OutputGain();
  settings.pitch = _pitch;
  settings.loop = _loop;
  _voice = backend->Play(*_clip, settings);
  _appliedGain = settings.gain;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  AudioBackend* backend = BackendForPlay(clip, "play a one-shot");
  if (!backend) return;
  // A scale that is negative or not finite becomes 0; there is no upper limit, so 2 doubles the
  // gain.
  const float scale = std::isfinite(volumeScale) && volumeScale > 0 ? volumeScale : 0.f;
  AudioVoiceSettings settings;
  settings.gain = OutputGain() * scale;
  settings.pitch = _pitch;
  // A one-shot started on a paused source is held as well, and begins with UnPause.
  settings.paused = _paused;
  if (AudioVoiceId id = backend->Play(*clip, settings)) {
    // Finished one-shots are swept here as well as every frame, so a burst in one frame
    // does not grow the list for long.
    std::erase_if(_oneShots, [&](const OneShot& s) { return !backend->IsActive(s.voice); });
    // The scale is kept so ApplyGain can recompute the voice: at volume 0.5 a scale of 0.8 plays
    // at 0.4, and raising the volume to 1 makes it 0.8.
    _oneShots.push_back({id, scale});
  }
}

void AudioSource::Pause() {
  AudioBackend* backend = Backend();
  // With nothing sounding the flag stays clear; otherwise the next one-shot would start paused.
  if (!backend || !HasActiveVoice()) return;
  _paused = true;
  backend->SetPaused(_voice, true);
  for (const OneShot& shot : _oneShots) backend->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  AudioBackend* backend = Backend();
  if (!_paused) return;
  _paused = false;
  if (!backend) return;
  backend->SetPaused(_voice, false);
  for (const OneShot& shot : _oneShots) backend->SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
  if (AudioBackend* backend = Backend()) {
    backend->Stop(_voice);
    for (const OneShot& shot : _oneShots) backend->Stop(shot.voice);
  }
  _voice = 0;
  _oneShots.clear();
  _paused = false;
}

bool AudioSource::HasActiveVoice() const {
  const AudioBackend* backend = Backend();
  if (!backend) return false;
  if (_voice && backend->IsActive(_voice)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const OneShot& s) { return backend->IsActive(s.voice); });
}

bool AudioSource::IsPlaying() const { return !_paused && HasActiveVoice(); }

bool AudioSource::IsPaused() const { return _paused && HasActiveVoice(); }

// Follows the main voice only; one-shots do not count.
float AudioSource::GetTime() const {
  const AudioBackend* backend = Backend();
  return backend && _voice ? static_cast<float>(backend->Position(_voice)) : 0.f;
}

float AudioSource::OutputGain() const {
  if (_mute) return 0.f;
  float gain = Clamp01(_volume);
  if (const AudioMixer* mixer = _mixer.Get()) gain *= mixer->GroupGain(_outputGroup);
  return gain;
}

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the same clip again does not interrupt it. A different clip stops the main voice but
  // leaves one-shots alone, and does not start by itself.
  if (clip == _clip.Get()) return;
  if (AudioBackend* backend = Backend()) backend->Stop(_voice);
  _voice = 0;
  _clip = clip;
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = AudioVoiceTable::ClampPitch(pitch);
  if (AudioBackend* backend = Backend()) {
    backend->SetPitch(_voice, _pitch);
    for (const OneShot& shot : _oneShots) backend->SetPitch(shot.voice, _pitch);
  }
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (AudioBackend* backend = Backend()) backend->SetLoop(_voice, loop);
}

// Muting only sets the gain to 0. The voices run on, so after unmuting the sound is heard from
// where it has got to.
void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyGain();
}

void AudioSource::SetOutput(AudioMixer* mixer, std::string group) {
  if (mixer && !group.empty() && !mixer->HasGroup(group))
    Log::Warning("AudioSource on '" + Name() + "': mixer '" + mixer->Name() + "' has no group '" + group +
                 "'; its root group is used");
  // An unknown group name is stored all the same; GroupGain falls back to the root each time it is
  // asked.
  _mixer = mixer;
  _outputGroup = std::move(group);
  ApplyGain();
}

void AudioSource::ApplyGain() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  const float gain = OutputGain();
  // This is the gain before any one-shot scale, which is what RefreshVoices compares with
  // OutputGain.
  _appliedGain = gain;
  backend->SetGain(_voice, gain);
  for (const OneShot& shot : _oneShots) backend->SetGain(shot.voice, gain * shot.scale);
}

void AudioSource::RefreshVoices() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  // Finished voices are dropped first, so the test below sees only those still active. A paused
  // voice counts as active and is kept.
  if (_voice && !backend->IsActive(_voice)) _voice = 0;
  std::erase_if(_oneShots, [&](const OneShot& s) { return !backend->IsActive(s.voice); });
  if (!_voice && _oneShots.empty()) {
    // Nothing is left to resume, so the flag is cleared and later one-shots start running.
    _paused = false;
    return;
  }
  // Mixer levels change without telling their sources; compare once a frame.
  if (OutputGain() != _appliedGain) ApplyGain();
}

// Forgets the voices without calling the backend, unlike Stop. The next play request looks up the
// current system and registers again.
void AudioSource::DetachFromSystem() {
  _system = nullptr;
  _voice = 0;
  _oneShots.clear();
  _paused = false;
}

}  // namespace engine
