#pragma once
// A mixer settings asset: a tree of groups whose volumes multiply on the way to the root, and
// exposed parameters that set group volumes in decibels. A source routed to a group plays at
// its own volume times the gain of that group and of every group above it.
//
// Without authored groups a mixer has the game's usual tree: "Master" at the root with
// "Music", "Sfx" and "Additional" below it, each exposed under its own name.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class AudioMixer final : public ScriptableObject {
  ENGINE_TYPE(AudioMixer)

 public:
  static constexpr float SilenceDb = -80.f;
  static constexpr float MaxDb = 20.f;

  // 0 dB is 1; every -6 dB about halves; SilenceDb or below is exactly 0.
  static float DbToLinear(float decibels);
  // The inverse; 0 (or less) gives SilenceDb.
  static float LinearToDb(float linear);

  AudioMixer();
  void Reflect(Visitor& v) override;
  // Checks the authored tree; problems are logged and the tree is repaired (see the source).
  void OnLoaded() override;

  // Sets an exposed parameter in decibels (clamped to SilenceDb..MaxDb). False, with a
  // warning, for an unknown parameter or a value that is not a number.
  bool SetFloat(const std::string& parameter, float decibels);
  // The parameter's current value; false for an unknown parameter.
  bool GetFloat(const std::string& parameter, float& decibels) const;
  // Back to the authored value.
  bool ClearFloat(const std::string& parameter);

  const std::vector<AudioMixerGroup>& Groups() const { return _groups; }
  void SetGroups(std::vector<AudioMixerGroup> groups);
  bool HasGroup(const std::string& group) const;
  // The root group's name ("" for a mixer without groups).
  std::string RootGroup() const;
  // Groups whose path from the root ("Master/Additional") contains the text, in authored order.
  std::vector<std::string> FindMatchingGroups(const std::string& text) const;
  // Linear gain of a group: its volume times its parents' up to the root. An unknown or
  // empty name means the root group.
  float GroupGain(const std::string& group) const;

 private:
  const AudioMixerGroup* Find(const std::string& group) const;
  const AudioMixerGroup* FindExposed(const std::string& parameter) const;
  float CurrentDb(const AudioMixerGroup& group) const;
  std::string PathOf(const AudioMixerGroup& group) const;
  void Repair();

  std::vector<AudioMixerGroup> _groups;
  std::map<std::string, float> _values;  // exposed parameters set at run time, in dB
};

}  // namespace engine
