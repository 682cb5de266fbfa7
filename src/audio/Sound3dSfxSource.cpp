/*
 * Plays a random sound on a unit obtained from SoundManager and steers its volume by distance.
 * Start measures the range and, for a looping source, begins playing a frame later; Update then
 * adjusts the volume until the unit is free. Units are shared, so access goes through OwnUnit,
 * which compares play serials.
 */
#include "audio/Sound3dSfxSource.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameContainer.h"
#include "platform/scene/ComponentLog.h"
#include "utils/ListUtills.h"

void Sound3dSfxSource::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_sounds", _sounds);
  v("_volumeCurve", _volumeCurve);
  v("_sourceCollider", _sourceCollider);
  v("_loop", _loop);
}

void Sound3dSfxSource::Start() {
  if (!_sourceCollider) _sourceCollider = GetComponent<engine::Collider>();
  if (engine::Collider* range = _sourceCollider.Get()) {
    // The collider only marks out the range; it must not take part in physics.
    range->SetIsTrigger(true);
    range->SetEnabled(false);
    _size = range->WorldBounds().extents.x;
  }
  // Written as a negation so that a NaN size is caught too.
  if (!(_size > 0.f))
    engine::ComponentLog::Warning(*this, "has no range collider with a size; it stays silent");
  if (_loop) StartCoroutine(PlayNextFrame());
}

engine::Routine Sound3dSfxSource::PlayNextFrame() {
  co_await engine::NextFrame{};
  Play();
}

void Sound3dSfxSource::Play() {
  if (_sounds.empty()) return;
  // Release lets go of the old unit first; RecalculateVolume then only stores _volume, which the
  // new sound starts with.
  Release();
  RecalculateVolume();
  SoundManager* sounds = SoundManager::Instance();
  if (!sounds) return;
  AudioSourceUnit* unit = sounds->PlaySfx(ListUtills::GetRandomElement(_sounds), PlaybackSettings(_loop, _volume));
  _unit = unit;
  _unitSerial = unit ? unit->PlaySerial() : 0;
}

AudioSourceUnit* Sound3dSfxSource::OwnUnit() {
  AudioSourceUnit* unit = _unit.Get();
  // A changed serial means the unit has played something else since, so it is forgotten without
  // being stopped.
  if (unit && unit->PlaySerial() != _unitSerial) {
    _unit = nullptr;
    unit = nullptr;
  }
  return unit;
}

void Sound3dSfxSource::Stop() { Release(); }

void Sound3dSfxSource::Update() {
  AudioSourceUnit* unit = OwnUnit();
  if (!unit) return;
  if (unit->IsFree()) Release();
  else RecalculateVolume();
}

void Sound3dSfxSource::OnDisable() {
  // A source switched off or destroyed must not leave its loop playing on a pooled unit.
  Release();
}

// While a unit plays, Update overwrites this value with the distance volume.
void Sound3dSfxSource::SetVolume(float value) {
  _volume = value;
  if (AudioSourceUnit* unit = OwnUnit())
    if (engine::AudioSource* source = unit->AudioSource()) source->SetVolume(value);
}

void Sound3dSfxSource::RecalculateVolume() {
  float volume = 0.f;
  GameContainer* container = GameContainer::Instance();
  engine::Transform* center = container ? container->PlayableGameCenterPoint() : nullptr;
  engine::Collider* range = _sourceCollider.Get();
  if (center && _size > 0.f) {
    const engine::Vector3 position = range ? range->transform()->Position() : transform()->Position();
    // With a size of 10 and a distance of 4, t is 0.6, and the default linear curve gives a volume
    // of 0.6. From a distance of 10 on, t is no longer positive and the volume stays 0.
    const float t = 1.f - glm::distance(center->Position(), position) / _size;
    if (t > 0.f) volume = _volumeCurve.Evaluate(t);
  }
  SetVolume(std::isfinite(volume) ? volume : 0.f);
}

void Sound3dSfxSource::Release() {
  AudioSourceUnit* unit = OwnUnit();
  _unit = nullptr;
  if (!unit) return;
  unit->Stop(false);
  // Has to follow Stop, which puts back the volume it found, here the one set by distance.
  if (engine::AudioSource* source = unit->AudioSource()) source->SetVolume(1.f);
}
