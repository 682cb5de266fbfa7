#pragma once
// Every sound of the game goes through here, by name: effects on pooled effect units, the
// main music on the first track unit, extra tracks on the others. Music and effects each
// have a saved on/off switch that sets their mixer's master level. Unknown names are
// reported and play nothing; empty names are ignored quietly.
#include <string>
#include <vector>

#include "audio/AudioSourcePool.h"
#include "audio/ClipType.h"
#include "audio/PlaybackSettings.h"
#include "audio/SoundDatabase.h"
#include "core/SingletonComponent.h"

class SoundManager : public SingletonComponent<SoundManager> {
  ENGINE_TYPE(SoundManager)

 public:
  // Names of the static operations the pickers of sound names call.
  static constexpr const char* SfxMethod = "AvailableEffectsNames";
  static constexpr const char* TracksMethod = "AvailableTracksNames";
  // Save keys of the two switches (default file).
  static constexpr const char* AudioEnabledKey = "is_audio_enabled";
  static constexpr const char* SfxEnabledKey = "is_sfx_enabled";
  static constexpr const char* MissingSoundMessage = "Missing sound ";

  void Reflect(engine::Visitor& v) override;
  // The pool makes its units, the database its maps, then both levels follow the switches.
  void Initialize() override;

  const ::SoundDatabase& SoundDatabase() const { return soundDatabase; }
  ::AudioSourcePool* AudioSourcePool() const { return audioSourcePool.Get(); }

  // Read from and written to the save store on every access; both default to on.
  bool IsAudioEnabled() const;
  void SetIsAudioEnabled(bool value);
  bool IsSfxEnabled() const;
  void SetIsSfxEnabled(bool value);

  // Each returns the unit that plays, or null when nothing plays.
  AudioSourceUnit* PlaySfx(const std::string& clipName);
  AudioSourceUnit* PlaySfx(const std::string& clipName, const PlaybackSettings& settings);
  AudioSourceUnit* Play(const std::string& clipName, ClipType type,
                        const PlaybackSettings& settings = PlaybackSettings::Default());
  // The music on the first track unit: a track already playing there fades out first and
  // the new one starts when it has stopped. An unknown track leaves the music as it is.
  AudioSourceUnit* PlayMainAudio(const std::string& clipName, const PlaybackSettings& settings = PlaybackSettings::Default());
  // A track beside the music; the same track already playing elsewhere is cut first.
  AudioSourceUnit* PlayAudioInParallel(const std::string& clipName,
                                       const PlaybackSettings& settings = PlaybackSettings::Default());

  void StopMainAudio();
  void StopParallelAudio(const std::string& clipName);
  void StopEveryParallelAudio();
  void StopSfx(AudioSourceUnit* unit, bool isSafe = true);
  // The first effect unit playing that sound (and not already stopping).
  void StopControllableSfx(const std::string& clipName, bool isSafe = true);
  void StopEveryControllableSfx();

  // Master levels for this run only (the switches are what is saved).
  void SetTracksVolume(float volume);
  void SetSfxVolume(float volume);
  void SwitchTracksAvailability();
  void SwitchSfxAvailability();

  // Effects first, then tracks.
  void PauseAll();
  void ResumeAll();

  // True for an empty name or one the database does not know.
  bool IsEmptySound(const std::string& soundName) const;

  static std::vector<std::string> AvailableTracksNames();
  static std::vector<std::string> AvailableEffectsNames();

 private:
  // The clip of a known name; logs the missing-sound line for an unknown, non-empty one.
  engine::AudioClip* FindClip(ClipType type, const std::string& clipName) const;
  ::AudioSourcePool* Pool();
  // Stops the first unit of the kind that plays the named sound and is not stopping yet.
  void StopFirstPlaying(ClipType type, const std::string& clipName, bool isSafe);
  // Every unit of the kind, with a fade.
  void StopEvery(ClipType type);
  // Effect units first, then track units.
  void ForEveryUnit(void (AudioSourceUnit::*action)());
  void RefreshTracksLevel();
  void RefreshSfxLevel();

  // Authored.
  ::SoundDatabase soundDatabase;
  engine::Ref<::AudioSourcePool> audioSourcePool;
};
