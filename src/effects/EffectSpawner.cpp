#include "effects/EffectSpawner.h"

#include "platform/scene/GameObject.h"
#include "utils/PoolUtils.h"

void EffectSpawner::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("info", info);
  v("poolInitializeInfo", poolInitializeInfo);
}

void EffectSpawner::Awake() {
  Behaviour::Awake();
  engine::ParticleSystem* source = info.SourceEffect.Get();
  if (!source) return;
  engine::GameObject* sourceObject = source->gameObject();
  // Only scene objects have parents; a template from the resource store is left as it is.
  if (source->transform()->Parent()) sourceObject->SetActive(false);
  poolInitializeInfo.PoolObject = sourceObject;
  PoolUtils::Initialize(poolInitializeInfo);
}
