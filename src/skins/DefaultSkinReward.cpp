/*
 * Looks the store up on each call and keeps no pointer.
 */
#include "skins/DefaultSkinReward.h"

DefaultSkinResourceHandler* DefaultSkinReward::Handler() const { return DefaultSkinResourceHandler::Instance(); }
