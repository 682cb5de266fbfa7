#pragma once
// Turns an animation key into an event-bus message (the cannon's blast moment, the
// transition that has covered the screen).
#include <string>
#include <vector>

#include "effects/AnimationEventHandler.h"

class AnimationKeysEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(AnimationKeysEventHandler)

 public:
  struct EventInfo {
    std::string Key;
    std::string EventKey;
    void Reflect(engine::Visitor& v) {
      v("Key", Key);
      v("EventKey", EventKey);
    }
  };

  void Reflect(engine::Visitor& v) override;
  // The first info of the key sends its bus key with no arguments.
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<EventInfo> _infos;
};
