#pragma once
// What to spawn and how: the effect (a template, or an effect authored in place as a child of
// the spawn point), whether it stays attached where it was spawned, and whether and when it
// goes back to its pool by itself. A shared effect nobody holds a handle to (a footfall's
// dust) joins one particle system per effect and spawn root instead of taking an object.
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Reflection.h"

struct EffectSpawnInfo {
  engine::Ref<engine::ParticleSystem> SourceEffect;
  bool UseSourceTransform = true;
  bool ShouldAutoDestroy = true;
  float LifeTime = 5.f;  // seconds
  bool IsUnscaled = false;
  bool Shared = false;

  void Reflect(engine::Visitor& v) {
    v("SourceEffect", SourceEffect);
    v("UseSourceTransform", UseSourceTransform);
    v("ShouldAutoDestroy", ShouldAutoDestroy);
    v("LifeTime", LifeTime);
    v("IsUnscaled", IsUnscaled);
    v("Shared", Shared);
  }
};
