#pragma once
// How one playback sounds: its volume and whether it loops. Callers that pass nothing get
// Default (full volume, once).
#include "platform/scene/Reflection.h"

namespace engine {
class AudioSource;
}

struct PlaybackSettings {
  float _volume = 1.f;
  bool _loop = false;

  PlaybackSettings() = default;
  PlaybackSettings(bool loop, float volume) : _volume(volume), _loop(loop) {}

  // Full volume, played once.
  static PlaybackSettings Default() { return PlaybackSettings(false, 1.f); }
  // Full volume, looping until stopped.
  static PlaybackSettings DefaultLoop() { return PlaybackSettings(true, 1.f); }

  // Sets the source's volume and loop flag.
  void ApplySettings(engine::AudioSource* source) const;

  void Reflect(engine::Visitor& v) {
    v("_volume", _volume);
    v("_loop", _loop);
  }
};
