#pragma once
// The behaviour plug-in of a runner (player side or enemy side). The base does nothing.
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"

class RunningCharacter;

class CharacterImplementationBase : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CharacterImplementationBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override {}
  void Dispose() override {}

  RunningCharacter* Character() const;

 protected:
  engine::Ref<RunningCharacter> _character;
};
