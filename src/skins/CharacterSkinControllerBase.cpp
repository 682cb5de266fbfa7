/*
 * Does nothing with the skin, so a subclass that lacks its own override leaves the character
 * unchanged.
 */
#include "skins/CharacterSkinControllerBase.h"

void CharacterSkinControllerBase::SetSkin(const SkinInfo*, bool) {}
