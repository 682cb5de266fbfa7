#pragma once
// What a skin reward hands to the skin store: with a progress value of 0 the skin becomes
// owned, with any other value that much progress of its type is added.
#include <string>

#include "platform/scene/Reflection.h"
#include "skins/SkinProgressInfo.h"
#include "skins/SkinUnlockTypes.h"

struct SkinValue {
  std::string SkinId;
  SkinProgressInfo Progress;
  // How the skin was unlocked, for analytics.
  std::string UnlockType = SkinUnlockTypes::Default;

  explicit SkinValue(std::string skinId = "") : SkinId(std::move(skinId)) {}
  SkinValue(std::int32_t value, SkinGetType type, std::string unlockType)
      : Progress(type, value), UnlockType(std::move(unlockType)) {}

  void Reflect(engine::Visitor& v) {
    v("SkinId", SkinId);
    v("Progress", Progress);
    v("UnlockType", UnlockType);
  }
};
