/*
 * Exposes the authored character reference to the plug-ins; Character() is null when none is set.
 */
#include "characters/CharacterImplementationBase.h"

#include "characters/RunningCharacter.h"

RunningCharacter* CharacterImplementationBase::Character() const { return _character.Get(); }

void CharacterImplementationBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_character", _character);
}
