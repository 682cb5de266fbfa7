#include "characters/CharacterImplementationBase.h"

#include "characters/RunningCharacter.h"
#include "platform/scene/TypeRegistry.h"

void CharacterImplementationBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_character", _character);
}

ENGINE_REGISTER_COMPONENT(CharacterImplementationBase)
