/*
 * Looks up colour entries by scanning the table in order and fills the particle pools from it.
 */
#include "characters/CharacterColorSettings.h"

#include "levels/StatisticsManager.h"
#include "utils/ListUtills.h"
#include "utils/PoolUtils.h"

void CharacterColorSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("_colorInfos", _colorInfos);
  v("_storageColors", _storageColors);
}

void CharacterColorSettings::Initialize() {
  for (const CharacterColorInfo& info : _colorInfos) {
    // The pool settings say how many; the effect itself is the colour's particle.
    PoolInitializeInfo slice = info.SliceParticlePool;
    // Set on a copy, so the pool settings stored in the table stay as authored.
    slice.PoolObject = info.SliceParticle;
    PoolUtils::Initialize(slice);

    PoolInitializeInfo step = info.StepParticlePool;
    step.PoolObject = info.StepParticle;
    PoolUtils::Initialize(step);
  }
}

CharacterColorInfo CharacterColorSettings::ColorByType(CharacterColorType colorType) const {
  for (const CharacterColorInfo& info : _colorInfos)
    if (info.Type == colorType) return info;
  return CharacterColorInfo{};
}

CharacterColorType CharacterColorSettings::RandomStorageColor() const {
  // Read anew at each call, so the excluded colour follows the player's latest choice rather than
  // the one at load time.
  const CharacterColorType current = StatisticsManager::Instance()->CharacterColorType();
  return ListUtills::GetRandomElement(_storageColors, current);
}
