#pragma once
// The sound manager's players: one list of units for music tracks and one for effects, made
// up front from the unit templates and routed to the "Additional" group of the kind's mixer,
// so music and effects have separate master levels. When no unit of a kind is free a new
// one is made on the spot (with a warning); the lists never shrink.
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioSourceUnit.h"
#include "audio/ClipType.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Behaviour.h"

class AudioSourcePool : public engine::Behaviour {
  ENGINE_TYPE(AudioSourcePool)

 public:
  static constexpr const char* MASTER_MIXER_GROUP_ID = "Master";
  static constexpr const char* MASTER_MIXER_GROUP_VOLUME_KEY = "Master";
  static constexpr const char* MAIM_MIXER_GROUP_ID = "Main";
  static constexpr const char* ADDITIONAL_MIXER_GROUP_ID = "Additional";
  static constexpr const char* PoolLimitWarning = "Sfx pool limit is reached. Instantiating new units in runtime";

  void Reflect(engine::Visitor& v) override;

  // Makes the configured number of units of each kind (at least one), tracks first.
  // Running it again makes nothing new.
  void Initialize();

  // A free track unit, made when none is free.
  AudioSourceUnit* TrackUnit();
  // The first track unit: the one the main music plays on.
  AudioSourceUnit* TrackUnitFirst();
  // A free effect unit, made when none is free.
  AudioSourceUnit* SxfUnit();
  AudioSourceUnit* FreeUnit(ClipType type) { return type == ClipType::AudioTrack ? TrackUnit() : SxfUnit(); }

  // The first group named "Additional" of each mixer; empty when the mixer is missing or has none.
  std::string TrackUnitsParallelMixerGroup() const;
  std::string SfxUnitsCancelableMixerGroup() const;

  // Sets the mixer's exposed "Master" level from a linear volume (0.0001..1 → -80..0 dB).
  void SetAudioMasterVolume(float volume);
  void SetSfxMasterVolume(float volume);

  // In creation order; destroyed units read as null.
  const std::vector<engine::Ref<AudioSourceUnit>>& TrackUnits() const { return _trackUnits; }
  const std::vector<engine::Ref<AudioSourceUnit>>& SfxUnits() const { return _sfxUnits; }
  const std::vector<engine::Ref<AudioSourceUnit>>& Units(ClipType type) const {
    return type == ClipType::AudioTrack ? _trackUnits : _sfxUnits;
  }
  engine::AudioMixer* AudioTrackMixer() const { return audioTrackMixer.Get(); }
  engine::AudioMixer* SfxMixer() const { return sfxMixer.Get(); }
  int TrackSourcesLimit() const { return trackSourcesLimit; }
  int SfxSourcesLimit() const { return sfxSourcesLimit; }

  // The decibels a linear master volume stands for.
  static float MasterVolumeToDb(float volume);

 private:
  std::vector<engine::Ref<AudioSourceUnit>>& UnitsOf(ClipType type) {
    return type == ClipType::AudioTrack ? _trackUnits : _sfxUnits;
  }
  engine::AudioMixer* MixerOf(ClipType type) const;
  static std::string AdditionalGroupOf(const engine::AudioMixer* mixer);
  // A mixer of the default layout when none is authored, so the switches still work.
  void EnsureMixer(engine::Ref<engine::AudioMixer>& mixer, std::unique_ptr<engine::AudioMixer>& own, const char* label);
  AudioSourceUnit* FreeOrNewUnit(ClipType type);
  AudioSourceUnit* CreateUnit(ClipType type);
  static void SetMasterVolume(engine::AudioMixer* mixer, float volume);

  // Authored.
  int trackSourcesLimit = 1;
  int sfxSourcesLimit = 10;
  engine::Ref<AudioSourceUnit> trackUnit;
  engine::Ref<AudioSourceUnit> sfxUnit;
  engine::Ref<engine::AudioMixer> audioTrackMixer;
  engine::Ref<engine::AudioMixer> sfxMixer;

  // Run time.
  std::vector<engine::Ref<AudioSourceUnit>> _trackUnits;
  std::vector<engine::Ref<AudioSourceUnit>> _sfxUnits;
  std::unique_ptr<engine::AudioMixer> _ownTrackMixer;
  std::unique_ptr<engine::AudioMixer> _ownSfxMixer;
  bool _isInitialized = false;
};
