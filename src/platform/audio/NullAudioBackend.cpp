/*
 * Plays clips without sound by entering them in the voice table and answering queries from it.
 * Clip names sit in a second map that may lag behind the table, as a name stays there after its
 * voice has ended until a later Play clears it out. Setters ignore an id the table does not hold;
 * getters answer false, 0 or an empty name for it.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace engine {

AudioVoiceId NullAudioBackend::Play(const AudioClip& clip, const AudioVoiceSettings& settings) {
  // Names of voices that ended since the last start are dropped here, not every frame.
  for (auto it = _clipNames.begin(); it != _clipNames.end();)
    it = _voices.Find(it->first) ? std::next(it) : _clipNames.erase(it);
  AudioVoiceId id = _voices.Add(clip.Length(), settings);
  _clipNames[id] = clip.Name();
  return id;
}

void NullAudioBackend::SetPaused(AudioVoiceId voice, bool paused) {
  if (auto* v = _voices.Find(voice)) v->settings.paused = paused;
}

void NullAudioBackend::SetGain(AudioVoiceId voice, float gain) {
  // Writing through Find goes round the clamp in Add, so it is repeated here.
  if (auto* v = _voices.Find(voice)) v->settings.gain = AudioVoiceTable::ClampGain(gain);
}

void NullAudioBackend::SetPitch(AudioVoiceId voice, float pitch) {
  if (auto* v = _voices.Find(voice)) v->settings.pitch = AudioVoiceTable::ClampPitch(pitch);
}

void NullAudioBackend::SetLoop(AudioVoiceId voice, bool loop) {
  if (auto* v = _voices.Find(voice)) v->settings.loop = loop;
}

bool NullAudioBackend::IsPaused(AudioVoiceId voice) const {
  const auto* v = _voices.Find(voice);
  return v && v->settings.paused;
}

double NullAudioBackend::Position(AudioVoiceId voice) const {
  const auto* v = _voices.Find(voice);
  return v ? v->position : 0.0;
}

float NullAudioBackend::Gain(AudioVoiceId voice) const {
  const auto* v = _voices.Find(voice);
  return v ? v->settings.gain : 0.f;
}

float NullAudioBackend::Pitch(AudioVoiceId voice) const {
  const auto* v = _voices.Find(voice);
  return v ? v->settings.pitch : 0.f;
}

bool NullAudioBackend::Loops(AudioVoiceId voice) const {
  const auto* v = _voices.Find(voice);
  return v && v->settings.loop;
}

const std::string& NullAudioBackend::ClipName(AudioVoiceId voice) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  auto it = _clipNames.find(voice);
  // The table is asked too, since a name can outlast its voice.
  return it != _clipNames.end() && _voices.Find(voice) ? it->second : none;
}

}  // namespace engine
