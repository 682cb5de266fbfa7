/*
 * Turns a sound name and its kind into a clip through the database, takes a unit from the pool and
 * lets that unit play it. Stopping by name works backwards: the name gives the clip, and the units
 * are searched for one that holds it. The saved switches and the mixer levels are separate, so a
 * changed switch is heard only once a refresh turns it into a level of 1 or 0. Operations on units
 * reach them through Pool() and do nothing when it gives null.
 */
#include "audio/SoundManager.h"

#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"

void SoundManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("soundDatabase", soundDatabase);
  v("audioSourcePool", audioSourcePool);
}

void SoundManager::Initialize() {
  // The pool has to be ready before the two refreshes below, because they write their levels into
  // it.
  if (::AudioSourcePool* pool = Pool()) pool->Initialize();
  soundDatabase.Initialize();
  RefreshTracksLevel();
  RefreshSfxLevel();
}

::AudioSourcePool* SoundManager::Pool() {
  // Runs only while the reference is empty, so repeated calls do not add a second pool. The result
  // is still null when no pool is found and there is no game object to add one to, which is why
  // callers check it.
  if (!audioSourcePool) {
    // A manager made without its template still plays, on a pool of plain units.
    audioSourcePool = GetComponent<::AudioSourcePool>();
    if (!audioSourcePool && gameObject()) audioSourcePool = gameObject()->AddComponent<::AudioSourcePool>();
  }
  return audioSourcePool.Get();
}

bool SoundManager::IsAudioEnabled() const { return engine::SaveStore::Instance().Load<bool>(AudioEnabledKey, true); }

// Saves the switch and nothing more; the level follows at the next RefreshTracksLevel.
void SoundManager::SetIsAudioEnabled(bool value) { engine::SaveStore::Instance().Save(AudioEnabledKey, value); }

bool SoundManager::IsSfxEnabled() const { return engine::SaveStore::Instance().Load<bool>(SfxEnabledKey, true); }

void SoundManager::SetIsSfxEnabled(bool value) { engine::SaveStore::Instance().Save(SfxEnabledKey, value); }

engine::AudioClip* SoundManager::FindClip(ClipType type, const std::string& clipName) const {
  // An empty name means no sound was chosen, so it leaves before the lookup and is not logged as
  // missing.
  if (clipName.empty()) return nullptr;
  engine::AudioClip* clip = soundDatabase.GetAudio(type, clipName);
  if (!clip) engine::Log::Error(MissingSoundMessage + clipName);
  return clip;
}

AudioSourceUnit* SoundManager::PlaySfx(const std::string& clipName) { return Play(clipName, ClipType::Sfx); }

AudioSourceUnit* SoundManager::PlaySfx(const std::string& clipName, const PlaybackSettings& settings) {
  return Play(clipName, ClipType::Sfx, settings);
}

AudioSourceUnit* SoundManager::Play(const std::string& clipName, ClipType type, const PlaybackSettings& settings) {
  // The clip is found before a unit is asked for, so an unknown name never takes one from the
  // pool.
  engine::AudioClip* clip = FindClip(type, clipName);
  if (!clip) return nullptr;
  ::AudioSourcePool* pool = Pool();
  AudioSourceUnit* unit = pool ? pool->FreeUnit(type) : nullptr;
  if (unit) unit->Play(clip, settings);
  return unit;
}

AudioSourceUnit* SoundManager::PlayMainAudio(const std::string& clipName, const PlaybackSettings& settings) {
  engine::AudioClip* clip = FindClip(ClipType::AudioTrack, clipName);
  if (!clip) return nullptr;
  ::AudioSourcePool* pool = Pool();
  AudioSourceUnit* unit = pool ? pool->TrackUnitFirst() : nullptr;
  if (!unit) return nullptr;
  if (unit->IsPlaying()) {
    // The follow-up is set before Stop, so it is in place however soon the stop ends. It holds
    // references and a copy of the settings because it runs after this call has returned, when the
    // unit or the clip may be gone.
    unit->SetOnStopped([unitRef = engine::Ref<AudioSourceUnit>(unit), clipRef = engine::Ref<engine::AudioClip>(clip),
                        settings] {
      if (unitRef && clipRef) unitRef->Play(clipRef.Get(), settings);
    });
    unit->Stop(true);
  } else {
    unit->Play(clip, settings);
  }
  return unit;
}

AudioSourceUnit* SoundManager::PlayAudioInParallel(const std::string& clipName, const PlaybackSettings& settings) {
  engine::AudioClip* clip = FindClip(ClipType::AudioTrack, clipName);
  if (!clip) return nullptr;
  ::AudioSourcePool* pool = Pool();
  if (!pool) return nullptr;
  // Units are matched by the clip they hold and stopped before a new one is requested, so the two
  // copies do not overlap.
  for (const engine::Ref<AudioSourceUnit>& ref : pool->TrackUnits())
    if (AudioSourceUnit* unit = ref.Get(); unit && unit->IsPlaying() && unit->AudioSource()->Clip() == clip)
      unit->Stop(false);
  AudioSourceUnit* unit = pool->TrackUnit();
  if (unit) unit->Play(clip, settings);
  return unit;
}

void SoundManager::StopFirstPlaying(ClipType type, const std::string& clipName, bool isSafe) {
  if (clipName.empty()) return;
  ::AudioSourcePool* pool = Pool();
  // Asks the database directly instead of FindClip, so stopping an unknown name logs no
  // missing-sound line from here.
  const engine::AudioClip* clip = soundDatabase.GetAudio(type, clipName);
  if (!pool || !clip) return;
  for (const engine::Ref<AudioSourceUnit>& ref : pool->Units(type)) {
    AudioSourceUnit* unit = ref.Get();
    // Skipping units that are already stopping lets repeated calls reach further copies: with two
    // units playing the same clip, the first call fades one and a second call made during that
    // fade stops the other.
    if (unit && unit->IsPlaying() && !unit->IsStopping() && unit->AudioSource()->Clip() == clip) {
      unit->Stop(isSafe);
      return;
    }
  }
}

void SoundManager::StopEvery(ClipType type) {
  if (::AudioSourcePool* pool = Pool())
    for (const engine::Ref<AudioSourceUnit>& ref : pool->Units(type))
      if (AudioSourceUnit* unit = ref.Get()) unit->Stop(true);
}

void SoundManager::StopMainAudio() {
  if (::AudioSourcePool* pool = Pool())
    if (AudioSourceUnit* unit = pool->TrackUnitFirst()) unit->Stop(true);
}

void SoundManager::StopParallelAudio(const std::string& clipName) { StopFirstPlaying(ClipType::AudioTrack, clipName, true); }

void SoundManager::StopEveryParallelAudio() { StopEvery(ClipType::AudioTrack); }

void SoundManager::StopSfx(AudioSourceUnit* unit, bool isSafe) {
  if (unit) unit->Stop(isSafe);
}

void SoundManager::StopControllableSfx(const std::string& clipName, bool isSafe) {
  StopFirstPlaying(ClipType::Sfx, clipName, isSafe);
}

void SoundManager::StopEveryControllableSfx() { StopEvery(ClipType::Sfx); }

// Lasts until the next refresh, which overwrites it: a volume of 0.5 becomes 1 after the switch is
// turned off and on again.
void SoundManager::SetTracksVolume(float volume) {
  if (::AudioSourcePool* pool = Pool()) pool->SetAudioMasterVolume(volume);
}

void SoundManager::SetSfxVolume(float volume) {
  if (::AudioSourcePool* pool = Pool()) pool->SetSfxMasterVolume(volume);
}

void SoundManager::RefreshTracksLevel() { SetTracksVolume(IsAudioEnabled() ? 1.f : 0.f); }

void SoundManager::RefreshSfxLevel() { SetSfxVolume(IsSfxEnabled() ? 1.f : 0.f); }

void SoundManager::SwitchTracksAvailability() {
  // The new value must be saved first, because the refresh reads the switch back from the store.
  // From on, this saves false and the level becomes 0.
  SetIsAudioEnabled(!IsAudioEnabled());
  RefreshTracksLevel();
}

void SoundManager::SwitchSfxAvailability() {
  SetIsSfxEnabled(!IsSfxEnabled());
  RefreshSfxLevel();
}

void SoundManager::ForEveryUnit(void (AudioSourceUnit::*action)()) {
  ::AudioSourcePool* pool = Pool();
  if (!pool) return;
  for (ClipType type : {ClipType::Sfx, ClipType::AudioTrack})
    for (const engine::Ref<AudioSourceUnit>& ref : pool->Units(type))
      if (AudioSourceUnit* unit = ref.Get()) (unit->*action)();
}

void SoundManager::PauseAll() { ForEveryUnit(&AudioSourceUnit::Pause); }

void SoundManager::ResumeAll() { ForEveryUnit(&AudioSourceUnit::Resume); }

// Both kinds are searched, so a name known only as a track is not empty. It does not go through
// FindClip, so asking about an unknown name logs nothing here.
bool SoundManager::IsEmptySound(const std::string& soundName) const {
  return soundName.empty() ||
         (!soundDatabase.Contains(ClipType::Sfx, soundName) && !soundDatabase.Contains(ClipType::AudioTrack, soundName));
}

std::vector<std::string> SoundManager::AvailableTracksNames() {
  // Static callers may ask when no manager exists; they then get an empty list.
  SoundManager* manager = Instance();
  return manager ? manager->SoundDatabase().AvailableTrackNames() : std::vector<std::string>{};
}

std::vector<std::string> SoundManager::AvailableEffectsNames() {
  SoundManager* manager = Instance();
  return manager ? manager->SoundDatabase().AvailableEffectsNames() : std::vector<std::string>{};
}
