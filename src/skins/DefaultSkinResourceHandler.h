#pragma once
// The game's skins of the player's crowd.
#include "skins/SkinsResourcesHandler.h"

class DefaultSkinResourceHandler : public SkinsResourcesHandler<DefaultSkinResourceHandler> {
  ENGINE_TYPE(DefaultSkinResourceHandler)

 public:
  std::string Prefix() const override { return "default"; }
};
