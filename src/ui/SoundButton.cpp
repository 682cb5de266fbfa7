/*
 * Each click picks a random entry of the sound list, remembers it, then plays it if a sound
 * manager exists; an empty list does nothing.
 */
#include "ui/SoundButton.h"

#include "audio/SoundManager.h"
#include "platform/random/Random.h"

void SoundButton::Reflect(engine::Visitor& v) {
  ButtonBase::Reflect(v);
  v("_clickSounds", _clickSounds);
}

void SoundButton::Click() {
  if (_clickSounds.empty()) return;
  _lastClickSound = _clickSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_clickSounds.size())))];
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_lastClickSound);
}
