#pragma once
// One piece of the bonus track's runway. Its size collider says how long it is along z (all
// pieces of a track share the first one's length); targets created over it are parented
// under its bonuses root so they go away with it.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class FinishBonusChunk : public engine::Behaviour {
  ENGINE_TYPE(FinishBonusChunk)

 public:
  void Reflect(engine::Visitor& v) override;

  // The collider's length along z; 0 without a collider.
  float Size() const;
  // Where targets over this piece live; the piece itself when none is authored.
  engine::Transform* BonusesRoot() const;

 private:
  engine::Ref<engine::BoxCollider> _sizeCollider;
  engine::Ref<engine::Transform> _bonusesRoot;
};
