/*
 * Builds playable sound units and hands them out by kind. Initialize settles the mixers first,
 * because CreateUnit routes each new unit's source to the mixer of its kind. Requests for a unit
 * initialize the pool if needed, then search that kind's list and fall back to CreateUnit, which
 * appends what it makes. The volume setters work on the mixers alone and never touch the units.
 */
#include "audio/AudioSourcePool.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

// Only the authored fields are visited; the unit lists and the pool's own mixers are made at run
// time by Initialize.
void AudioSourcePool::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("trackSourcesLimit", trackSourcesLimit);
  v("sfxSourcesLimit", sfxSourcesLimit);
  v("trackUnit", trackUnit);
  v("sfxUnit", sfxUnit);
  v("audioTrackMixer", audioTrackMixer);
  v("sfxMixer", sfxMixer);
}

// The pool owns the substitute through the unique pointer, while the reference is what the rest of
// the code reads, so authored and substitute mixers are used alike.
void AudioSourcePool::EnsureMixer(engine::Ref<engine::AudioMixer>& mixer, std::unique_ptr<engine::AudioMixer>& own,
                                  const char* label) {
  if (mixer) return;
  engine::ComponentLog::Warning(*this, std::string("has no ") + label +
                                " mixer; a mixer of the default layout is used");
  own = std::make_unique<engine::AudioMixer>();
  own->SetName(std::string(label) + "Mixer");
  mixer = own.get();
}

void AudioSourcePool::Initialize() {
  if (_isInitialized) return;
  // Set before the work, so a unit that can't be made is not retried by a second Initialize; a
  // later request makes one on demand.
  _isInitialized = true;
  EnsureMixer(audioTrackMixer, _ownTrackMixer, "track");
  EnsureMixer(sfxMixer, _ownSfxMixer, "effect");
  for (ClipType type : {ClipType::AudioTrack, ClipType::Sfx}) {
    const int limit = type == ClipType::AudioTrack ? trackSourcesLimit : sfxSourcesLimit;
    // A limit of zero or below still gives one unit.
    const int count = limit > 0 ? limit : 1;
    for (int i = 0; i < count; ++i) CreateUnit(type);
  }
}

engine::AudioMixer* AudioSourcePool::MixerOf(ClipType type) const {
  return type == ClipType::AudioTrack ? audioTrackMixer.Get() : sfxMixer.Get();
}

std::string AudioSourcePool::AdditionalGroupOf(const engine::AudioMixer* mixer) {
  if (!mixer) return {};
  for (const engine::AudioMixerGroup& group : mixer->Groups())
    if (group.name == ADDITIONAL_MIXER_GROUP_ID) return group.name;
  // An empty name means no such group, which CreateUnit takes as the root group.
  return {};
}

std::string AudioSourcePool::TrackUnitsParallelMixerGroup() const { return AdditionalGroupOf(audioTrackMixer.Get()); }

std::string AudioSourcePool::SfxUnitsCancelableMixerGroup() const { return AdditionalGroupOf(sfxMixer.Get()); }

// The unit joins its list only at the very end, so a failure returns null and leaves the list as
// it was. TrackUnitFirst relies on the new unit being last.
AudioSourceUnit* AudioSourcePool::CreateUnit(ClipType type) {
  const bool isTrack = type == ClipType::AudioTrack;
  const AudioSourceUnit* templ = isTrack ? trackUnit.Get() : sfxUnit.Get();
  AudioSourceUnit* unit = nullptr;
  if (templ) {
    if (engine::GameObject* copy = engine::Object::Instantiate(templ->gameObject(), transform()))
      unit = copy->GetComponent<AudioSourceUnit>();
  } else {
    // Said once per kind: a pool without templates still plays, on plain units.
    static bool toldTrack = false, toldSfx = false;
    // These flags are static, so the warning is shared by every pool in the process, not repeated
    // for each.
    bool& told = isTrack ? toldTrack : toldSfx;
    if (!told)
      engine::ComponentLog::Warning(*this, std::string("has no ") + (isTrack ? "track" : "effect") +
                                    " unit template; plain units are made");
    told = true;
    engine::GameObject* go = engine::GameObject::Create(isTrack ? "TrackUnit" : "SfxUnit");
    if (go) {
      go->transform()->SetParent(transform(), false);
      unit = go->AddComponent<AudioSourceUnit>();
    }
  }
  if (!unit) {
    engine::ComponentLog::Error(*this, std::string("can't make a ") + (isTrack ? "track" : "effect") + " unit");
    return nullptr;
  }
  // The source is the one the unit already refers to, else one found on its object, else a new
  // one.
  engine::AudioSource* source = unit->AudioSource();
  if (!source) {
    source = unit->GetComponent<engine::AudioSource>();
    if (!source) source = unit->gameObject()->AddComponent<engine::AudioSource>();
    unit->SetAudioSource(source);
  }
  source->SetPlayOnAwake(false);
  engine::AudioMixer* mixer = MixerOf(type);
  std::string group = AdditionalGroupOf(mixer);
  if (group.empty() && mixer)
    engine::ComponentLog::Warning(*this, "mixer '" + mixer->Name() + "' has no \"" + ADDITIONAL_MIXER_GROUP_ID +
                                  "\" group; its root group is used");
  source->SetOutput(mixer, std::move(group));
  UnitsOf(type).emplace_back(unit);
  return unit;
}

// Searches in creation order, skipping destroyed units. Nothing here marks the returned unit as
// taken, so a second call can return the same one while it still reports itself free.
AudioSourceUnit* AudioSourcePool::FreeOrNewUnit(ClipType type) {
  if (!_isInitialized) Initialize();
  for (const engine::Ref<AudioSourceUnit>& ref : UnitsOf(type))
    if (AudioSourceUnit* unit = ref.Get(); unit && unit->IsFree()) return unit;
  engine::Log::Warning(PoolLimitWarning);
  return CreateUnit(type);
}

AudioSourceUnit* AudioSourcePool::TrackUnit() { return FreeOrNewUnit(ClipType::AudioTrack); }

AudioSourceUnit* AudioSourcePool::SxfUnit() { return FreeOrNewUnit(ClipType::Sfx); }

AudioSourceUnit* AudioSourcePool::TrackUnitFirst() {
  if (!_isInitialized) Initialize();
  // A destroyed first unit is replaced, so the music always has its unit.
  if (_trackUnits.empty() || !_trackUnits.front()) {
    AudioSourceUnit* made = CreateUnit(ClipType::AudioTrack);
    if (!made) return nullptr;
    // CreateUnit appended the new unit, so it is moved into the dead first slot and the duplicate
    // at the end dropped: [dead, B, new] becomes [new, B]. A list that was empty has just the new
    // unit and needs no move.
    if (_trackUnits.size() > 1) {
      _trackUnits.front() = made;
      _trackUnits.pop_back();
    }
  }
  return _trackUnits.front().Get();
}

float AudioSourcePool::MasterVolumeToDb(float volume) {
  // The floor keeps the logarithm finite: 0 becomes 0.0001, which is -80 dB, while 0.5 gives about
  // -6 dB and 1 gives 0. NaN and infinity also take the floor, since clamping would let NaN
  // through.
  const float clamped = std::isfinite(volume) ? std::clamp(volume, 0.0001f, 1.f) : 0.0001f;
  return 20.f * std::log10(clamped);
}

void AudioSourcePool::SetMasterVolume(engine::AudioMixer* mixer, float volume) {
  // Without a mixer the level is dropped, not remembered; a pool with no authored mixer has one
  // only after Initialize.
  if (mixer) mixer->SetFloat(MASTER_MIXER_GROUP_VOLUME_KEY, MasterVolumeToDb(volume));
}

void AudioSourcePool::SetAudioMasterVolume(float volume) { SetMasterVolume(audioTrackMixer.Get(), volume); }

void AudioSourcePool::SetSfxMasterVolume(float volume) { SetMasterVolume(sfxMixer.Get(), volume); }
