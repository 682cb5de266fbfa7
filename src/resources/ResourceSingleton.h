#pragma once
// Marks the family of resource handlers: services that own something the player has
// (coins, keys, skins), load it when created and save it when the application is paused.
#include "core/DataSaverBase.h"

namespace Ardmoss::ResourcesFramework {

template <class H>
class ResourceSingleton : public DataSaverBase<H> {};

}  // namespace Ardmoss::ResourcesFramework
