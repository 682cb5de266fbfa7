/*
 * Holds a tree of named volume groups and computes the linear gain a sound gets from its group up
 * to the root. Loading and SetGroups both drop the run-time values and then call Repair, which
 * leaves unique names, a single root and no cycles, or an empty list. Values set through exposed
 * parameters are kept apart from the authored volumes, so clearing one brings the authored volume
 * back. GroupGain reads the current levels on each call, so a change counts from the next query.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <set>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

// The order matters: FindMatchingGroups reports groups in this order. The list already meets the
// rules Repair enforces, so the constructor does not run it.
std::vector<AudioMixerGroup> DefaultGroups() {
  return {
      {"Master", "", 0.f, "Master"},
      {"Music", "Master", 0.f, "Music"},
      {"Sfx", "Master", 0.f, "Sfx"},
      {"Additional", "Master", 0.f, "Additional"},
  };
}

// NaN fails both comparisons and would come out unchanged, so the callers rule it out first.
float ClampDb(float db) { return db < AudioMixer::SilenceDb ? AudioMixer::SilenceDb : (db > AudioMixer::MaxDb ? AudioMixer::MaxDb : db); }

}  // namespace

float AudioMixer::DbToLinear(float decibels) {
  if (!(decibels > SilenceDb)) return 0.f;  // also NaN
  // 20 dB gives 10, and anything louder is clamped to the same 10.
  return std::pow(10.f, ClampDb(decibels) / 20.f);
}

float AudioMixer::LinearToDb(float linear) {
  // The negated test also catches NaN, and keeps zero and negative values away from the logarithm.
  // Above it, 0.5 gives about -6 dB, while 20 would give 26 dB and is clamped to 20.
  if (!(linear > 0)) return SilenceDb;
  return ClampDb(20.f * std::log10(linear));
}

AudioMixer::AudioMixer() : _groups(DefaultGroups()) {}

void AudioMixer::Reflect(Visitor& v) {
  ScriptableObject::Reflect(v);
  v("groups", _groups);
}

void AudioMixer::OnLoaded() {
  _values.clear();
  Repair();
}

void AudioMixer::SetGroups(std::vector<AudioMixerGroup> groups) {
  _groups = std::move(groups);
  _values.clear();
  Repair();
}

// A mixer that cannot be trusted still has to play: duplicates are dropped, a group whose
// parent is missing (or that would be its own ancestor) hangs from the root, and a tree
// without a root gets its first group as the root.
void AudioMixer::Repair() {
  const std::string who = "AudioMixer '" + Name() + "': ";
  std::set<std::string> seen;
  std::vector<AudioMixerGroup> kept;
  // Names are made unique before any parent is looked up, because Find returns the first match.
  for (auto& g : _groups) {
    if (g.name.empty()) {
      Log::Error(who + "a group has no name; it is left out");
      continue;
    }
    if (!seen.insert(g.name).second) {
      Log::Error(who + "group '" + g.name + "' appears twice; the second is left out");
      continue;
    }
    if (!std::isfinite(g.volume)) {
      Log::Error(who + "group '" + g.name + "' has a volume that is not a number; 0 dB is used");
      g.volume = 0.f;
    }
    kept.push_back(g);
  }
  _groups = std::move(kept);
  // An empty list is accepted: RootGroup then gives an empty name and GroupGain gives 1.
  if (_groups.empty()) return;
  int roots = 0;
  for (const auto& g : _groups) roots += g.parent.empty() ? 1 : 0;
  if (roots == 0) {
    Log::Error(who + "no group is the root; '" + _groups.front().name + "' becomes it");
    _groups.front().parent.clear();
  }
  // A copy, because the loop below rewrites groups while still using this name. With several
  // roots, the first in authored order stays the root.
  const std::string root = RootGroup();
  for (auto& g : _groups) {
    if (g.parent.empty()) {
      if (g.name != root) {
        Log::Error(who + "group '" + g.name + "' is a second root; it now feeds '" + root + "'");
        g.parent = root;
      }
      continue;
    }
    if (!Find(g.parent)) {
      Log::Error(who + "group '" + g.name + "' feeds unknown group '" + g.parent + "'; it now feeds '" + root + "'");
      g.parent = root;
      continue;
    }
    // Walk up; coming back to this group means a cycle.
    const AudioMixerGroup* step = Find(g.parent);
    // If A feeds B and B feeds A, the walk from A reaches B, then A again, so A is moved to the
    // root and B may keep feeding A. A group that only leads into such a loop never meets its own
    // name; the hop limit ends its walk, and the loop is broken at one of its members.
    for (size_t hops = 0; step && hops <= _groups.size(); ++hops) {
      if (step->name == g.name) {
        Log::Error(who + "group '" + g.name + "' feeds itself through its parents; it now feeds '" + root + "'");
        g.parent = root;
        break;
      }
      step = step->parent.empty() ? nullptr : Find(step->parent);
    }
  }
  // Parameter names must be unique too, since FindExposed returns the first match and a second
  // group could never be reached.
  std::set<std::string> exposed;
  for (auto& g : _groups)
    if (!g.exposedAs.empty() && !exposed.insert(g.exposedAs).second) {
      Log::Error(who + "parameter '" + g.exposedAs + "' is exposed twice; group '" + g.name + "' no longer exposes it");
      g.exposedAs.clear();
    }
}

const AudioMixerGroup* AudioMixer::Find(const std::string& group) const {
  for (const auto& g : _groups)
    if (g.name == group) return &g;
  return nullptr;
}

const AudioMixerGroup* AudioMixer::FindExposed(const std::string& parameter) const {
  if (parameter.empty()) return nullptr;
  for (const auto& g : _groups)
    if (g.exposedAs == parameter) return &g;
  return nullptr;
}

// A value set at run time wins over the authored volume. The authored volume is returned
// unclamped; DbToLinear limits it when the gain is computed.
float AudioMixer::CurrentDb(const AudioMixerGroup& group) const {
  if (!group.exposedAs.empty())
    if (auto it = _values.find(group.exposedAs); it != _values.end()) return it->second;
  return group.volume;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  if (!FindExposed(parameter)) {
    Log::Warning("AudioMixer '" + Name() + "': no exposed parameter '" + parameter + "'");
    return false;
  }
  if (std::isnan(decibels)) {
    Log::Warning("AudioMixer '" + Name() + "': parameter '" + parameter + "' set to a value that is not a number; kept");
    return false;
  }
  // Infinities pass the NaN test and end up at the limits.
  _values[parameter] = ClampDb(decibels);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  const AudioMixerGroup* g = FindExposed(parameter);
  if (!g) return false;
  decibels = CurrentDb(*g);
  return true;
}

// Also true when no value had been set; false only means the parameter is unknown.
bool AudioMixer::ClearFloat(const std::string& parameter) {
  if (!FindExposed(parameter)) return false;
  _values.erase(parameter);
  return true;
}

bool AudioMixer::HasGroup(const std::string& group) const { return Find(group) != nullptr; }

std::string AudioMixer::RootGroup() const {
  for (const auto& g : _groups)
    if (g.parent.empty()) return g.name;
  return _groups.empty() ? std::string() : _groups.front().name;
}

std::string AudioMixer::PathOf(const AudioMixerGroup& group) const {
  std::string path = group.name;
  const AudioMixerGroup* step = group.parent.empty() ? nullptr : Find(group.parent);
  for (size_t hops = 0; step && hops < _groups.size(); ++hops) {
    path = step->name + "/" + path;
    step = step->parent.empty() ? nullptr : Find(step->parent);
  }
  return path;
}

// The whole path is searched, so the root's name matches every group below it, and so does an
// empty text.
std::vector<std::string> AudioMixer::FindMatchingGroups(const std::string& text) const {
  std::vector<std::string> found;
  for (const auto& g : _groups)
    if (PathOf(g).find(text) != std::string::npos) found.push_back(g.name);
  return found;
}

float AudioMixer::GroupGain(const std::string& group) const {
  const AudioMixerGroup* step = Find(group);
  // With no groups at all this finds nothing either, and the gain stays 1.
  if (!step) step = Find(RootGroup());
  float gain = 1.f;
  // The hop limit keeps a tree that was edited into a cycle at run time from hanging the game.
  for (size_t hops = 0; step && hops <= _groups.size(); ++hops) {
    // Multiplying gains is adding decibels: a group at -6 dB under a root at -6 dB gives about 0.5
    // * 0.5 = 0.25, or -12 dB.
    gain *= DbToLinear(CurrentDb(*step));
    if (gain == 0.f) return 0.f;
    step = step->parent.empty() ? nullptr : Find(step->parent);
  }
  return gain;
}

}  // namespace engine
