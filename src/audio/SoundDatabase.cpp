/*
 * Turns the authored sound lists into maps from name to clip, one per kind, along with name lists
 * for pickers. GetAudio reads only these maps, so it finds nothing until Initialize has run.
 */
#include "audio/SoundDatabase.h"

#include "platform/runtime/Log.h"

std::string SoundDatabase::SoundInfo::SoundName() const {
  if (!Name.empty()) return Name;
  if (const engine::AudioClip* clip = Clip.Get()) return clip->Name();
  return {};
}

void SoundDatabase::Initialize() {
  Fill(audioTracks, "track", _tracks, _availableTrackNames);
  Fill(soundEffects, "effect", _effects, _availableEffectsNames);
}

void SoundDatabase::Fill(const std::vector<SoundInfo>& infos, const char* kind,
                         std::map<std::string, engine::Ref<engine::AudioClip>>& map, std::vector<std::string>& names) {
  // Starting afresh lets Initialize run again without leftovers.
  map.clear();
  names.assign(1, std::string());
  for (const SoundInfo& info : infos) {
    const std::string name = info.SoundName();
    if (!info.Clip) {
      engine::Log::Error(std::string("SoundDatabase: ") + kind + " '" + name + "' has no clip; it is left out");
      continue;
    }
    auto [it, added] = map.insert_or_assign(name, info.Clip);
    (void)it;
    // Only a new name joins the list: two entries called "click" give one "click" in names, while
    // the map holds the second clip.
    if (added) {
      names.push_back(name);
    } else {
      engine::Log::Warning(std::string("SoundDatabase: ") + kind + " '" + name + "' is listed twice; the later clip is used");
    }
  }
}

engine::AudioClip* SoundDatabase::GetAudio(ClipType type, const std::string& name) const {
  // Any type other than AudioTrack is looked up among the effects.
  const auto& map = type == ClipType::AudioTrack ? _tracks : _effects;
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.Get();
}
