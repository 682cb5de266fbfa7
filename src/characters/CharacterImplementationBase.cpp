#include "characters/CharacterImplementationBase.h"

#include "characters/RunningCharacter.h"

void CharacterImplementationBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_character", _character);
}
