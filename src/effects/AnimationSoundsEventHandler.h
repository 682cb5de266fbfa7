#pragma once
// Plays a sound effect for an animation key (a swoosh, a cheer).
#include <string>
#include <vector>

#include "effects/AnimationEventHandler.h"

class AnimationSoundsEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(AnimationSoundsEventHandler)

 public:
  struct EventInfo {
    std::string Key;
    std::string Sound;
    void Reflect(engine::Visitor& v) {
      v("Key", Key);
      v("Sound", Sound);
    }
  };

  void Reflect(engine::Visitor& v) override;
  // The first info of the key plays its sound.
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<EventInfo> _eventInfos;
};
