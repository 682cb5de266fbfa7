#pragma once
// Every sound the game can play, by the name game code and content use for it: the music
// tracks and the sound effects. An entry names a synthesised clip; its sound name defaults to
// the clip's own name. Initialize builds the look-up maps and the name lists of the pickers.
#include <map>
#include <string>
#include <vector>

#include "audio/ClipType.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Reflection.h"

class SoundDatabase {
 public:
  struct SoundInfo {
    std::string Name;  // empty: the clip's name
    engine::Ref<engine::AudioClip> Clip;

    // The name the sound is played by; empty without a name and a clip.
    std::string SoundName() const;
    void Reflect(engine::Visitor& v) {
      v("Name", Name);
      v("Clip", Clip);
    }
  };

  // Authored.
  std::vector<SoundInfo> audioTracks;
  std::vector<SoundInfo> soundEffects;

  // Enters every entry in its kind's map; a later entry with the same name replaces an
  // earlier one (logged). Entries without a clip are reported and left out.
  void Initialize();

  // The clip of that name and kind; null when there is none.
  engine::AudioClip* GetAudio(ClipType type, const std::string& name) const;
  bool Contains(ClipType type, const std::string& name) const { return GetAudio(type, name) != nullptr; }

  // An empty entry followed by the sound names, in authored order, for pickers.
  const std::vector<std::string>& AvailableTrackNames() const { return _availableTrackNames; }
  const std::vector<std::string>& AvailableEffectsNames() const { return _availableEffectsNames; }

  void Reflect(engine::Visitor& v) {
    v("audioTracks", audioTracks);
    v("soundEffects", soundEffects);
  }

 private:
  static void Fill(const std::vector<SoundInfo>& infos, const char* kind, std::map<std::string, engine::Ref<engine::AudioClip>>& map,
                   std::vector<std::string>& names);

  std::vector<std::string> _availableTrackNames;
  std::vector<std::string> _availableEffectsNames;
  std::map<std::string, engine::Ref<engine::AudioClip>> _tracks;
  std::map<std::string, engine::Ref<engine::AudioClip>> _effects;
};
