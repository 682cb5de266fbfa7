#pragma once
// This game's advertisement manager; the rules are all the base's.
#include "services/AdvertisementManager.h"

class LocalAdvertisementManager : public AdvertisementManager {
  ENGINE_TYPE(LocalAdvertisementManager)
};
