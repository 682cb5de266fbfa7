/*
 * Answers a runway piece's length and the parent for its targets from two authored references,
 * each with a fallback when unset.
 */
#include "finish/FinishBonusChunk.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Transform.h"

void FinishBonusChunk::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_sizeCollider", _sizeCollider);
  v("_bonusesRoot", _bonusesRoot);
}

float FinishBonusChunk::Size() const { return _sizeCollider ? _sizeCollider->Size().z : 0.f; }

engine::Transform* FinishBonusChunk::BonusesRoot() const {
  return _bonusesRoot ? _bonusesRoot.Get() : transform();
}
