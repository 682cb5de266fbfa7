#pragma once
// A prop that vanishes with an effect and a sound: a barrier smashed by a boosted crowd or
// removed by a floor button. Hiding again repeats the effect and sound on the hidden prop.
#include <string>

#include "effects/EffectSpawner.h"
#include "obstacles/IDestroyable.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class CollisionDestroyableObject : public engine::Behaviour, public IDestroyable {
  ENGINE_TYPE(CollisionDestroyableObject)

 public:
  void Reflect(engine::Visitor& v) override;
  void Hide() override;

  engine::GameObject* RootObject() const { return _rootObject.Get(); }
  int HideCount() const { return _hideCount; }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> _rootObject;
  engine::Ref<EffectSpawner> _destroyEffect;
  std::string _destroySound;

  int _hideCount = 0;
};
