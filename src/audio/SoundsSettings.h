#pragma once
// The sound settings asset, reached from anywhere as SoundsSettings::Instance(). It holds
// nothing yet: the sounds themselves are listed in the sound manager's database.
#include "core/ScriptableSingleton.h"

class SoundsSettings : public ScriptableSingleton<SoundsSettings> {
  ENGINE_TYPE(SoundsSettings)
};
