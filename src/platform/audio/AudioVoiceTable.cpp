/*
 * Keeps the time of each voice. Add hands out an id and stores clamped settings, the backends look
 * a voice up with Find and change it through the returned pointer, and Advance moves positions on
 * and reports which voices ended. Code that writes pitch or gain through Find has to call the
 * clamps itself, since nothing checks the values later.
 */
#include "platform/audio/AudioVoiceTable.h"

#include <cmath>

namespace engine {
namespace {
// Frame times are floats summed in doubles; a clip of one second must end after one second
// of frames even when the sum lands a hair short.
constexpr double EndTolerance = 1e-6;
}  // namespace

float AudioVoiceTable::ClampPitch(float pitch) {
  if (!std::isfinite(pitch)) return 1.f;
  return pitch < MinPitch ? MinPitch : (pitch > MaxPitch ? MaxPitch : pitch);
}

float AudioVoiceTable::ClampGain(float gain) {
  // NaN, infinities and negative gains become silence. There is no upper limit here.
  if (!std::isfinite(gain) || gain < 0) return 0.f;
  return gain;
}

AudioVoiceId AudioVoiceTable::Add(double lengthSeconds, AudioVoiceSettings settings) {
  settings.pitch = ClampPitch(settings.pitch);
  settings.gain = ClampGain(settings.gain);
  Voice voice;
  voice.id = _nextId++;
  // Id 0 is passed over when the counter wraps, because the callers use 0 for no voice.
  if (_nextId == 0) _nextId = 1;
  voice.length = lengthSeconds > 0 ? lengthSeconds : 0;
  voice.settings = settings;
  _voices[voice.id] = voice;
  return voice.id;
}

AudioVoiceTable::Voice* AudioVoiceTable::Find(AudioVoiceId id) {
  auto it = _voices.find(id);
  return it == _voices.end() ? nullptr : &it->second;
}

const AudioVoiceTable::Voice* AudioVoiceTable::Find(AudioVoiceId id) const {
  auto it = _voices.find(id);
  return it == _voices.end() ? nullptr : &it->second;
}

bool AudioVoiceTable::Remove(AudioVoiceId id) { return _voices.erase(id) > 0; }

std::vector<AudioVoiceId> AudioVoiceTable::Ids() const {
  std::vector<AudioVoiceId> ids;
  ids.reserve(_voices.size());
  for (const auto& [id, voice] : _voices) ids.push_back(id);
  return ids;
}

std::vector<AudioVoiceId> AudioVoiceTable::Advance(double seconds) {
  std::vector<AudioVoiceId> ended;
  // The negated test turns NaN away along with zero and negative times.
  if (!(seconds > 0)) return ended;
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& v = it->second;
    if (IsRunning(v)) {
      v.position += seconds * v.settings.pitch;
      if (v.settings.loop) {
        // At length 2 a position of 2.5 wraps to 0.5, and fmod also covers a step of several
        // rounds. Length 0 is kept out because fmod by 0 gives NaN.
        if (v.length > 0 && v.position >= v.length) v.position = std::fmod(v.position, v.length);
      } else if (v.position + EndTolerance >= v.length) {
        // The id is copied out first, because the erase leaves v dangling.
        ended.push_back(v.id);
        it = _voices.erase(it);
        continue;
      }
    }
    ++it;
  }
  return ended;
}

}  // namespace engine
