#pragma once
// A special switch into a camera setting, used when the previous setting is one of
// PrevCameraTypes (a faster cut from the crowd into the boxing fight, say).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"

struct CameraCustomSwitchSettings {
  std::vector<std::string> PrevCameraTypes;
  float SwitchDuration = 0.f;
  float SwitchFollowSpeed = 0.f;
  float SwitchLookSpeed = 0.f;

  bool AppliesAfter(const std::string& prevCameraType) const {
    return std::find(PrevCameraTypes.begin(), PrevCameraTypes.end(), prevCameraType) != PrevCameraTypes.end();
  }

  void Reflect(engine::Visitor& v) {
    v("PrevCameraTypes", PrevCameraTypes);
    v("SwitchDuration", SwitchDuration);
    v("SwitchFollowSpeed", SwitchFollowSpeed);
    v("SwitchLookSpeed", SwitchLookSpeed);
  }
};
