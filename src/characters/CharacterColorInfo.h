#pragma once
// Everything that changes with a character's colour: body material, splat tint and the
// particle effects. The effects are the effect objects (templates) the spawners and pools
// clone. A default-made info is the "empty" one: no material, no effects.
#include <vector>

#include "characters/CharacterColorType.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "utils/PoolInitializeInfo.h"

struct CharacterColorInfo {
  CharacterColorType Type = CharacterColorType::Orange;
  engine::Color Color = engine::Color::White();
  engine::Ref<engine::GameObject> LandingParticle;
  engine::Ref<engine::GameObject> SliceParticle;
  PoolInitializeInfo SliceParticlePool;
  engine::Ref<engine::GameObject> StepParticle;
  PoolInitializeInfo StepParticlePool;
  engine::Ref<engine::Material> MainMaterial;
  engine::Ref<engine::GameObject> JoinParticle;
  std::vector<engine::Ref<engine::GameObject>> HitParticles;
  std::vector<engine::Ref<engine::GameObject>> GetHitParticles;

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("Color", Color);
    v("LandingParticle", LandingParticle);
    v("SliceParticle", SliceParticle);
    v("SliceParticlePool", SliceParticlePool);
    v("StepParticle", StepParticle);
    v("StepParticlePool", StepParticlePool);
    v("MainMaterial", MainMaterial);
    v("JoinParticle", JoinParticle);
    v("HitParticles", HitParticles);
    v("GetHitParticles", GetHitParticles);
  }
};
